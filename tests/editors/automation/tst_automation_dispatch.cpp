// The fill dispatcher by generation and Tag, the operating modes on the mode
// pages, the fields of LNCV 13 to 19 and the control contract.
#include "automation_harness.h"
#include "editors/automation/core/field_encodings.h"
#include "editors/automation/core/fill_dispatcher.h"
#include "editors/automation/core/mode_page_fields.h"
#include "editors/automation/core/module_generation.h"
#include "editors/automation/core/neighbour_entry_points.h"
#include "editors/automation/core/operating_modes.h"
#include "editors/automation/core/single_value_fields.h"
#include "editors/automation/core/switch_outputs.h"
#include "link/lncv_file.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QtTest>

// Checks the automation editor's fill and store functions by passing values between the global
// lncv_values table and the controls of a harness page. A fill test sets the article, the LNCV
// count and the table, builds a page, runs the fill and reads the controls. A store test sets the
// controls, runs the store and compares the table. The article, the table, the module flag, the
// gauge factor and the mode index are globals shared with the editor code, so init() puts them
// into a known state and cleanup() takes the environment down again. A test for another article
// must set it before the fill or store that depends on it.
class TestAutomationDispatch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void contractOnEveryHarnessPage();
    void contractCheckFindsFaults();
    void pageWithoutControlsIsSkipped();

    void generationChoice_data();
    void generationChoice();
    void flaggedFirstGenerationMixesLists();
    void fillHoldsInputOffAndKeepsOrder();
    void fileLoadFillsByTag_data();
    void fileLoadFillsByTag();
    void sensorAddresses();
    void modeNames();
    void firstLayoutShowStore_data();
    void firstLayoutShowStore();
    void firstLayoutStationBlock();
    void firstLayoutStoreWithoutFunction();
    void secondLayoutShowStore();
    void codesOutsideTableKeepModeIndex();

    void managerOnOffAddress();
    void managerOnOffStore();
    void entryManagerBypassAddress_data();
    void entryManagerBypassAddress();
    void speedMeasurementFill();
    void speedMeasurementStore_data();
    void speedMeasurementStore();
    void generalOptions_data();
    void generalOptions();
    void softwareAndTimes();

private:
    // Owned by the test class: init() creates it and cleanup() deletes it. QtTest runs both around
    // each data row too, so rows do not share an environment.
    TestEnv *env_ = nullptr;
};

// Gives a test the first generation as its starting point. Tests of the second generation set
// another article themselves, and some also set the LNCV count.
void TestAutomationDispatch::init()
{
    env_ = new TestEnv;
    // An LNCV that a test has not set holds kNoValue, which lets a test prove that a store left it
    // alone, as secondLayoutShowStore() does for LNCV 19.
    lncv_values.fill(kNoValue);
    current_article_code = 8150;
    queried_module_gen2 = false;
    // The speed tests count on this pair: 1566 units of LNCV 14 make one millimetre, and gauge 2
    // is the option speedMeasurementFill() expects to be selected for the value 0.
    KonstanteA = 1566;
    Spurweite = 2;
    mode_index = 0;
    answer_messages_with_ok();
}

// Clears the module flag and the message responder as well as the environment, because a test may
// have replaced both and they are global.
void TestAutomationDispatch::cleanup()
{
    delete env_;
    env_ = nullptr;
    queried_module_gen2 = false;
    ui::clear_responder();
}

// --- Contract --------------------------------------------------------------------

void TestAutomationDispatch::contractOnEveryHarnessPage()
{
    // Both generations are checked with each Tag. The Tag goes in front of the joined problems, so
    // that a failure tells which page it came from.
    for (int generation : {1, 2}) {
        for (const QString &tag : automation_page_tags()) {
            HarnessPage p(tag, generation);
            const QStringList problems = check_automation_controls(p.page(), tag, generation);
            QVERIFY2(problems.isEmpty(), qPrintable(tag + ": " + problems.join("; ")));
        }
    }
    // The twin pages carry the same controls, the mode pages apart; the second
    // generation's action-memory pages add their lists to the first's controls.
    for (const char *tag : {"0", "1", "2", "5", "6"})
        QCOMPARE(automation_editor_controls(tag, 1).size(), automation_editor_controls(tag, 2).size());
    // Object names are compared here instead of counts: the second generation may have more
    // controls, but must not lack one of the first's.
    for (const char *tag : {"3", "4"}) {
        QSet<QString> second;
        for (const ControlSpec &s : automation_editor_controls(tag, 2))
            second.insert(s.object_name());
        for (const ControlSpec &s : automation_editor_controls(tag, 1))
            QVERIFY2(second.contains(s.object_name()), qPrintable(s.object_name()));
        // One control of the added lists stands as the sample that the second generation really
        // has them.
        QVERIFY(second.contains(QStringLiteral("cmbKat_29")));
    }
    QVERIFY(automation_editor_controls("81500", 2).size() > automation_editor_controls("81500", 1).size());
}

