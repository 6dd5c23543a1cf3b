// The mode-selection pages of both generations, the feedback properties page,
// the speed-step picker and the reset dialog, driven through their widgets.
#include "automation_harness.h"
#include "editors/automation/core/automation_controls.h"
#include "editors/automation/core/field_encodings.h"
#include "editors/automation/core/mode_flags.h"
#include "editors/automation/modes/reset_dialog.h"
#include "editors/automation/modes/speed_step_picker.h"
#include "editors/framework/input_helpers.h"
#include "mainwindow/hint_text.h"
#include "mode_page_fixture.h"
#include "services/app_paths.h"
#include "support/user_input.h"
#include "texts/texts.h"

#include <QRadioButton>
#include <QTableWidget>

using namespace modetest;

// Drives the module editors through their widgets and checks what clicks and keys leave in
// lncv_values, the shared globals, the active page and the messages shown. Qt runs init() and
// cleanup() around each test function and each data row, so a test starts with a fresh Program and
// known globals. A typical test opens an article, seeds LNCVs with read_values(), acts on the
// named controls and compares the result. LNCV 2 carries the chosen mode, and the other LNCVs
// carry addresses, options and times that depend on it. Modal windows are answered by a responder,
// script or timer that has to be in place before the action that opens them.
class TestModePages : public QObject
{
    Q_OBJECT
    std::unique_ptr<Program> p_;