// Puts four different faults on one page: a control missing, a wrong Tag, a wrong class and a name
// used twice. Each has to be reported once, in its own words.
void TestAutomationDispatch::contractCheckFindsFaults()
{
    HarnessPage p("2", 1);
    delete p.w("Text2", 1);
    p.w("opRG1", 0)->setProperty("Tag", "1");
    auto *wrong = new QLabel(p.page());
    // The real check box gives up its name first, so that the label is the only Check2. With both
    // under that name the fault would be a duplicate, not a wrong class.
    p.w("Check2")->setObjectName("Check2_old");
    wrong->setObjectName("Check2");
    auto *twin = new QLineEdit(p.page());
    twin->setObjectName("Text7");
    // The controls were deleted, renamed and added behind the page's back, so its index has to be
    // dropped before controls are looked up by name again.
    p.page()->invalidate_control_index();
    const QStringList problems = check_automation_controls(p.page(), "2", 1);
    // The exact count also shows that the four faults bring no further reports with them.
    QCOMPARE(problems.size(), 4);
    QVERIFY(problems.contains("Text2_1 missing"));
    QVERIFY(problems.contains("opRG1_0 has Tag \"1\", expected \"0\""));
    QVERIFY(problems.contains("Check2 is a QLabel, expected a check box"));
    QVERIFY(problems.contains("Text7 appears 2 times"));
    // The same page is checked once more under a Tag it does not have. The mismatch of the page
    // itself must come first in the list, ahead of the faults of its controls.
    QCOMPARE(check_automation_controls(p.page(), "6", 1).first(), "page Tag is \"2\", expected \"6\"");
}

void TestAutomationDispatch::pageWithoutControlsIsSkipped()
{
    // A page that lacks its controls loses those displays, nothing else.
    ensure_main_window();
    for (const QString &tag : automation_page_tags()) {
        // One article for each generation: 8150 takes the first layout, 8151 the second.
        for (int article : {8150, 8151}) {
            current_article_code = article;
            auto *form = new EditorForm("frmEmpty" + tag, tag);
            show_editor_form(form);
            // One plain number throughout the table makes a stray write show up when the table is
            // compared at the end.
            lncv_values.fill(25);
            lncv_values[7] = 15;
            // This first round only has to get through without its controls and leave the page
            // enabled. What the stores do to the table is checked in the second round.
            fill_automation_editor();
            store_operating_mode();
            store_general_options();
            store_speed_measurement();
            store_manager_onoff_address(13);
            QVERIFY(form->isEnabled());
            // Nor does a store read a missing control as empty and overwrite its LNCV.
            LncvTable before = lncv_values;
            before[19] = lncv_values[19] = 25; // the first layout's store sets it whatever the page holds
            store_operating_mode();
            // The mode store above may have put 1 into LNCV 19. Setting 25 again lets the final
            // comparison still catch a later store that writes there.
            lncv_values[19] = 25;
            store_lncv4_value();
            store_lncv5_value();
            store_lncv6_value();
            store_target_braking();
            store_auto_rearm();
            store_shutoff_address();
            store_category_condition();
            store_direction();
            // Runs the switching stores with the kinds 0, 1 and 2, since each kind can read other
            // controls and each has to cope with their absence.
            for (int kind : {0, 1, 2}) {
                store_switch_output_1(kind, 0);
                store_switch_output_2(kind, 1);
                store_row_switch_address(940, kind);
                store_manager_switch_entry(kind == 2 ? 52 : 50, kind);
                store_bypass_switch_address(kind == 2 ? 1222 : 1220, kind);
            }
            store_general_options();
            store_speed_measurement();
            store_manager_onoff_address(13);
            QVERIFY2(lncv_values == before, qPrintable(tag));
            hide_editor_form(form);
            // The form goes with its parent, because a Qt parent deletes its children. The next
            // round then starts without this page.
            delete form->parentWidget();
        }
    }
}

// --- Dispatcher ------------------------------------------------------------------

void TestAutomationDispatch::generationChoice_data()
{
    // A generation of 0 means that the fill finds no lists for the article and leaves the page as
    // it is.
    QTest::addColumn<int>("article");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<int>("generation");
    QTest::newRow("8150") << 8150 << 119 << false << 1;
    // For 8372 the article number does not decide alone. With 119 LNCVs it is the first generation
    // whatever the flag says; with 127 it is the second if the flag is set, and none without it.
    QTest::newRow("8372 119") << 8372 << 119 << false << 1;
    QTest::newRow("8372 119 flagged") << 8372 << 119 << true << 1;
    QTest::newRow("8372 127 flagged") << 8372 << 127 << true << 2;
    QTest::newRow("8372 127") << 8372 << 127 << false << 0;
    // These articles are second generation by their number, so the flag may stay off.
    QTest::newRow("8151") << 8151 << 127 << false << 2;
    QTest::newRow("8140") << 8140 << 127 << false << 2;
    QTest::newRow("8141") << 8141 << 127 << false << 2;
    QTest::newRow("8149") << 8149 << 127 << false << 2;
    QTest::newRow("7322") << 7322 << 116 << false << 0;
}

// Uses the same page for each row, so that the result depends on the article, the count and the
// flag alone.
void TestAutomationDispatch::generationChoice()
{
    QFETCH(int, article);
    QFETCH(int, count);
    QFETCH(bool, flag);
    QFETCH(int, generation);
    current_article_code = article;
    HarnessPage p("0", 2);
    lncv_count = count;
    queried_module_gen2 = flag;
    QCOMPARE(automation_fill_generation(), generation);
    lncv_values[4] = 42;
    fill_automation_editor();
    // Text7 shows LNCV 4. Without a generation it stays empty, which proves that the fill was
    // skipped and did not just choose other lists.
    QCOMPARE(p.text("Text7")->text(), generation ? QStringLiteral("42") : QString());
    // The page must also be enabled again on the way out where no generation was found.
    QVERIFY(p.page()->isEnabled());
}

void TestAutomationDispatch::flaggedFirstGenerationMixesLists()
{
    // 8372 with 119 LNCVs takes the first generation's lists even with the
    // flag set; the mode itself follows the flag's layout.
    current_article_code = 8372;
    HarnessPage p("81500", 2);
    lncv_count = 119;
    queried_module_gen2 = true;
    // Code 11 tells the layouts apart: the second selects function 9 for it, the first selects no
    // function, as firstLayoutStationBlock() shows.
    lncv_values[2] = 11;
    lncv_values[16] = 300;
    lncv_values[19] = 5;
    fill_automation_editor();
    QVERIFY(p.on("opFunktion", 9));
    // The first generation's lists leave out LNCV 16 and 19, so the version option stays off and
    // the slider at 0 although the table holds 300 and 5.
    QVERIFY(!p.on("optSWversion", 1));
    QCOMPARE(p.slider("Slider1")->value(), 0);
    // Only the count changes. The flagged 8372 now counts as second generation, and the same table
    // fills the version and the slider.
    lncv_count = 127;
    fill_automation_editor();
    QVERIFY(p.on("optSWversion", 1));
    QCOMPARE(p.slider("Slider1")->value(), 5);
}

// Hooks a handler onto a mode option that interferes while the fill is running, then checks that
// neither its key nor its text gets through to the filled page.
void TestAutomationDispatch::fillHoldsInputOffAndKeepsOrder()
{
    HarnessPage p("81500", 1);
    // The keys that reach the second sensor box.
    struct Keys : QObject {
        int reached = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            // Key presses are counted and passed on. Returning true would swallow them and change
            // what the box does with the key.
            if (e->type() == QEvent::KeyPress)
                ++reached;
            return false;
        }
    } keys;
    QLineEdit *second = p.text("txtAdrSen", 1);
    second->installEventFilter(&keys);
    // A click action of the page: selecting a mode copies the toolbar address
    // into the first sensor box. The fill shows LNCV 0 after it. A key the user
    // types meanwhile does not reach the page.
    QObject::connect(qobject_cast<QAbstractButton *>(p.w("opFunktion", 3)), &QAbstractButton::toggled, p.page(),
                     [&](bool on) {
                         // toggled also fires when the option is deselected. Only the selection is
                         // to act, as a user's choice of the mode would.
                         if (!on)
                             return;
                         // Sent from inside the fill, this key must not arrive, so the count is
                         // still 0 after the fill.
                         QTest::keyClick(second, Qt::Key_7);
                         p.text("txtAdrSen", 0)->setText("999");
                     });
    lncv_values[0] = 12;
    // Code 5 is the one that selects function 3, and so sets off the handler above during the
    // fill.
    lncv_values[2] = 5;
    fill_automation_editor();
    QVERIFY(p.on("opFunktion", 3));
    QCOMPARE(keys.reached, 0);
    // 12 rather than 999 shows the order: the mode is filled before the sensor address, which then
    // overwrites what the handler put into the box.
    QCOMPARE(p.text("txtAdrSen", 0)->text(), QStringLiteral("12"));
    // Once filled, the page takes keys again.
    QTest::keyClick(second, Qt::Key_7);
    QCOMPARE(keys.reached, 1);
}