    // Answers the next input box with text (cancelled when empty).
    void answer_input(const QString &text)
    {
        // The first function presses OK on message boxes, the second supplies the input box's
        // text. The text is captured by value because the responder runs after this call has
        // returned.
        ui::set_responder({[](const ui::Shown &) { return int(ui::Ok); }, [text](const ui::Shown &) { return text; }});
    }

private slots:
    void initTestCase()
    {
        quiet_offscreen_size_hints();
        // The page formats numbers with the default locale, and sliders() expects a decimal comma
        // ("1,5"). Without a fixed locale that result would depend on the machine running the
        // test.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void init()
    {
        p_ = std::make_unique<Program>();
        // These globals outlive a Program, and tests change them: gauge clicks write Spurweite,
        // and familyLayoutOnPage() turns Mflag off. Setting them here keeps one test's choice out
        // of the next.
        KonstanteA = 1566;
        Spurweite = 2;
        Mflag = true;
        queried_module_gen2 = false;
    }
    void cleanup()
    {
        // Destroys the Program now. Left to the assignment in init(), the new Program would be
        // built while the old one still existed.
        p_.reset();
        queried_module_gen2 = false;
    }

    // Both generations answer to the same contract: the control check and the form tag use "81500"
    // even where article 81510 opened the page. Only the generation number tells the two passes
    // apart.
    void contractOnBothPages()
    {
        for (int generation : {1, 2}) {
            ModePage *page = open_article(generation == 1 ? QStringLiteral("81500") : QStringLiteral("81510"));
            QVERIFY(page);
            QCOMPARE(page->generation(), generation);
            QCOMPARE(check_automation_controls(page, QStringLiteral("81500"), generation), QStringList());
            QCOMPARE(current_form_tag, QStringLiteral("81500"));
            // Closes the editor so that the second pass opens its article with no page left from
            // the first.
            close_editor_form(page);
        }
    }

    // --- First generation -------------------------------------------------------

    void firstGenerationModes()
    {
        // Follows LNCV 2 and editor_kind through the choices. Before a mode is chosen editor_kind
        // is -1, and each choice below has to update both values at once, without leaving the
        // page.
        ModePage *page = open_article(QStringLiteral("81500"));
        QVERIFY(page);
        QCOMPARE(page->windowTitle(), QStringLiteral("81500"));
        QCOMPARE(editor_kind, -1);
        click("opFunktion", 0);
        QVERIFY(!enabled("cmdWeiter"));
        // Choosing this mode preselects the first sensor option. The second generation differs
        // here: it leaves both options open, as secondGenerationModes() checks.
        QVERIFY(on("opAnzSensor", 0));
        QCOMPARE(lncv_values[2], 0);
        QCOMPARE(lncv_values[19], 1);
        QCOMPARE(editor_kind, 3);
        click("opAnzSensor", 1);
        QCOMPARE(lncv_values[2], 1);
        QCOMPARE(editor_kind, 4);

        // This mode swaps the sensor frame for the station frame, so the rest of LNCV 2 comes from
        // opBahnhof and chkAuto.
        click("opFunktion", 6);
        QVERIFY(!shown("Frame4") && shown("Frame5"));
        click("opBahnhof", 0);
        QVERIFY(on("chkAuto"));
        // chkAuto adds 16 to the mode in LNCV 2: 7 + 16 = 23, and unticking it below leaves 7.
        QCOMPARE(lncv_values[2], 23);
        QCOMPARE(editor_kind, 2);
        click("chkAuto");
        QCOMPARE(lncv_values[2], 7);
        // Choosing another station option while chkAuto is off keeps it off, so the bare mode 9 is
        // stored without the 16.
        click("opBahnhof", 2);
        QVERIFY(!on("chkAuto"));
        QCOMPARE(lncv_values[2], 9);
        QCOMPARE(editor_kind, 6);
        QVERIFY(values_modified);
    }

    void firstGenerationAddressesAndGauge()
    {
        QVERIFY(open_article(QStringLiteral("81500")));
        // The toolbar's module address and the first sensor's address are one value: the box
        // starts with the 3 set here, and typing 12 into the box changes the toolbar in turn.
        set_module_address_text(QStringLiteral("3"));
        click("opFunktion", 0);
        click("opAnzSensor", 1);
        QCOMPARE(ctl<QLineEdit>("txtAdrSen", 0)->text(), QStringLiteral("3"));
        type_into("txtAdrSen", 0, "12");
        QCOMPARE(lncv_values[0], 12);
        QCOMPARE(module_address_text(), QStringLiteral("12"));
        // An emptied first box stores 0 at once. The dash for that 0 is checked further down,
        // after the second box has been typed into.
        type_into("txtAdrSen", 0, "");
        QCOMPARE(lncv_values[0], 0);
        type_into("txtAdrSen", 1, "40");
        QCOMPARE(lncv_values[1], 40);
        QCOMPARE(ctl<QLineEdit>("txtAdrSen", 0)->text(), QStringLiteral("-"));

        click("opFunktion", 2);
        // 500 is a marker put straight into LNCV 14. As long as it survives, neither typing a
        // distance nor the refused tick has written to the LNCV.
        lncv_values[14] = 500;
        type_into("Text2", -1, "7");
        click("chkGeschwindigkeit"); // a typed distance below 8 is refused, the measurement stays off
        QCOMPARE(messages(), QStringList{get_text(8868) + QStringLiteral("8") + get_text(8869)});
        QVERIFY(!on("chkGeschwindigkeit"));
        QCOMPARE(lncv_values[14], 500);
        type_into("Text2", -1, "20");
        // With the measurement off, a valid distance stays in the box only; ticking
        // chkGeschwindigkeit is what converts and stores it.
        QCOMPARE(lncv_values[14], 500);
        click("chkGeschwindigkeit");
        QCOMPARE(lncv_values[14], speed_lncv_from_distance(20, KonstanteA));
        click("opSpur", 1);
        // A gauge click has three effects: it saves the setting to the ini file, updates Spurweite
        // and stores the distance again. The expected LNCV is calculated after the click, from
        // KonstanteA as it then stands.
        QCOMPARE(read_ini_value(ini_path, QStringLiteral("Spurweite"), QStringLiteral("Spur")), QStringLiteral("1"));
        QCOMPARE(Spurweite, 1);
        QCOMPARE(lncv_values[14], speed_lncv_from_distance(20, KonstanteA));
        click("chkGeschwindigkeit"); // measurement off
        QCOMPARE(lncv_values[14], 0);
        // The marker again, this time to show that a gauge click with the measurement off does
        // write: it sets LNCV 14 to 0 and does not leave the old value.
        lncv_values[14] = 500;
        click("opSpur", 3);
        QCOMPARE(lncv_values[14], 0);
    }

    // A sensor address no LNCV can hold changes nothing, though its first keys
    // gave one ("-" reads 0, "7000" of "70000"); leaving the box shows the
    // address the module will get.
    // The first box's address is the toolbar's too: it follows what LNCV 0 keeps.
    void sensorAddressLeft_data()
    {
        // stored is the LNCV value after the box is left, shown the text then. Rows with index 0
        // also compare the toolbar with shown.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("too big") << 1 << "70000" << 33 << "33";
        QTest::newRow("negative") << 1 << "-5" << 33 << "33";
        QTest::newRow("stored as typed") << 1 << "40" << 40 << "40";
        QTest::newRow("first too big") << 0 << "70000" << 33 << "33";
        QTest::newRow("first stored as typed") << 0 << "40" << 40 << "40";
    }
    void sensorAddressLeft()
    {
        QVERIFY(open_article(QStringLiteral("81500")));
        // The toolbar and both LNCVs start at 33, so a row that expects 33 proves that the address
        // held before typing was kept or put back.
        set_module_address_text(QStringLiteral("33"));
        click("opFunktion", 0);
        click("opAnzSensor", 1);
        read_values({{0, 33}, {1, 33}});
        QFETCH(int, index);
        QLineEdit *box = ctl<QLineEdit>("txtAdrSen", index);
        QCOMPARE(box->text(), QStringLiteral("33"));
        QFETCH(QString, typed);
        retype_box(box, typed);
        // The typed text stays in the box while it has the focus, even when it cannot be stored.
        // The correction comes with the focus change, so this check has to run before tab_away().
        QCOMPARE(box->text(), typed);
        tab_away();
        QTEST(lncv_values[index], "stored");
        QTEST(box->text(), "shown");
        if (index == 0)
            QTEST(module_address_text(), "shown");
    }

    void firstGenerationButtons()
    {
        ModePage *page = open_article(QStringLiteral("81500"));
        QVERIFY(page);
        // Without a chosen mode there is no next page to go to, so the click must leave the same
        // page active.
        click("cmdWeiter"); // no mode chosen since loading
        QCOMPARE(active_editor_page(), page);
        // With programming off no ResetDialog may be created. The 8372 half of this test switches
        // programming_on on and expects the dialog.
        click("cmdLoeschen"); // programming off
        QVERIFY(!page->window()->findChild<ResetDialog *>());
        register_stand_in(QStringLiteral("frmPe"), QStringLiteral("0"));
        click("opFunktion", 3);
        click("cmdWeiter");
        QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frmPe"));
        QCOMPARE(current_editor_form.data(), active_editor_page());
        // The mode page is still used after the change, so the test accepts either form of being
        // out of sight: hidden itself, or not visible within its window.
        QVERIFY(page->isHidden() || !page->isVisibleTo(page->window()));
        // Closing an editor with changed values asks about saving. The answer has to be scripted
        // first, and No lets the close go ahead.
        p_->answer(cmdtest::Script{{}, {}, ui::No}); // no saving
        QVERIFY(close_editor_form(active_editor_page()));

        page = open_8372(false);
        QVERIFY(page);
        QCOMPARE(page->windowTitle(), QStringLiteral("8372"));
        programming_on = true;
        click("cmdLoeschen");
        auto *reset = page->window()->findChild<ResetDialog *>();
        QVERIFY(reset && reset->isVisible());
        QCOMPARE(reset->windowTitle(), QStringLiteral("8372") + get_text(7350));
        QVERIFY(!reset->findChild<QPushButton *>(QStringLiteral("cmdClear"))->isEnabled());
        // No reset is preselected and cmdClear starts disabled, so a command can be sent only
        // after a deliberate choice.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(!reset->findChild<QRadioButton *>(QStringLiteral("Option1_%1").arg(i))->isChecked());
        reset->findChild<QRadioButton *>(QStringLiteral("Option1_2"))->click();
        // Picking an option both sets the command code and enables cmdClear. The second option
        // stands for 98.
        QCOMPARE(lncv_command_code, 98);
        QVERIFY(reset->findChild<QPushButton *>(QStringLiteral("cmdClear"))->isEnabled());
        programming_on = false;
        QVERIFY(close_editor_form(page));
        // The editor gone, the command cannot go out under another article.
        QCoreApplication::processEvents();
        if (reset) {
            QVERIFY(!reset->findChild<QPushButton *>(QStringLiteral("cmdClear"))->isEnabled());
            // Choosing an option enabled the button while the editor was open. After the close the
            // same kind of click must not bring it back.
            reset->findChild<QRadioButton *>(QStringLiteral("Option1_1"))->click();
            QVERIFY(!reset->findChild<QPushButton *>(QStringLiteral("cmdClear"))->isEnabled());
            reset->close();
        }
    }

    // --- Second generation ------------------------------------------------------

    void secondGenerationModes()
    {
        ModePage *page = open_article(QStringLiteral("81510"));
        QVERIFY(page);
        QCOMPARE(page->windowTitle(), QStringLiteral("81510"));
        // Before a mode is chosen the sensor options, cmdWeiter and cmdLoeschen are all disabled.
        // The first generation lets cmdWeiter be clicked and then stays on the page.
        QVERIFY(!enabled("opAnzSensor", 0) && !enabled("cmdWeiter") && !enabled("cmdLoeschen"));
        // The module's address as a read leaves it: the first sensor's box shows
        // it whenever the page is refilled.
        set_module_address_text(QStringLiteral("5"));
        // LNCV 0 is set along with the toolbar because choosing a mode refills the page. The first
        // box is expected to show 5 after that.
        lncv_values[0] = 5;
        click("opFunktion", 0);
        QCOMPARE(lncv_values[2], 0);
        // LNCV 2 already holds the mode, yet neither sensor option is ticked: the number of
        // sensors is left for the user to choose.
        QVERIFY(enabled("opAnzSensor", 0) && !on("opAnzSensor", 0) && !on("opAnzSensor", 1));
        click("opAnzSensor", 1);
        QCOMPARE(lncv_values[2], 1);
        QCOMPARE(editor_kind, 4);
        QVERIFY(!enabled("cmdWeiter"));
        QCOMPARE(ctl<QLineEdit>("txtAdrSen", 0)->text(), QStringLiteral("5"));

        click("opFunktion", 1);
        // The sensor option adds 1 to the mode's even base value: 0 becomes 1 in the first mode,
        // and 2 becomes 3 in this one.
        QCOMPARE(lncv_values[2], 2);
        click("opAnzSensor", 1);
        QCOMPARE(lncv_values[2], 3);
        QVERIFY(enabled("cmdWeiter"));
        type_into("txtAdrSen", 1, "5"); // equal to the first
        // The duplicate address is stored all the same; only the way onward is blocked. cmdWeiter
        // needs two different addresses, so 5 and 5 disable it, and 5 and 6 enable it again.
        QCOMPARE(lncv_values[1], 5);
        QVERIFY(!enabled("cmdWeiter"));
        type_into("txtAdrSen", 1, "6");
        QVERIFY(enabled("cmdWeiter"));
        // An empty first address blocks cmdWeiter as well. Typing 7 frees it and also moves the
        // toolbar's address to 7.
        type_into("txtAdrSen", 0, "");
        QVERIFY(!enabled("cmdWeiter"));
        type_into("txtAdrSen", 0, "7");
        QCOMPARE(module_address_text(), QStringLiteral("7"));
        register_stand_in(QStringLiteral("frm81510_9"), QStringLiteral("4"));
        click("cmdWeiter");
        QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm81510_9"));
        QVERIFY(replace_editor_page(QStringLiteral("frm81510_0")));

        // Automatic with block message: mode 5 (block point) and chkAuto.
        click("opFunktion", 5);
        QCOMPARE(lncv_values[2], 7);
        QCOMPARE(editor_kind, 2);
        QVERIFY(enabled("cmdWeiter"));
        click("chkAuto");
        QCOMPARE(lncv_values[2], 23);
        // Leaving the block mode clears chkAuto too. If the tick stayed, its 16 would end up in
        // the new mode and give 18 where 2 is expected.
        click("opFunktion", 1);
        QVERIFY(!on("chkAuto"));
        QCOMPARE(lncv_values[2], 2);
        // Without programming the clear button only says so.
        QVERIFY(!enabled("cmdLoeschen"));
        // A disabled button ignores clicks, so it is enabled by hand to reach the handler's own
        // check of the programming state.
        btn("cmdLoeschen")->setEnabled(true);
        ui::clear_shown();
        click("cmdLoeschen");
        QCOMPARE(messages(), QStringList{get_text(1641)});
    }

    // A fill lays the page out but stores nothing; the user's choice of a mode
    // that disables option boxes takes their bits out of LNCV 15.
    void fillStoresNothing()
    {
        QVERIFY(open_article(QStringLiteral("81510")));
        // LNCV 2 = 1 means the first mode with the second sensor option. 13 is 8 + 4 + 1, and the
        // 8 belongs to option box 2.
        read_values({{2, 1}, {15, 13}});
        QCOMPARE(lncv_values[15], 13);
        QCOMPARE(lncv_values[2], 1);
        QVERIFY(!values_modified);
        QVERIFY(on("opFunktion", 0) && on("opAnzSensor", 1));
        QVERIFY(on("chkAllgOpt", 2));
        click("opFunktion", 1);
        QVERIFY(!enabled("chkAllgOpt", 2) && !on("chkAllgOpt", 2));
        // Taking the 8 of box 2 out of 13 leaves 5. The 4 and the 1 stay, so the change of mode
        // removes single bits and does not reset the whole LNCV.
        QCOMPARE(lncv_values[15], 5);
        QCOMPARE(lncv_values[2], 2);
        QVERIFY(values_modified);
    }

    void softwareOption()
    {
        QVERIFY(open_article(QStringLiteral("81510")));
        // 48 is 16 + 32, the tags of option boxes 3 and 4. The 205 in LNCV 16 is what selects the
        // second software option when the page is filled.
        read_values({{2, 23}, {15, 48}, {16, 205}});
        QVERIFY(on("optSWversion", 1));
        QVERIFY(enabled("opFunktion", 9) && enabled("opFunktion", 10));
        QVERIFY(on("chkAllgOpt", 3) && on("chkAllgOpt", 4));
        click("optSWversion", 0);
        QVERIFY(!on("chkAllgOpt", 3) && !on("chkAllgOpt", 4));
        // The expected LNCV 15 is rebuilt from the boxes still ticked, so the test holds the rule
        // that the LNCV equals the sum of the ticked boxes' tags.
        int sum = 0;
        for (int i = 0; i < 6; ++i)
            if (on("chkAllgOpt", i))
                sum += kGeneralOptionTags[static_cast<size_t>(i)];
        QCOMPARE(lncv_values[15], sum);
        QCOMPARE(lncv_values[16], kNoValue);
        // The value and its read copy change together, to kNoValue here and back to 205 below.
        // That way switching the software option leaves no difference between the two in LNCV 16.
        QCOMPARE(lncv_values_read[16], kNoValue);
        QVERIFY(!enabled("opFunktion", 9) && !enabled("opFunktion", 10) && !enabled("Slider1"));
        click("optSWversion", 1);
        QCOMPARE(lncv_values[16], 205);
        QCOMPARE(lncv_values_read[16], 205);
        QVERIFY(enabled("opFunktion", 9) && enabled("opFunktion", 10) && enabled("Slider1"));
    }

    // A distance LNCV 14 did not take gives way, once the box is left, to the
    // one it holds: one too long after its message at the key. One too short gets
    // the minimum message at the leave and keeps the user in the box, as typed.
    // A "-" is turned away.
    void distanceLeft_data()
    {
        // shown is the text once Tab was pressed, messages the number of boxes opened by then.
        // Only the "too short" row leaves text and LNCV apart: "5" stays in the box while 40 mm
        // stays stored.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored"); // distance in mm, 0: no measurement
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("messages");
        QTest::newRow("too short") << "5" << 40 << "5" << 1;
        QTest::newRow("emptied") << "" << 40 << "40" << 0;
        // Only the minus sign is dropped. The 9 after it is accepted, and since it is not below 8
        // it replaces the stored 40.
        QTest::newRow("minus turned away") << "-9" << 9 << "9" << 0;
        QTest::newRow("too long") << "200" << 40 << "40" << 1;
        QTest::newRow("taken") << "30" << 30 << "30" << 0;
    }
    void distanceLeft()
    {
        QVERIFY(open_article(QStringLiteral("81500")));
        // Starts with a measurement of 40 mm, written as the LNCV value for that distance. A value
        // in LNCV 14 is also what makes the fill tick chkGeschwindigkeit.
        read_values({{2, 4}, {14, speed_lncv_from_distance(40, KonstanteA)}});
        fill_current_editor();
        QVERIFY(on("chkGeschwindigkeit"));
        QLineEdit *distance = ctl<QLineEdit>("Text2");
        QCOMPARE(distance->text(), QStringLiteral("40"));
        QFETCH(QString, typed);
        retype_box(distance, typed);
        // The key goes to whichever widget has the focus, as a real Tab would, so the page can
        // refuse to let go of the box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QFETCH(int, messages);
        // The fetched column hides the helper of the same name, hence the namespace. The count is
        // taken right after the key, before the checks below.
        const int given = static_cast<int>(modetest::messages().size());
        // "5" is the one row that keeps the user in the box; in the other rows the focus has to
        // move on.
        QCOMPARE(distance->hasFocus(), typed == QLatin1String("5"));
        QFETCH(int, stored);
        QCOMPARE(lncv_values[14], stored ? speed_lncv_from_distance(stored, KonstanteA) : 0);
        QTEST(distance->text(), "shown");
        QCOMPARE(given, messages);
    }

    // The second generation stores the distance from 2 mm on a gauge click, so
    // the store's minimum message shows there; ticking below 8 stores nothing.
    void secondGenerationGauge()
    {
        QVERIFY(open_article(QStringLiteral("81510")));
        // 2 mm is below the minimum of 8 for typed distances, but a value that was read is shown
        // as it is and not corrected.
        read_values({{2, 4}, {14, speed_lncv_from_distance(2, KonstanteA)}});
        fill_current_editor();
        QCOMPARE(ctl<QLineEdit>("Text2")->text(), QStringLiteral("2"));
        click("chkGeschwindigkeit"); // off
        QCOMPARE(lncv_values[14], 0);
        click("chkGeschwindigkeit");
        // The tick stays although the 2 mm are too short: LNCV 14 remains 0 and no message
        // appears. The first generation refuses the tick with a message instead.
        QVERIFY(on("chkGeschwindigkeit"));
        QCOMPARE(lncv_values[14], 0);
        QVERIFY(messages().isEmpty());
        click("opSpur", 4);
        QCOMPARE(messages(), QStringList{get_text(8868) + QStringLiteral("8") + get_text(8869)});
        // After the message the box is raised to the minimum itself: 2 becomes 8.
        QCOMPARE(ctl<QLineEdit>("Text2")->text(), QStringLiteral("8"));
        // With the measurement ticked, typing stores straight away, so 40 needs no further click
        // to reach LNCV 14.
        type_into("Text2", -1, "40");
        QCOMPARE(lncv_values[14], speed_lncv_from_distance(40, KonstanteA));
        QCOMPARE(Spurweite, 4);
        click("chkGeschwindigkeit"); // off
        QCOMPARE(lncv_values[14], 0);
    }

    void secondSensorPrompt()
    {
        QVERIFY(open_article(QStringLiteral("81510")));
        // Box 3 stands for a second sensor and is usable only with fitting values: here an
        // automatic mode (23) and the software option that 205 selects.
        read_values({{2, 23}, {15, 0}, {16, 205}});
        QVERIFY(enabled("chkAllgOpt", 3));
        answer_input(QString()); // cancelled
        click("chkAllgOpt", 3);
        // Cancelling has to undo the click completely: the box is unticked again, no address is
        // stored and LNCV 15 gains no bit.
        QVERIFY(!on("chkAllgOpt", 3));
        QCOMPARE(ctl<QLineEdit>("txtAdrSen", 1)->text(), QStringLiteral("-"));
        QCOMPARE(lncv_values[1], kNoValue);
        QCOMPARE(lncv_values[15], 0);
        // A negative entry counts like a cancelled prompt. It must not be taken for the address
        // that allows the tick.
        answer_input(QStringLiteral("-3")); // no address either
        click("chkAllgOpt", 3);
        QVERIFY(!on("chkAllgOpt", 3));
        answer_input(QStringLiteral("77"));
        click("chkAllgOpt", 3);
        QVERIFY(on("chkAllgOpt", 3));
        QCOMPARE(lncv_values[1], 77);
        // A valid address writes two LNCVs: 77 as the second address and 16, the tag of box 3, in
        // the options.
        QCOMPARE(lncv_values[15], 16);
        QCOMPARE(ctl<QLineEdit>("txtAdrSen", 1)->text(), QStringLiteral("77"));
        QCOMPARE(ui::shown().last().text, get_text(1660));
        click("chkAllgOpt", 3); // the address set: a click clears it
        QVERIFY(!on("chkAllgOpt", 3));
        QCOMPARE(lncv_values[1], kNoValue);
        QCOMPARE(lncv_values[15], 0);
    }

    void sliders()
    {
        QVERIFY(open_article(QStringLiteral("81410")));
        // Both sliders start at 10 from LNCVs 18 and 19. Filling them must not count as an edit,
        // which the check of values_modified below confirms.
        read_values({{2, 4}, {18, 10}, {19, 10}});
        auto *startup = ctl<QSlider>("Slider1");
        QVERIFY(startup && startup->isEnabled());
        QCOMPARE(startup->value(), 10);
        QCOMPARE(ctl<QSlider>("Slider2")->value(), 10);
        QVERIFY(!values_modified);
        startup->setFocus();
        // Home moves the slider to 0, a known start for counting the single steps of the Right
        // key.
        QTest::keyClick(startup, Qt::Key_Home);
        QCOMPARE(lncv_values[19], 0);
        const QString before = ctl<QLabel>("Label6")->text();
        QTest::keyClick(startup, Qt::Key_Right);
        QCOMPARE(lncv_values[19], 1);
        QCOMPARE(ctl<QLabel>("Label6")->text(), QStringLiteral("1") + get_text(1663));
        QTest::keyClick(startup, Qt::Key_Right);
        QTest::keyClick(startup, Qt::Key_Right);
        QCOMPARE(lncv_values[19], 3);
        // The slider counts halves: position 3 is 3 x 0.5 = 1.5, shown with the German comma.
        // Position 1 above has its own wording from text 1663.
        QCOMPARE(ctl<QLabel>("Label6")->text(), QStringLiteral("1,5") + get_text(1643));
        QTest::keyClick(startup, Qt::Key_Home);
        QCOMPARE(lncv_values[19], 0);
        // Back at 0 the LNCV follows, but the label keeps the text of the position before.
        QCOMPARE(ctl<QLabel>("Label6")->text(), QStringLiteral("1,5") + get_text(1643));
        Q_UNUSED(before);
        auto *restart = ctl<QSlider>("Slider2");
        restart->setFocus();
        QTest::keyClick(restart, Qt::Key_PageUp);
        // PageUp moves by five, from 10 to 15. This slider counts whole units, so the label shows
        // the stored number itself.
        QCOMPARE(lncv_values[18], 15);
        QCOMPARE(ctl<QLabel>("Label8")->text(), QStringLiteral("15") + get_text(1656));

        // Slider edits do not refresh the modified state; closing asks all the same.
        QVERIFY(!values_modified);
        // Closing compares the values afresh, so it asks in spite of the flag. Cancel has to keep
        // the editor open.
        p_->answer(cmdtest::Script{{ui::Cancel}, {}, ui::Ok});
        ui::clear_shown();
        QVERIFY(!close_editor_form(active_editor_page()));
        QCOMPARE(Program::messages().size(), 1);
        // The low three bits of the style hold the set of buttons. The mask drops any other flags,
        // so only the Yes, No and Cancel choice is compared.
        QCOMPARE(Program::messages().first().style & 7, int(ui::YesNoCancel));
    }

    void addressByteCounts_data()
    {
        // Text1 belongs to LNCV 17 and Text to LNCV 14. In the rows with 0, 256 and -4 the seeded
        // 9 has to remain; 1 and 255 are the accepted ends of the range.
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("lncv");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("valid 1") << "Text1" << 17 << "1" << 1;
        QTest::newRow("valid 255") << "Text1" << 17 << "255" << 255;
        QTest::newRow("valid 256") << "Text1" << 17 << "256" << 9;
        QTest::newRow("valid 0") << "Text1" << 17 << "0" << 9;
        QTest::newRow("invalid 1") << "Text" << 14 << "1" << 1;
        QTest::newRow("invalid 255") << "Text" << 14 << "255" << 255;
        QTest::newRow("invalid negative") << "Text" << 14 << "-4" << 9;
    }
    void addressByteCounts()
    {
        QFETCH(QString, box);
        QFETCH(int, lncv);
        QVERIFY(open_article(QStringLiteral("81410")));
        // On these articles LNCV 14 is a byte count, while the 81500 and 81510 tests use the same
        // LNCV for the speed measurement.
        read_values({{2, 4}, {lncv, 9}});
        QCOMPARE(ctl<QLineEdit>(box)->text(), QStringLiteral("9"));
        QFETCH(QString, typed);
        type_into(box, -1, typed);
        QTEST(lncv_values[lncv], "stored");
    }

    // A count the LNCV cannot hold (only 1 to 255) changes nothing, whatever its
    // first keys stored, and gives way to the count held once the user leaves the box.
    void addressByteCountLeft_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("lncv");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        // On the way to 300 the box holds 30, which is in range. The expected 3 therefore means
        // going back to the value held before typing, not keeping the last number that fitted.
        QTest::newRow("8149 invalid 300") << "81490"
                                          << "Text" << 14 << "300" << 3 << "3";
        QTest::newRow("8149 valid 0") << "81490"
                                      << "Text1" << 17 << "0" << 3 << "3";
        QTest::newRow("8141 invalid emptied") << "81410"
                                              << "Text" << 14 << "" << 3 << "3";
        QTest::newRow("8141 valid 256") << "81410"
                                        << "Text1" << 17 << "256" << 3 << "3";
        QTest::newRow("8141 valid 200") << "81410"
                                        << "Text1" << 17 << "200" << 200 << "200";
    }
    void addressByteCountLeft()
    {
        QFETCH(QString, article);
        QFETCH(QString, box);
        QFETCH(int, lncv);
        QFETCH(QString, typed);
        // Article 81490 opens a modal hint. The watcher has to exist before the article is opened,
        // or the hint would wait for a click that never comes.
        QPointer<QTimer> hint = when_modal_shows([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
        QVERIFY(open_article(article));
        QTest::qWait(50);
        // Stops the watcher so that it cannot close a later window. The QPointer is null if the
        // timer is already gone, and deleting null does nothing.
        delete hint.data();
        read_values({{2, 4}, {lncv, 3}});
        retype_box(ctl<QLineEdit>(box), typed);
        QTEST(lncv_values[lncv], "stored");
        // The LNCV is already right at this point, but the box still shows what was typed. Only
        // leaving it brings text and LNCV together.
        QCOMPARE(ctl<QLineEdit>(box)->text(), typed);
        tab_away();
        QTEST(ctl<QLineEdit>(box)->text(), "shown");
        QTEST(lncv_values[lncv], "stored");
        QVERIFY(messages().isEmpty());
    }

    void familyLayoutOnPage_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("speedShown");
        QTest::addColumn<bool>("feedbackShown");
        QTest::addColumn<bool>("startupEnabled");
        QTest::addColumn<int>("sensorCaption");
        QTest::addColumn<int>("modeName");
        // One digit for each option box, box 0 first: "100011" means that boxes 0, 4 and 5 can be
        // used and 1, 2 and 3 cannot.
        QTest::addColumn<QString>("optionsInMode1"); // general-option boxes enabled
        QTest::newRow("8140") << "81400"
                              << "81400" << false << false << true << 1644 << 1647 << "100011";
        QTest::newRow("8141") << "81410"
                              << "81410" << false << true << true << 1644 << 1647 << "100011";
        QTest::newRow("8149") << "81490"
                              << "81490" << false << true << true << 1644 << 1647 << "100011";
        QTest::newRow("8151") << "81510"
                              << "81510" << true << false << false << 1677 << 1651 << "110000";
        QTest::newRow("8372") << "8372"
                              << "8372" << true << false << false << 1677 << 1651 << "111000";
    }
    void familyLayoutOnPage()
    {
        QFETCH(QString, article);
        Mflag = false;
        QList<QWidget *> hints;
        // Collects every modal window that opens and closes it at once. Only the number of entries
        // is used later; the pointers are not followed, since the windows may be gone by then.
        QPointer<QTimer> watch = when_modal_shows([&hints](QWidget *w) {
            hints << w;
            static_cast<QDialog *>(w)->reject();
        });
        ModePage *page = article == QLatin1String("8372") ? open_8372(true) : open_article(article);
        QVERIFY(page);
        QTEST(page->windowTitle(), "caption");
        QTEST(shown("Frame6"), "speedShown");
        // The speed frames and the sensor frames exclude each other: Frame6 and Frame10 are shown
        // together, and Frame4 and Frame5 exactly when those two are not.
        QCOMPARE(shown("Frame10"), shown("Frame6"));
        QCOMPARE(shown("Frame4"), !shown("Frame6"));
        QCOMPARE(shown("Frame5"), !shown("Frame6"));
        QTEST(shown("cmdRueckmelder"), "feedbackShown");
        QCOMPARE(shown("Text"), shown("cmdRueckmelder"));
        QTEST(enabled("Slider1"), "startupEnabled");
        QFETCH(int, sensorCaption);
        QCOMPARE(btn("opAnzSensor", 0)->text(), get_text(sensorCaption));
        QFETCH(int, modeName);
        QCOMPARE(mode_names[0], get_text(modeName));
        // The mode names are consecutive texts. With the base 1647, name 3 is text 1650; with 1651
        // it is 1654.
        QCOMPARE(mode_names[3], get_text(modeName + 3));
        // The two-module hint shows once per loading for 8149, also with hints off.
        QTest::qWait(50);
        // The wait gives a hint opened from the event loop time to appear. Without it the count
        // could be 0 simply because it was taken too early.
        QCOMPARE(hints.size(), article == QLatin1String("81490") ? 1 : 0);
        QCOMPARE(Mflag, false);
        // Going to another page and back refills the mode page within the same loading, and the
        // count below must not grow through it.
        QVERIFY(replace_editor_page(QStringLiteral("frm81510_10")));
        QVERIFY(replace_editor_page(QStringLiteral("frm81510_0")));
        QTest::qWait(50);
        read_values({{2, 1}});
        QString options;
        for (int i = 0; i < 6; ++i)
            options += enabled("chkAllgOpt", i) ? u'1' : u'0';
        QTEST(options, "optionsInMode1");
        QCOMPARE(hints.size(), article == QLatin1String("81490") ? 1 : 0);
        // The watcher writes to hints, a local list captured by reference, so it has to be gone
        // before this function returns.
        delete watch.data();
    }

    // --- Feedback properties ----------------------------------------------------

    void feedbackProperties_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shows");
        QTest::addColumn<int>("chosen"); // -1 neither, 0 red, 1 green
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("choose"); // option clicked before typing (-1 none)
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("message");
        QTest::addColumn<QString>("after"); // what the box shows after the message, selected
        QTest::addColumn<QString>("left");  // what it shows once left
        // Accessory rows store address x 10 + colour, with 0 for red and 1 for green. 1231 is
        // shown as 123 with green chosen; after a click on red, typing 45 stores 450.
        QTest::newRow("green shown, red typed") << 133 << 1231 << "123" << 1 << "45" << 0 << 450 << false << ""
                                                << "45";
        QTest::newRow("red shown, green typed") << 134 << 1230 << "123" << 0 << "45" << 1 << 451 << false << ""
                                                << "45";
        // The last digit 5 is neither colour, so 1235 is shown whole with no option chosen. Typing
        // 123 without choosing one stores 1231: green is the default.
        QTest::newRow("whole value, neither") << 135 << 1235 << "1235" << -1 << "123" << -1 << 1231 << false << ""
                                              << "123";
        // The value 1 is address 0 with green. The box is blank but green is chosen, so typing 7
        // gives 71.
        QTest::newRow("green of nothing") << 143 << 1 << "" << 1 << "7" << -1 << 71 << false << ""
                                          << "7";
        QTest::newRow("zero") << 143 << 0 << "-" << -1 << "8" << 0 << 80 << false << ""
                              << "8";
        QTest::newRow("address too high, green")
            << 134 << kNoValue << "-" << -1 << "2049" << 1 << kNoValue << true << "-"
            << "-";
        QTest::newRow("address too high, red") << 144 << kNoValue << "-" << -1 << "2049" << 0 << kNoValue << true << "-"
                                               << "-";
        // Rows outside the accessory groups store the number as typed, each with its own limit:
        // 4095 for row 130, 255 for rows 137 and 147, and 2048 for row 150.
        QTest::newRow("feedback address 4095") << 130 << 12 << "12" << -1 << "4095" << -1 << 4095 << false << ""
                                               << "4095";
        QTest::newRow("feedback address 4096") << 130 << 12 << "12" << -1 << "4096" << -1 << 12 << true << "12"
                                               << "12";
        QTest::newRow("delay 255") << 137 << 3 << "3" << -1 << "255" << -1 << 255 << false << ""
                                   << "255";
        QTest::newRow("delay 256") << 147 << 3 << "3" << -1 << "256" << -1 << 3 << true << "3"
                                   << "3";
        QTest::newRow("report 2048") << 150 << 0 << "-" << -1 << "2048" << -1 << 2048 << false << ""
                                     << "2048";
        QTest::newRow("report 2049") << 150 << 0 << "-" << -1 << "2049" << -1 << 0 << true << "-"
                                     << "-";
        // A negative number leaves the LNCV alone without a message, unlike one that is too high.
        // The box returns to 20 only when it is left.
        QTest::newRow("negative refused") << 131 << 20 << "20" << -1 << "-5" << -1 << 20 << false << ""
                                          << "20";
    }
    void feedbackProperties()
    {
        QFETCH(int, n);
        QFETCH(int, value);
        QVERIFY(open_article(QStringLiteral("81410")));
        // Both copies get the same value, as if it had been read from the module, before the
        // feedback page is opened and filled from them.
        lncv_values[n] = lncv_values_read[n] = value;
        click("cmdRueckmelder");
        EditorForm *page = active_editor_page();
        QCOMPARE(page->objectName(), QStringLiteral("frm81510_10"));
        QCOMPARE(current_form_tag, QStringLiteral("100"));
        QCOMPARE(page->windowTitle(), QStringLiteral("81410"));
        btn("cmdOK")->setFocus(); // the first box took the focus and was emptied
        QTEST(ctl<QLineEdit>("Text", n)->text(), "shows");
        QFETCH(int, chosen);
        // Only the accessory rows have colour options, so the other rows must not look for them.
        if (is_feedback_accessory_row_for_test(n)) {
            QCOMPARE(on("optRG", n + 100), chosen == 0);
            QCOMPARE(on("optRG", n + 200), chosen == 1);
        }
        QFETCH(int, choose);
        if (choose >= 0) {
            const int before = lncv_values[n];
            // The options are numbered by row: n + 100 is red and n + 200 is green, so for row 133
            // they are 233 and 333.
            click("optRG", n + 100 * (choose + 1));
            // With no address in the box the colour click must not write, otherwise green alone
            // would store a 1.
            if (numeric_int(ctl<QLineEdit>("Text", n)->text()) == 0)
                QCOMPARE(lncv_values[n], before); // nothing to colour
        }
        // Drops whatever was shown so far, so that the comparison below sees only messages caused
        // by the typing.
        ui::clear_shown();
        QFETCH(QString, typed);
        type_into("Text", n, typed);
        QTEST(lncv_values[n], "stored");
        QFETCH(bool, message);
        QCOMPARE(messages(),
                 message ? QStringList{get_text(1777) + QString::number(n) + get_text(1778)} : QStringList());
        if (message) {
            // The box shows what its LNCV holds now, ready to be typed over.
            QTEST(ctl<QLineEdit>("Text", n)->text(), "after");
            QTEST(ctl<QLineEdit>("Text", n)->selectedText(), "after");
        }
        tab_away();
        QTEST(ctl<QLineEdit>("Text", n)->text(), "left");
        // cmdOK leads back to the mode page even after a refused entry, because the box was
        // corrected when it was left.
        click("cmdOK");
        QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm81510_0"));
    }