void TestAutomationDispatch::fileLoadFillsByTag_data()
{
    // What a page of each Tag shows after the file open command has loaded the
    // fixture: "name_index=text" for a box, "=on"/"=off" for an option or check
    // box, "#value" for a slider.
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("mode page") << "81500" << QStringList{"opFunktion_5=on",
                                                         "chkAuto=on",
                                                         "txtAdrSen_0=12",
                                                         "txtAdrSen_1=-",
                                                         "chkGeschwindigkeit=on",
                                                         "Text2=40",
                                                         "chkAllgOpt_0=on",
                                                         "chkAllgOpt_1=on",
                                                         "chkAllgOpt_2=on",
                                                         "chkAllgOpt_3=off",
                                                         "chkAllgOpt_4=on",
                                                         "optSWversion_1=on",
                                                         "Slider1#5"}
                               << QStringList{};
    // This page alone of the three rows expects a message: the fixture's LNCV 11 is out of range,
    // and the fill of this page reports it and replaces it.
    QTest::newRow("block point") << "2"
                                 << QStringList{"opRichtung_1=on", "Text7=30",      "Text12=10",   "Text3=2000",
                                                "opSchalt1_2=on",  "txtGruppe_0=2", "txtStr_0=16", "Text4=2016",
                                                "opSchalt2_0=on",  "Text2_1=12",    "opRG2_1=on",  "Text5=12",
                                                "Check2=on",       "Check3=on",     "Text6=40",    "optAutoAktiv_1=on",
                                                "Text8=30",        "Check4=on",     "Check1=on",   "Text1=0",
                                                "opZugKat_1=on",   "Text9=3",       "Text10=-"}
                                 << QStringList{QStringLiteral("Maximalwert in LNCV 11 überschritten.\r\n")};
    // txtAdrEin shows LNCV 13, so any address there ticks chkAusEin: here 25.
    QTest::newRow("exit-manager tracks") << "61" << QStringList{"chkAusEin=on", "txtAdrEin=25"} << QStringList{};
}

void TestAutomationDispatch::fileLoadFillsByTag()
{
    QFETCH(QString, tag);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, messages);
    current_article_code = 8151;
    lncv_count = 127;
    HarnessPage p(tag, 2);
    const QString path = QStringLiteral(KV_FIXTURES_DIR "/automation_8151.lcv");
    // The first function answers message boxes with Ok, the second gives the file dialog the path
    // of the fixture.
    ui::set_responder(
        ui::Responder{[](const ui::Shown &) { return int(ui::Ok); }, [path](const ui::Shown &) { return path; }});
    // Messages from building the page are dropped, so that the comparison below sees those of the
    // load and the fill only.
    ui::clear_shown();
    int mode = 0;
    read_lncv_file(mode);
    QCOMPARE(mode, 0);
    // Makes sure that the file really reached the table, before a wrong display is blamed on the
    // fill.
    QCOMPARE(lncv_values[14], 62640);
    fill_current_editor(); // what the file open command runs next

    QCOMPARE(shown_messages(), messages);
    for (const QString &check : shown) {
        // Splits an entry at its first sign: "Text2_1=12" gives the control Text2_1 and the text
        // 12, "Slider1#5" the slider Slider1 and the value 5.
        const qsizetype at = check.indexOf(QRegularExpression("[=#]"));
        QWidget *w = p.w(check.left(at));
        QVERIFY2(w, qPrintable(check));
        const QString want = check.mid(at + 1);
        QString got;
        if (check.at(at) == u'#')
            got = QString::number(qobject_cast<QAbstractSlider *>(w)->value());
        else if (auto *box = qobject_cast<QLineEdit *>(w))
            got = box->text();
        else
            got = qobject_cast<QAbstractButton *>(w)->isChecked() ? "on" : "off";
        QVERIFY2(got == want, qPrintable(check + " shows " + got));
    }
    // The invalid shut-off address is replaced, to be written with the next write.
    QCOMPARE(lncv_values[11], tag == "2" ? 0 : 2049);
    QVERIFY(p.page()->isEnabled());
}

// Addresses from 1 to 65535 are shown as numbers. Zero, a negative number, 65536 and kNoValue all
// show the dash, alike in both sensor boxes.
void TestAutomationDispatch::sensorAddresses()
{
    HarnessPage p("81500", 2);
    current_article_code = 8151;
    const std::pair<int, const char *> cases[] = {{kNoValue, "-"}, {0, "-"},  {65535, "65535"},
                                                  {65536, "-"},    {-4, "-"}, {1, "1"}};
    for (auto [value, shown] : cases) {
        lncv_values[0] = value;
        lncv_values[1] = value;
        fill_automation_editor();
        QCOMPARE(p.text("txtAdrSen", 0)->text(), QLatin1String(shown));
        QCOMPARE(p.text("txtAdrSen", 1)->text(), QLatin1String(shown));
    }
}

// The names are ordered by mode index and not by the code in LNCV 2: code 23, for example, has
// mode index 11.
void TestAutomationDispatch::modeNames()
{
    load_mode_names();
    QCOMPARE(mode_names[0], QStringLiteral("Doppelsensor"));
    QCOMPARE(mode_names[11], QStringLiteral("Blockstelle/Bahnhofsblock mit Blockzustandsmeldung"));
    QCOMPARE(
        mode_names[21],
        QStringLiteral("Ausfahrtsmanager zufällige Gleisfolge mit Blockzustandsmeldung - Gleisselektives schalten"));
    for (const QString &name : mode_names)
        QVERIFY(!name.isEmpty());
}

// --- Operating modes on the mode pages -------------------------------------------

void TestAutomationDispatch::firstLayoutShowStore_data()
{
    QTest::addColumn<int>("code");
    // The codes 11 to 19 are left out, because a store can only give back a code for which the
    // page selected a function.
    for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 21, 22, 23, 24, 25, 26})
        QTest::newRow(qPrintable(QString::number(code))) << code;
}

void TestAutomationDispatch::firstLayoutShowStore()
{
    // Every code shown on the first-generation page stores back as itself,
    // whatever the page showed before.
    QFETCH(int, code);
    HarnessPage p("81500", 1);
    // Goes through codes with and without chkAuto as the earlier display, and lastly the code
    // itself, so that an option left over from before would show up in the stored code.
    for (int before : {26, 3, 0, 10, code}) {
        lncv_values[2] = before;
        show_operating_mode();
        lncv_values[2] = code;
        show_operating_mode();
        // The code is wiped from the table, so the store can get it from the controls only. The -5
        // does the same for mode_index.
        lncv_values[2] = kNoValue;
        lncv_values[19] = 0;
        mode_index = -5;
        store_operating_mode();
        QCOMPARE(lncv_values[2], code);
        QCOMPARE(lncv_values[19], 1);
        QCOMPARE(mode_index, *mode_index_for_code(code));
        // The codes from 20 on are the ones with the check box ticked.
        QCOMPARE(p.on("chkAuto"), code >= 20);
    }
}

void TestAutomationDispatch::firstLayoutStationBlock()
{
    HarnessPage p("81500", 1);
    // Code 23 can be made in two ways, and the fill shows it as function 6 with the first
    // opBahnhof option and the check box. Code 7 shows as function 5.
    lncv_values[2] = 23;
    fill_automation_editor();
    QVERIFY(p.on("opFunktion", 6));
    QVERIFY(p.on("opBahnhof", 0));
    QVERIFY(p.on("chkAuto"));
    QCOMPARE(mode_index, 11);
    lncv_values[2] = 7;
    fill_automation_editor();
    QVERIFY(p.on("opFunktion", 5));
    QVERIFY(!p.on("chkAuto"));
    // "Blockstelle" with the check box also gives 23.
    p.click("chkAuto");
    store_operating_mode();
    QCOMPARE(lncv_values[2], 23);
    // The track-selective modes are not offered: no function selected.
    for (int code : {11, 12}) {
        lncv_values[2] = code;
        fill_automation_editor();
        QCOMPARE(p.chosen("opFunktion", 7), -1);
        QCOMPARE(mode_index, 11);
    }
}

// With no function selected the store keeps LNCV 2 and mode_index as they are, yet still writes
// the 1 into LNCV 19.
void TestAutomationDispatch::firstLayoutStoreWithoutFunction()
{
    HarnessPage p("81500", 1);
    lncv_values[2] = 16;
    fill_automation_editor(); // deselects every function
    // Differs from the 16 that was filled, so a store that brought back the displayed code would
    // be noticed.
    lncv_values[2] = 9;
    lncv_values[19] = kNoValue;
    mode_index = 7;
    store_operating_mode();
    QCOMPARE(lncv_values[2], 9);
    QCOMPARE(lncv_values[19], 1);
    QCOMPARE(mode_index, 7);
}

void TestAutomationDispatch::secondLayoutShowStore()
{
    current_article_code = 8151;
    HarnessPage p("81500", 2);
    // The second layout adds 11, 12, 27 and 28 to the codes of the first.
    for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20, 21, 22, 23, 24, 25, 26, 27, 28}) {
        lncv_values[2] = code;
        fill_automation_editor();
        // The page keeps the sensor options off for the functions from index 2 on.
        if (code > 3) {
            for (int i = 0; i < 2; ++i) {
                QAbstractButton *b = p.button("opAnzSensor", i);
                // Qt does not let the checked button of an exclusive group be unchecked, so
                // exclusiveness is lifted for the moment and then restored.
                b->setAutoExclusive(false);
                b->setChecked(false);
                b->setAutoExclusive(true);
            }
        }
        lncv_values[2] = kNoValue;
        store_operating_mode();
        QCOMPARE(lncv_values[2], code);
        QCOMPARE(mode_index, *mode_index_for_code(code));
        QCOMPARE(p.on("chkAuto"), code >= 20);
    }
    // The second layout writes nothing into LNCV 19.
    QCOMPARE(lncv_values[19], kNoValue);
    // 11 and 12 select the track-selective modes.
    lncv_values[2] = 12;
    fill_automation_editor();
    QVERIFY(p.on("opFunktion", 10));
}