    void feedbackCaptionFor8372()
    {
        QVERIFY(open_8372(true));
        QVERIFY(replace_editor_page(QStringLiteral("frm81510_10")));
        // The feedback page adds a zero to this article's caption, while the mode page shows plain
        // "8372".
        QCOMPARE(active_editor_page()->windowTitle(), QStringLiteral("83720"));
    }

    // --- Speed-step picker ------------------------------------------------------

    void speedStepPicker()
    {
        current_article_code = 8151;
        queried_module_gen2 = false;
        // The picker writes its result into the active page's controls, so a bare harness page
        // takes the place of a real editor.
        HarnessPage page(QStringLiteral("0"), 2);
        QStringList shown;
        auto pick = [&shown](int system, int column) {
            // Showing the picker blocks until it closes. The clicks therefore have to be set up
            // first and run from inside the modal window.
            when_modal_shows([&shown, system, column](QWidget *w) {
                auto *grid = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
                auto *first = w->findChild<QRadioButton *>(QStringLiteral("Option1_0"));
                // Recorded before any click, so each entry describes the picker as it opens:
                // number of columns, first option checked, fourth option available, title.
                shown << QStringLiteral("%1 %2 %3 %4")
                             .arg(grid->columnCount())
                             .arg(first->isChecked())
                             .arg(w->findChild<QRadioButton *>(QStringLiteral("Option1_3"))->isVisibleTo(w))
                             .arg(w->windowTitle());
                if (system < 0) {
                    static_cast<QDialog *>(w)->reject();
                    return;
                }
                auto *option = w->findChild<QRadioButton *>(QStringLiteral("Option1_%1").arg(system));
                // Clicks near the left edge, on the round button itself. A click in the middle of
                // a wide option could land beside its short label.
                QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
                const QRect cell = grid->visualRect(grid->model()->index(0, column));
                // The height is limited to half the viewport, so the click still lands in the
                // visible part when the cell is taller than the grid's window.
                const QPoint at(cell.center().x(), std::min(cell.center().y(), grid->viewport()->height() / 2));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            });
            show_speed_step_picker();
        };
        pick(2, 4); // 28 steps, step 5
        // The click on the grid alone finishes the choice: it closes the picker, fills Text6,
        // ticks Check3 and writes LNCV 9.
        QCOMPARE(page.text(QStringLiteral("Text6"))->text(), QStringLiteral("20"));
        QVERIFY(page.on(QStringLiteral("Check3")));
        QCOMPARE(lncv_values[9], 20);
        // The 28 steps chosen before are not remembered: the picker opens with 14 columns again,
        // and closing it leaves LNCV 9 at 20.
        pick(-1, 0); // closed without a choice: the 14 steps again
        QCOMPARE(lncv_values[9], 20);
        current_article_code = 8140;
        pick(-1, 0); // no 31 steps
        const QString title = get_text(7057);
        // The third figure is the only difference: for 8140 the fourth option is hidden, so it
        // reads 0.
        QCOMPARE(shown, QStringList({"14 1 1 " + title, "14 1 1 " + title, "14 1 0 " + title}));
    }

private:
    // The two blocks of four rows whose LNCVs combine an address with a colour digit. A wider
    // range would make feedbackProperties() ask for option buttons these rows lack.
    static bool is_feedback_accessory_row_for_test(int n) { return (n >= 133 && n <= 136) || (n >= 143 && n <= 146); }
};

// Supplies main() with a QApplication, which the widgets need. The moc file has to be included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestModePages)
#include "tst_mode_pages.moc"