// Code 21 first sets mode_index to 7. The unknown code 16 then deselects the function but leaves
// the index and the tick of chkAuto from before.
void TestAutomationDispatch::codesOutsideTableKeepModeIndex()
{
    for (int generation : {1, 2}) {
        current_article_code = generation == 1 ? 8150 : 8140;
        HarnessPage p("81500", generation);
        lncv_values[2] = 21;
        fill_automation_editor();
        QCOMPARE(mode_index, 7);
        lncv_values[2] = 16;
        fill_automation_editor();
        QCOMPARE(mode_index, 7);
        // The first generation offers 7 functions, the second 11; -1 means that none of them is
        // selected.
        QCOMPARE(p.chosen("opFunktion", generation == 1 ? 7 : 11), -1);
        QVERIFY(p.on("chkAuto"));
    }
}

// --- LNCV 13 ---------------------------------------------------------------------

void TestAutomationDispatch::managerOnOffAddress()
{
    for (int article : {8150, 8151, 8140}) {
        current_article_code = article;
        HarnessPage p("61", article == 8150 ? 1 : 2);
        // The LNCV 13 fill alone: the exit fill after it shows the summaries by track use.
        lncv_values[13] = 0;
        // An LNCV of 0 means no address: the box is unticked, shows a dash, and the ten Text3
        // boxes from 20 to 110 are hidden.
        fill_manager_onoff_address();
        QVERIFY(!p.on("chkAusEin"));
        QCOMPARE(p.text("txtAdrEin")->text(), QStringLiteral("-"));
        for (int i = 20; i <= 110; i += 10)
            QVERIFY(p.w("Text3", i)->isHidden());
        lncv_values[13] = 700;
        fill_manager_onoff_address();
        QVERIFY(p.on("chkAusEin"));
        QCOMPARE(p.text("txtAdrEin")->text(), QStringLiteral("700"));
        QVERIFY(!p.w("Text3", 110)->isHidden());
        lncv_values[13] = 5000;
        // The tick is taken away by hand, because 5000 is no valid address and the fill should
        // pass over it. The box stays unticked, and 700 and the visible Text3 boxes remain from
        // the last fill.
        p.click("chkAusEin");
        fill_manager_onoff_address();
        QVERIFY(!p.on("chkAusEin"));
        QCOMPARE(p.text("txtAdrEin")->text(), QStringLiteral("700"));
        QVERIFY(!p.w("Text3", 20)->isHidden());
    }
    // The first-generation entry-manager track page shows nothing of LNCV 13.
    HarnessPage entry("51", 1);
    current_article_code = 8150;
    lncv_values[13] = 0;
    fill_automation_editor();
}

// A dash is not taken as an address: while the box is ticked, LNCV 13 keeps its 44 until a number
// is entered. Only unticking stores 0.
void TestAutomationDispatch::managerOnOffStore()
{
    current_article_code = 8151;
    HarnessPage p("61", 2);
    lncv_values[13] = 44;
    p.button("chkAusEin")->setChecked(true);
    p.text("txtAdrEin")->setText("-");
    // Hidden by hand, so that it can be seen that the store shows the boxes even when it has no
    // address to write.
    p.w("Text3", 20)->hide();
    store_manager_onoff_address(13);
    QCOMPARE(lncv_values[13], 44);
    QVERIFY(!p.w("Text3", 20)->isHidden());
    p.text("txtAdrEin")->setText("4095");
    store_manager_onoff_address(13);
    QCOMPARE(lncv_values[13], 4095);
    p.button("chkAusEin")->setChecked(false);
    store_manager_onoff_address(13);
    QCOMPARE(lncv_values[13], 0);
    QCOMPARE(p.text("txtAdrEin")->text(), QStringLiteral("-"));
    QVERIFY(p.w("Text3", 90)->isHidden());
}

void TestAutomationDispatch::entryManagerBypassAddress_data()
{
    QTest::addColumn<int>("article");
    QTest::newRow("8151") << 8151;
    QTest::newRow("8140") << 8140;
    QTest::newRow("8149") << 8149;
}

void TestAutomationDispatch::entryManagerBypassAddress()
{
    // On the entry-manager track page the store takes Text5(13) for every
    // article of the second generation.
    QFETCH(int, article);
    current_article_code = article;
    HarnessPage p("51", 2);
    p.text("Text5", 13)->setText("25");
    store_manager_onoff_address(13);
    QCOMPARE(lncv_values[13], 25);
}

// --- LNCV 14 ---------------------------------------------------------------------

void TestAutomationDispatch::speedMeasurementFill()
{
    HarnessPage p("81500", 1);
    // With the factor 1566 this is exactly 40 mm, since 40 x 1566 = 62640.
    lncv_values[14] = 62640;
    fill_automation_editor();
    QVERIFY(p.on("chkGeschwindigkeit"));
    QCOMPARE(p.text("Text2")->text(), QStringLiteral("40"));
    // 65535 / 1566 is about 41.8. The display cuts the fraction off, so 41 is shown and not 42.
    lncv_values[14] = 65535;
    fill_automation_editor();
    QCOMPARE(p.text("Text2")->text(), QStringLiteral("41"));
    // A measurement under half a millimetre is still a measurement.
    p.button("chkGeschwindigkeit")->setChecked(false);
    // Another gauge than Spurweite is chosen by hand. The fill with 500 leaves it at 0, while the
    // fill with the value 0 sets it back to 2.
    p.click("opSpur", 0);
    lncv_values[14] = 500;
    fill_automation_editor();
    QVERIFY(p.on("chkGeschwindigkeit"));
    QCOMPARE(p.text("Text2")->text(), QStringLiteral("0"));
    QCOMPARE(p.chosen("opSpur", 5), 0);
    // 0 shows the smallest distance and the gauge option, the measurement off.
    lncv_values[14] = 0;
    fill_automation_editor();
    QCOMPARE(p.text("Text2")->text(), QStringLiteral("8"));
    QCOMPARE(p.chosen("opSpur", 5), 2);
    QVERIFY(!p.on("chkGeschwindigkeit"));
    // Without a gauge factor a value shows as no measurement.
    KonstanteA = 0;
    Spurweite = 4;
    lncv_values[14] = 30000;
    fill_automation_editor();
    QCOMPARE(p.text("Text2")->text(), QStringLiteral("8"));
    QCOMPARE(p.chosen("opSpur", 5), 4);
    // RailCom byte count on 8141 and 8149.
    current_article_code = 8141;
    HarnessPage q("81500", 2);
    // On this article LNCV 14 is shown in the box named Text. 300 is too large and shows as 0,
    // without a message.
    for (auto [value, shown] : {std::pair{300, "0"}, {0, "0"}, {17, "17"}}) {
        lncv_values[14] = value;
        fill_automation_editor();
        QCOMPARE(q.text("Text")->text(), QLatin1String(shown));
    }
    QVERIFY(shown_messages().isEmpty());
}

void TestAutomationDispatch::speedMeasurementStore_data()
{
    QTest::addColumn<int>("factor");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // The stored value is the distance times the factor, 41 x 1566 = 64206. One more millimetre
    // gives 65772, which is above the 65535 an LNCV can hold.
    QTest::newRow("41 mm H0") << 1566 << true << "41" << 64206 << ""
                              << "41";
    // A distance refused changes nothing: 0 would switch the measurement off under the ticked box.
    QTest::newRow("42 mm H0") << 1566 << true << "42" << 555 << "Maximalwert (41) in LNCV 14 überschritten."
                              << "41";
    QTest::newRow("7 mm") << 1566 << true << "7" << 555 << "Minimalwert (8) in LNCV 14 überschritten."
                          << "8";
    QTest::newRow("off") << 1566 << false << "40" << 0 << ""
                         << "40";
    // The maximum follows the factor: 113 x 576 = 65088 still fits, 114 x 576 = 65664 does not.
    QTest::newRow("114 mm Spur 1") << 576 << true << "114" << 555 << "Maximalwert (113) in LNCV 14 überschritten."
                                   << "113";
    // There is no maximum for this factor, so the message has empty brackets and the box is
    // emptied.
    QTest::newRow("unknown factor") << 7000 << true << "10" << 555 << "Maximalwert () in LNCV 14 überschritten."
                                    << "";
    // A factor of 0 stores 0 without a message, even with the box ticked.
    QTest::newRow("no factor") << 0 << true << "40" << 0 << ""
                               << "40";
}

void TestAutomationDispatch::speedMeasurementStore()
{
    QFETCH(int, factor);
    QFETCH(bool, on);
    QFETCH(QString, distance);
    QFETCH(int, stored);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    KonstanteA = factor;
    HarnessPage p("81500", 1);
    p.button("chkGeschwindigkeit")->setChecked(on);
    p.text("Text2")->setText(distance);
    // Stands for the value held before. Where a row expects 555 again, the store refused the
    // distance and wrote nothing.
    lncv_values[14] = 555;
    store_speed_measurement();
    QCOMPARE(lncv_values[14], stored);
    QCOMPARE(shown_messages(), message.isEmpty() ? QStringList{} : QStringList{message});
    QVERIFY(shown_as_range_messages());
    QCOMPARE(p.text("Text2")->text(), shown);
    // The limit put into the box is left selected, so that the next typing replaces it.
    if (!message.isEmpty())
        QCOMPARE(p.text("Text2")->selectedText(), shown);
}

// --- LNCV 15 ---------------------------------------------------------------------

void TestAutomationDispatch::generalOptions_data()
{
    QTest::addColumn<int>("article");
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("message");
    // The boxes 0 to 5 stand for the bits 1, 4, 8, 16, 32 and 64; 2 has no box. So 45 = 1 + 4 + 8
    // + 32 ticks 0, 1, 2 and 4.
    QTest::newRow("8151 45") << 8151 << 45 << QList<int>{0, 1, 2, 4} << 45 << false;
    // This value is refused with a message and the boxes stay as they were. Boxes 1 and 2 then
    // store 4 + 8 = 12.
    QTest::newRow("8151 62") << 8151 << 62 << QList<int>{1, 2} << 12 << true;
    QTest::newRow("8150 2") << 8150 << 2 << QList<int>{} << 0 << false;
    QTest::newRow("8150 16") << 8150 << 16 << QList<int>{} << 0 << false;
    // Bits without a box on this article are lost on storing: 61 keeps 1 + 4 + 8 = 13 and drops 16
    // and 32.
    QTest::newRow("8150 61") << 8150 << 61 << QList<int>{0, 1, 2} << 13 << false;
    QTest::newRow("8140 100") << 8140 << 100 << QList<int>{1, 4, 5} << 100 << false;
    // All six boxes are ticked, but the bit 2 is not stored again: 127 - 2 = 125.
    QTest::newRow("8149 127") << 8149 << 127 << QList<int>{0, 1, 2, 3, 4, 5} << 125 << false;
}

void TestAutomationDispatch::generalOptions()
{
    QFETCH(int, article);
    QFETCH(int, value);
    QFETCH(QList<int>, ticked);
    QFETCH(int, stored);
    QFETCH(bool, message);
    current_article_code = article;
    const int generation = article == 8150 ? 1 : 2;
    HarnessPage p("81500", generation);
    // The number of boxes depends on the article, so it is taken from the code under test; asking
    // for a box beyond it could miss on this page.
    const int boxes = general_option_fill_top_box(article) + 1;
    // A box the value does not name starts ticked: the fill clears it. The
    // message case leaves the boxes as they were.
    for (int i = 0; i < boxes; ++i)
        p.button("chkAllgOpt", i)->setChecked(message ? ticked.contains(i) : true);
    lncv_values[15] = value;
    fill_automation_editor();
    QCOMPARE(shown_messages(), message ? QStringList{get_text(8800)} : QStringList{});
    for (int i = 0; i < boxes; ++i)
        QVERIFY2(p.on("chkAllgOpt", i) == ticked.contains(i), qPrintable(QString::number(i)));
    store_general_options();
    QCOMPARE(lncv_values[15], stored);
}

// --- LNCV 16 to 19 ---------------------------------------------------------------

void TestAutomationDispatch::softwareAndTimes()
{
    current_article_code = 8140;
    HarnessPage p("81500", 2);
    // 201 and 202 lie on either side of the version limit: 201 selects the first option and
    // disables the functions 9 and 10, 202 selects the second and enables them.
    lncv_values[16] = 201;
    lncv_values[17] = 300;
    lncv_values[18] = 30;
    lncv_values[19] = 5;
    fill_automation_editor();
    QCOMPARE(p.chosen("optSWversion", 2), 0);
    QVERIFY(!p.button("opFunktion", 9)->isEnabled());
    QVERIFY(!p.button("opFunktion", 10)->isEnabled());
    QCOMPARE(p.text("Text1")->text(), QStringLiteral("0"));
    QCOMPARE(p.slider("Slider2")->value(), 30);
    QCOMPARE(p.label("Label8")->text(), QStringLiteral("30") + get_text(8779));
    QCOMPARE(p.slider("Slider1")->value(), 5);
    // LNCV 19 counts in half seconds, so 5 shows as 2.5, with the decimal sign of the system's
    // locale.
    QCOMPARE(p.label("Label6")->text(), QLocale::system().toString(2.5) + QStringLiteral(" sek"));

    lncv_values[16] = 202;
    lncv_values[17] = 12;
    lncv_values[18] = 300;
    lncv_values[19] = 0;
    // A marker text: 300 is out of range for LNCV 18, so the slider goes to 0 while the label is
    // not written again.
    p.label("Label8")->setText("keep");
    fill_automation_editor();
    QCOMPARE(p.chosen("optSWversion", 2), 1);
    QVERIFY(p.button("opFunktion", 10)->isEnabled());
    QCOMPARE(p.text("Text1")->text(), QStringLiteral("12"));
    QCOMPARE(p.slider("Slider2")->value(), 0);
    QCOMPARE(p.label("Label8")->text(), QStringLiteral("keep"));
    // A 0 in LNCV 19 does not move the slider to 0; it still stands at 5.
    QCOMPARE(p.slider("Slider1")->value(), 5);

    // 8151 has no RailCom fields and restart time: LNCV 17, 18 are not shown.
    current_article_code = 8151;
    lncv_values[17] = 40;
    fill_automation_editor();
    // The 12 is left from the fill for 8140, which shows that the 40 was not displayed.
    QCOMPARE(p.text("Text1")->text(), QStringLiteral("12"));
    QVERIFY(shown_messages().isEmpty());
}

QTEST_MAIN(TestAutomationDispatch)
#include "tst_automation_dispatch.moc"
