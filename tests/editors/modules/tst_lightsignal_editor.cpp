// The light and signal decoder's windows driven as a user does: the overview's
// rows, colours, soft fade and fade time; the output editor's filling, key rules,
// apply, delete and back; the fade-time dialog; and a module read, edited,
// written and saved against the simulator.
#include "module_editor_fixture.h"

#include "editors/framework/editor_framework.h"
#include "editors/modules/lightsignal/fade_dialog.h"
#include "editors/modules/lightsignal/lightsignal_editor.h"
#include "editors/modules/lightsignal/output_editor.h"
#include "link/lncv_file.h"
#include "link/test_window.h"
#include "link/write_changed.h"
#include "services/change_tracking.h"
#include "support/sim_link.h"
#include "support/test_env.h"
#include "support/toolbar_fixture.h"
#include "support/user_input.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace modtest;

namespace
{

// A 3-aspect signal at 10/12 on outputs 1-3, a turnout pair 5/9 on address 25,
// a 2-aspect pair 6/10 on 15, a blinking time-limited output 17.
const std::initializer_list<std::pair<int, int>> kModule = {
    {8, 5},    {9, 8},    {10, 16},  {11, 101}, {21, 100}, {41, 101}, {61, 0},   {22, 101}, {42, 100}, {62, 0},
    {23, 121}, {43, 120}, {63, 0},   {25, 250}, {45, 251}, {65, 200}, {29, 251}, {49, 250}, {69, 100}, {26, 151},
    {46, 150}, {66, 0},   {30, 150}, {50, 151}, {70, 0},   {37, 501}, {57, 0},   {77, 401}, {4, 15},   {16, 3}};

QString text(const char *name, int index = -1)
{
    QWidget *w = ctl(QString::fromLatin1(name), index);
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    return QStringLiteral("<none>");
}

// A missing box counts as not ticked, so a check that expects a tick fails there instead of using
// a null pointer.
bool ticked(const char *name, int index = -1)
{
    auto *c = ctl<QCheckBox>(QString::fromLatin1(name), index);
    return c && c->isChecked();
}

// Tells whether the output editor would accept the entry as it stands. The tests of the key rules
// read it after each step to see whether that step completed or spoiled the entry.
bool apply_enabled()
{
    auto *b = ctl<QPushButton>(QStringLiteral("cmdUebernehmen"));
    return b && b->isEnabled();
}

// Takes the output's number counted from 1, while the row buttons count from 0: output 9 is button
// 8. The overview has to be the current form, and the check of the form tag shows that the editor
// took its place.
void open_output(int n)
{
    QTest::mouseClick(ctl(QStringLiteral("cmdEinstell"), n - 1), Qt::LeftButton);
    QCOMPARE(current_form_tag, QStringLiteral("743102"));
}

// Sets one reply for the message boxes that follow, until the next call. The reply is captured by
// value because the responder outlives this call. The second part, which supplies a file name
// where a test loads a file, stays empty.
void answer(int reply)
{
    ui::set_responder({[reply](const ui::Shown &) { return reply; }, {}});
}

// Brings the overview up with kModule as the values read, without a link. The window has to be
// active because the tests later ask for QApplication::focusWidget(), which is null while no
// window of the program has the focus.
void open_module()
{
    QVERIFY(open_article(QStringLiteral("74310")));
    lncv_count = 80;
    ensure_main_window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ensure_main_window()));
    read_values(kModule);
    fill_current_editor();
}

// The turnout 6/7 on address 12, "grün", 1.5 s, entered in the editor of output 6.
void enter_turnout()
{
    // The overview has to be showing, as the editor is opened from its row. Output 6 still belongs
    // to the 2-aspect pair 6/10 at this point, so applying the entry also has to release output
    // 10.
    open_output(6);
    // The function comes first: choosing it shows the frame with the boxes typed into below.
    click(QStringLiteral("optFunktion"), 0);
    type_into(QStringLiteral("txtWeichEin"), -1, QStringLiteral("12"));
    click(QStringLiteral("optRG"), 1);
    type_into(QStringLiteral("txtZeit"), -1, QStringLiteral("1,5"));
    type_into(QStringLiteral("txtWeichAus"), -1, QStringLiteral("7"));
}

} // namespace

// Output n keeps its values in LNCV 20+n, 40+n and 60+n, and its overview row is n-1. The first
// two hold address * 10 plus a state digit, the third a time in 5 ms units. Output 6 on address
// 12, "grün", 1.5 s gives 121, 120 and 300; for "rot" the first two change places.
class TestLightSignalEditor : public QObject
{
    Q_OBJECT
    TestEnv env_;

private slots:
    // The German locale is set before a window is built, because the overview and the fade time
    // are expected with a decimal comma, such as "0,512". The colour table has to be filled too,
    // since overview() compares the colours of the rows.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        fill_colour_table();
        toolbar_address_box();
        ensure_main_window()->show();
    }
    // Closing first gives each test a fresh start even where the one before stopped at a failed
    // check. The Yes set here also replaces a responder that test left behind.
    void init()
    {
        close_all();
        answer(ui::Yes);
    }
    void cleanup() { close_all(); }

    // Checks the rows against kModule, then edits the soft fade boxes and the fade time in place.
    // The order matters: the later LNCV 8 and LNCV 10 values build on the clicks and entries
    // before them.
    void overview()
    {
        open_module();
        QCOMPARE(current_form_tag, QStringLiteral("74310"));
        QCOMPARE(text("lblAnzeige", 0), QStringLiteral("Lichthauptsignal mit 3 Begriffen: LED rot"));
        QCOMPARE(text("lblAnzeige", 2), QStringLiteral("Lichthauptsignal mit 3 Begriffen: LED gelb"));
        // LNCV 23 holds 121: address 12, and 1 as the state digit.
        QCOMPARE(text("lblAdr", 2), QStringLiteral("12"));
        QCOMPARE(text("lblAnzeige", 8), QStringLiteral("Weiche/ Magnetartikel: grün"));
        // LNCV 69 holds 100, and 100 * 5 ms is 0.5 s.
        QCOMPARE(text("lblZeit", 8), QStringLiteral("0,5"));
        QCOMPARE(text("lblAnzeige", 5), QStringLiteral("Lichtsignal mit 2 Begriffen: grün"));
        QCOMPARE(text("lblAnzeige", 16), QStringLiteral("Blinkender Ausgang zeitbegrenzt: grün"));
        // The last digit of LNCV 77: 401 is 400 for the 2 s limit plus 1 for the blink generator.
        QCOMPARE(text("lblBlink", 16), QStringLiteral("1"));
        QCOMPARE(text("lblAnzeige", 3), QStringLiteral("-"));
        QCOMPARE(text("lblAdr", 3), QStringLiteral("-"));
        const auto colour = [](int row) {
            return ctl<QLabel>(QStringLiteral("lblFarbe"), row)->palette().color(QPalette::Window);
        };
        // Outputs that belong together share a colour: the lamps in rows 0 and 2, the turnout pair
        // in 4 and 8, the 2-aspect pair in 5 and 9. Neighbouring groups differ, and an unused row
        // keeps the plain button colour.
        QCOMPARE(colour(0), QColor(255, 255, 0));
        QCOMPARE(colour(2), colour(0));
        QCOMPARE(colour(4), colour(8));
        QCOMPARE(colour(5), colour(9));
        QVERIFY(colour(4) != colour(5));
        QCOMPARE(colour(3), QPalette().color(QPalette::Button));

        // Soft fade: LNCV 8 = 5, LNCV 9 = 8; a lamp's box takes its signal along.
        for (int i = 0; i < 20; ++i)
            QCOMPARE(ticked("chkWeichEinAus", i), i == 0 || i == 2 || i == 19);
        // One unit of LNCV 10 is 0.032 s, so 16 shows as 0,512.
        QCOMPARE(text("txtUeberblend"), QStringLiteral("0,512"));
        QVERIFY(!values_modified);
        // LNCV 8 has one bit per output from output 1 on. Its 5 covers rows 0 and 2; with row 1 it
        // becomes 1 + 2 + 4 = 7. LNCV 9 goes on with output 17, so its 8 is row 19.
        click(QStringLiteral("chkWeichEinAus"), 1);
        QVERIFY(ticked("chkWeichEinAus", 0) && ticked("chkWeichEinAus", 1) && ticked("chkWeichEinAus", 2));
        QCOMPARE(lncv_values[8], 7);
        QVERIFY(values_modified);
        click(QStringLiteral("chkWeichEinAus"), 8); // a turnout output alone
        QVERIFY(!ticked("chkWeichEinAus", 4));
        // Row 8 is bit 8, which adds 256. Its turnout partner in row 4 would have added 16 as
        // well.
        QCOMPARE(lncv_values[8], 7 + 256);

        // The fade field stores only a valid edit.
        type_into(QStringLiteral("txtUeberblend"), -1, QStringLiteral("1"));
        // Moving the focus makes the box take its leaving step. 1 s is 31.25 units of 0.032 s,
        // stored as 31.
        ctl(QStringLiteral("cmdEinstell"), 0)->setFocus();
        QCOMPARE(lncv_values[10], 31);
        // 9 s lies above the longest time, 255 * 0.032 = 8.16 s, so the 31 stored before stays and
        // shows again as 0,992.
        type_into(QStringLiteral("txtUeberblend"), -1, QStringLiteral("9"));
        ctl(QStringLiteral("cmdEinstell"), 0)->setFocus();
        QCOMPARE(text("txtUeberblend"), QStringLiteral("0,992")); // the time kept
        QCOMPARE(lncv_values[10], 31);

        // The batch aid needs programming mode.
        ui::clear_shown();
        // The list of messages shown was emptied just before, so the comparison below also proves
        // that no second message appears.
        QTest::mouseClick(ctl(QStringLiteral("cmdProgHilfe")), Qt::LeftButton);
        QCOMPARE(messages(), QStringList{QStringLiteral("Bitte das Modul in den Programmiermodus setzen!")});
    }

    // Opens one output of each kind and compares the boxes with kModule. Each visit ends with the
    // back button, since the next output can only be opened from the overview.
    void editor_filling()
    {
        open_module();
        open_output(9); // the second output of the turnout pair 5/9
        QCOMPARE(ctl<QGroupBox>(QStringLiteral("fraAuswahl"))->title(), QStringLiteral("Ausgang 9 einstellen:"));
        QVERIFY(chosen(QStringLiteral("optFunktion"), 0));
        QVERIFY(ctl(QStringLiteral("fraFunktion"), 0)->isVisible());
        QCOMPARE(text("txtWeichEin"), QStringLiteral("25"));
        QCOMPARE(text("txtWeichAus"), QStringLiteral("5"));
        // This is the 200 in LNCV 65 of output 5, the first of the pair, and not the 100 of output
        // 9, which the overview shows as 0,5.
        QCOMPARE(text("txtZeit"), QStringLiteral("1"));
        QVERIFY(chosen(QStringLiteral("optRG"), 1));
        // Filling the boxes is not an edit: a complete entry still leaves the apply button off
        // until the user changes something.
        QVERIFY(!apply_enabled());
        QTest::mouseClick(ctl(QStringLiteral("cmdAbbrechen")), Qt::LeftButton);
        QCOMPARE(current_form_tag, QStringLiteral("74310"));

        open_output(17);
        QVERIFY(chosen(QStringLiteral("optFunktion"), 1));
        QCOMPARE(text("txtSchaltAdr"), QStringLiteral("50"));
        QVERIFY(chosen(QStringLiteral("optSchaltRG"), 1));
        // 401 in LNCV 77 sets the three ticks: 400 is the time limit of 2 s, and the 1 names the
        // first generator, so the second stays unticked.
        QVERIFY(ticked("chkSchaltzeit") && ticked("chkSchaltBlink") && ticked("chkSchaltBlinkgen", 0));
        QVERIFY(!ticked("chkSchaltBlinkgen", 1));
        QCOMPARE(text("txtZeitBegr"), QStringLiteral("2"));
        // The output editor's boxes show a decimal point even under the German locale; the
        // overview and the fade time use the comma.
        QCOMPARE(text("txtSchaltBlinkrate", 0), QStringLiteral("1.5"));
        QCOMPARE(text("Label7", 0), QStringLiteral("Die beiden Blinkgeneratoren gelten für die Ausgänge 17 bis 20."));
        QVERIFY(!apply_enabled());
        QTest::mouseClick(ctl(QStringLiteral("cmdAbbrechen")), Qt::LeftButton);

        // Any lamp leads to its whole signal: output 2 is the middle one, yet the boxes show both
        // addresses, 10 and 12, and the lamp outputs from 1 to 3.
        open_output(2);
        QVERIFY(chosen(QStringLiteral("optLicht"), 1));
        QVERIFY(ctl(QStringLiteral("fraLicht"), 1)->isVisible());
        QCOMPARE(text("txtLicht_b", 0), QStringLiteral("10"));
        QCOMPARE(text("txtLicht_b", 1), QStringLiteral("12"));
        QCOMPARE(text("lblAdrFarbe_b", 2), QStringLiteral("3"));
        QTest::mouseClick(ctl(QStringLiteral("cmdAbbrechen")), Qt::LeftButton);

        // The developer dump reads the same table.
        QCOMPARE(int(output_dump_source(2).definition), 1);
        // The third lamp of the signal is on output 3, the same number the label above shows.
        QCOMPARE(output_dump_source(2).aus_n[2], 3);

        open_output(4); // nothing there
        QVERIFY(!ctl(QStringLiteral("fraFunktion"), 0)->isVisible());
        QVERIFY(!ctl(QStringLiteral("fraFunktion"), 1)->isVisible());
        QVERIFY(!apply_enabled());
        QCOMPARE(text("txtWeichEin"), QStringLiteral("-"));
    }

    // With 102 in LNCV 11 the signal has a fifth lamp on output 17, away from the other four.
    // Output 17 gets no values of its own here, so opening it shows the signal only if the editor
    // finds the lamp through LNCV 11.
    void fifth_lamp()
    {
        QVERIFY(open_article(QStringLiteral("74310")));
        lncv_count = 80;
        read_values(
            {{11, 102}, {21, 100}, {41, 101}, {22, 101}, {42, 100}, {23, 121}, {43, 120}, {24, 131}, {44, 130}});
        fill_current_editor();
        open_output(17);
        QVERIFY(chosen(QStringLiteral("optLicht"), 2));
        QCOMPARE(text("txtLicht_C", 2), QStringLiteral("13"));
        const QStringList lamps{"1", "2", "3", "4", "17"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(text("lblAdrFarbe_C", i), lamps[i]);
        QCOMPARE(text("lblFarbe_C", 8), QStringLiteral("rot 2:"));
    }

    // Walks one entry on the empty output 4 through valid and refused keys. Each step starts from
    // the boxes as the step before left them, so an inserted or reordered step can change the
    // later apply_enabled() results.
    void turnout_keys()
    {
        open_module();
        open_output(4);
        click(QStringLiteral("optFunktion"), 0);
        QVERIFY(ctl(QStringLiteral("fraFunktion"), 0)->isVisible());
        type_into(QStringLiteral("txtWeichEin"), -1, QStringLiteral("12"));
        click(QStringLiteral("optRG"), 0);
        // The 3 would make 13, above the limit of 12.75 s, so only the 1 stays.
        type_into(QStringLiteral("txtZeit"), -1, QStringLiteral("13"));
        QCOMPARE(text("txtZeit"), QStringLiteral("1"));
        // The minus is not kept, and the comma turns into a point.
        type_into(QStringLiteral("txtZeit"), -1, QStringLiteral("-0,5"));
        QCOMPARE(text("txtZeit"), QStringLiteral("0.5"));
        // Output 2 is a lamp of the signal on outputs 1 to 3. A partner already in use does not
        // block the apply button.
        type_into(QStringLiteral("txtWeichAus"), -1, QStringLiteral("2"));
        QVERIFY(apply_enabled());
        // The key is added to the 2 in the box and makes 21, beyond the 20 outputs. The box falls
        // back to "-", and the entry is incomplete again.
        QTest::keyClicks(ctl(QStringLiteral("txtWeichAus")), QStringLiteral("1"));
        QCOMPARE(text("txtWeichAus"), QStringLiteral("-"));
        QVERIFY(!apply_enabled());
        type_into(QStringLiteral("txtWeichAus"), -1, QStringLiteral("4")); // itself
        QVERIFY(!apply_enabled());
        type_into(QStringLiteral("txtWeichAus"), -1, QStringLiteral("0"));
        QCOMPARE(text("txtWeichAus"), QStringLiteral("-"));
        QVERIFY(!apply_enabled());
        type_into(QStringLiteral("txtWeichAus"), -1, QStringLiteral("8"));
        QVERIFY(apply_enabled());
        // The entry was complete with 0.5 s and partner 8, so the time alone switches the apply
        // button off here.
        type_into(QStringLiteral("txtZeit"), -1, QStringLiteral("0"));
        QVERIFY(!apply_enabled()); // a turnout needs at least one 0.05 s step
    }

    // A box of an output without values (or with one) entered as a user enters
    // it: a click into it, or the Tab key from the control before it (the box
    // before, or the function option just clicked). The first digit replaces the
    // whole text, "-" included.
    void boxes_typed_over_data()
    {
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("tab_from"); // empty: a click into the box
        QTest::addColumn<QString>("typed");

        // An empty name is what boxes_typed_over() takes as "click into the box". Inside this
        // function the variable hides the click() helper.
        const QString click;
        const QString option = QStringLiteral("optFunktion");
        QTest::newRow("turnout address, click")
            << 4 << 0 << QStringLiteral("txtWeichEin") << click << QStringLiteral("17");
        QTest::newRow("turnout address, Tab")
            << 4 << 0 << QStringLiteral("txtWeichEin") << option << QStringLiteral("17");
        QTest::newRow("time, click") << 4 << 0 << QStringLiteral("txtZeit") << click << QStringLiteral("2.5");
        QTest::newRow("partner, click") << 4 << 0 << QStringLiteral("txtWeichAus") << click << QStringLiteral("2");
        QTest::newRow("partner, Tab") << 4 << 0 << QStringLiteral("txtWeichAus") << QStringLiteral("txtZeit")
                                      << QStringLiteral("2");
        // Output 5 already holds address 25: the 17 has to replace it, not be added to it.
        QTest::newRow("turnout address 25, click")
            << 5 << 0 << QStringLiteral("txtWeichEin") << click << QStringLiteral("17");
        QTest::newRow("switching address, Tab")
            << 4 << 1 << QStringLiteral("txtSchaltAdr") << option << QStringLiteral("40");
    }
    void boxes_typed_over()
    {
        QFETCH(int, output);
        QFETCH(int, function);
        QFETCH(QString, box);
        QFETCH(QString, tab_from);
        QFETCH(QString, typed);
        open_module();
        open_output(output);
        // This also leaves the keyboard on the option, which is where the Tab rows starting from
        // "optFunktion" begin.
        click(QStringLiteral("optFunktion"), function);
        auto *target = ctl<QLineEdit>(box);
        if (tab_from.isEmpty()) {
            click_box(target);
        } else {
            if (tab_from != QLatin1String("optFunktion"))
                click_box(ctl<QLineEdit>(tab_from));
            tab_on();
        }
        // Checked before typing, because the keys go to whichever widget has the focus and not to
        // the target by name.
        QCOMPARE(QApplication::focusWidget(), target);
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(target->text(), typed);
    }

    // Goes through the switched output's entry in order on the unused output 18. Blinking and the
    // time limit each add a condition, and the apply button follows after each change.
    void switched_keys()
    {
        open_module();
        open_output(18);
        click(QStringLiteral("optFunktion"), 1);
        type_into(QStringLiteral("txtSchaltAdr"), -1, QStringLiteral("40"));
        QVERIFY(!apply_enabled()); // no state chosen
        click(QStringLiteral("optSchaltRG"), 3);
        QVERIFY(apply_enabled());
        click(QStringLiteral("chkSchaltBlink"));
        QCOMPARE(text("Label7", 0), QStringLiteral("Die beiden Blinkgeneratoren gelten für die Ausgänge 17 bis 20."));
        // Blinking needs a generator, so the entry that was complete a moment ago is incomplete
        // until one is ticked.
        QVERIFY(!apply_enabled());
        click(QStringLiteral("chkSchaltBlinkgen"), 1);
        QVERIFY(ctl(QStringLiteral("txtSchaltBlinkrate"), 1)->isEnabled());
        type_into(QStringLiteral("txtSchaltBlinkrate"), 1, QStringLiteral("2,5"));
        QCOMPARE(text("txtSchaltBlinkrate", 1), QStringLiteral("2.5"));
        QVERIFY(apply_enabled());
        click(QStringLiteral("chkSchaltBlinkgen"), 1); // the only generator: blinking goes
        QVERIFY(!ticked("chkSchaltBlink"));
        QCOMPARE(text("Label7", 0), QStringLiteral("Die beiden Blinkgeneratoren werden nicht benutzt."));
        QVERIFY(!ctl(QStringLiteral("chkSchaltBlinkgen"), 0)->isEnabled());
        // Ticking the time limit moves the keyboard into its box and empties it, so the number can
        // be typed at once. Other boxes without a value show "-".
        click(QStringLiteral("chkSchaltzeit"));
        QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("txtZeitBegr")));
        QCOMPARE(text("txtZeitBegr"), QString());
        QTest::keyClicks(ctl(QStringLiteral("txtZeitBegr")), QStringLiteral("-1"));
        QCOMPARE(text("txtZeitBegr"), QStringLiteral("-"));
        type_into(QStringLiteral("txtZeitBegr"), -1, QStringLiteral("2"));
        QVERIFY(apply_enabled());
        // An address box that is emptied goes back to "-", the sign for no value.
        type_into(QStringLiteral("txtSchaltAdr"), -1, QString());
        QCOMPARE(text("txtSchaltAdr"), QStringLiteral("-"));
    }

    // A time a step cut ("13" to "1", above 12.75 s) is a refused number: it stands
    // while the keyboard stays in the output's entry (another box, the state
    // option), and the apply that leaves it takes the time held before, 2.5 s.
    void refused_time_changes_nothing_data()
    {
        // The rows cover both functions and the ways to leave the time box without leaving the
        // entry. A name beginning with "opt" is an option group, of which
        // refused_time_changes_nothing() clicks entry 1.
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("then"); // the control of the entry the user goes to, "Tab" for the key

        QTest::newRow("turnout time, Tab") << 0 << "txtZeit"
                                           << "Tab";
        QTest::newRow("turnout time, state option") << 0 << "txtZeit"
                                                    << "optRG";
        QTest::newRow("turnout time, address box") << 0 << "txtZeit"
                                                   << "txtWeichEin";
        QTest::newRow("time limit, state option") << 1 << "txtZeitBegr"
                                                  << "optSchaltRG";
        QTest::newRow("time limit, check box") << 1 << "txtZeitBegr"
                                               << "chkSchaltBlink";
    }
    void refused_time_changes_nothing()
    {
        QFETCH(int, function);
        QFETCH(QString, box);
        QFETCH(QString, then);
        open_module();
        open_output(4);
        click(QStringLiteral("optFunktion"), function);
        // Both branches complete an entry for output 4 with 2.5 s as the time held, so that the
        // refused 13 has a valid time to give way to.
        if (function == 0) {
            retype_box(ctl<QLineEdit>(QStringLiteral("txtWeichEin")), QStringLiteral("12"));
            click(QStringLiteral("optRG"), 0);
            retype_box(ctl<QLineEdit>(QStringLiteral("txtZeit")), QStringLiteral("2.5"));
            retype_box(ctl<QLineEdit>(QStringLiteral("txtWeichAus")), QStringLiteral("8"));
        } else {
            retype_box(ctl<QLineEdit>(QStringLiteral("txtSchaltAdr")), QStringLiteral("40"));
            click(QStringLiteral("optSchaltRG"), 1);
            click(QStringLiteral("chkSchaltzeit")); // puts the keyboard into the time limit
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2.5"));
            // Leaving the box makes 2.5 the time held before the refused number is typed.
            click_box(ctl<QLineEdit>(QStringLiteral("txtSchaltAdr")));
        }
        QVERIFY(apply_enabled());
        auto *time = ctl<QLineEdit>(box);
        click_box(time); // the click selects the whole time
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("13"));
        QCOMPARE(time->text(), QStringLiteral("1"));
        // "Tab" is no control's name, so it is handled before the lookup. Options and check boxes
        // are not line edits; the typed lookup gives null for them, and they are clicked.
        if (then == QLatin1String("Tab"))
            tab_on();
        else if (auto *other = ctl<QLineEdit>(then))
            click_box(other);
        else
            click(then, then.startsWith(QLatin1String("opt")) ? 1 : -1);
        QVERIFY(QApplication::focusWidget() != time);
        QCOMPARE(time->text(), QStringLiteral("1")); // still in the entry
        // A tick for blinking without a generator would keep the apply button off, so the second
        // click restores the complete entry.
        if (then == QLatin1String("chkSchaltBlink"))
            click(then); // blinking off again
        QVERIFY(apply_enabled());
        QTest::mouseClick(ctl(QStringLiteral("cmdUebernehmen")), Qt::LeftButton);
        QCOMPARE(current_form_tag, QStringLiteral("74310"));
        // Output 4 has its time in LNCV 64: 2.5 s is 500 units of 5 ms. The 1 left standing in the
        // box would have given 200.
        QCOMPARE(lncv_values[64], 500);
        QCOMPARE(text("lblZeit", 3), QStringLiteral("2,5"));
    }

    // Makes the same entry twice. No returns to the overview with the table untouched, so the
    // second pass starts from the same values and its results come from Yes alone.
    void apply_yes_no()
    {
        open_module();
        const LncvTable before = lncv_values;
        enter_turnout();
        QVERIFY(apply_enabled());
        answer(ui::No);
        QTest::mouseClick(ctl(QStringLiteral("cmdUebernehmen")), Qt::LeftButton);
        QCOMPARE(current_form_tag, QStringLiteral("74310"));
        QVERIFY(lncv_values == before);

        enter_turnout();
        answer(ui::Yes);
        ui::clear_shown();
        QTest::mouseClick(ctl(QStringLiteral("cmdUebernehmen")), Qt::LeftButton);
        QCOMPARE(messages(), QStringList{QStringLiteral("Wollen Sie wirklich die Daten dieses \r\nAusgangs bzw. der "
                                                        "Ausgangsgruppe\r\nverändern oder löschen?")});
        QCOMPARE(current_form_tag, QStringLiteral("74310"));
        QCOMPARE(lncv_values[26], 121);
        QCOMPARE(lncv_values[46], 120);
        QCOMPARE(lncv_values[66], 300);
        // The partner, output 7, gets the same address with the two values exchanged: it is "rot"
        // where output 6 is "grün". Both carry the same time.
        QCOMPARE(lncv_values[27], 120);
        QCOMPARE(lncv_values[47], 121);
        QCOMPARE(lncv_values[67], 300);
        QCOMPARE(lncv_values[30], 0); // output 6's old 2-aspect partner was freed
        QCOMPARE(text("lblAnzeige", 5), QStringLiteral("Weiche/ Magnetartikel: grün"));
        QVERIFY(values_modified);
    }

    // Back, delete answered with No, and delete answered with Yes run on the same output. The
    // first two must leave the table as it was, or the third would start from other values.
    void delete_and_back()
    {
        open_module();
        const LncvTable before = lncv_values;
        open_output(5);
        // A changed address gives the back button something to drop; without an edit the
        // comparison below would prove nothing.
        type_into(QStringLiteral("txtWeichEin"), -1, QStringLiteral("99"));
        QTest::mouseClick(ctl(QStringLiteral("cmdAbbrechen")), Qt::LeftButton);
        QVERIFY(lncv_values == before);

        open_output(5);
        answer(ui::No);
        QTest::mouseClick(ctl(QStringLiteral("cmdLoeschen")), Qt::LeftButton);
        QCOMPARE(current_form_tag, QStringLiteral("74310"));
        QVERIFY(lncv_values == before);

        open_output(5);
        answer(ui::Yes);
        QTest::mouseClick(ctl(QStringLiteral("cmdLoeschen")), Qt::LeftButton);
        QCOMPARE(current_form_tag, QStringLiteral("74310"));
        // Deleting output 5 clears its partner 9 too, although only 5 was opened. The signal on
        // output 1 keeps its values, as the last check shows.
        for (int n : {25, 45, 65, 29, 49, 69})
            QCOMPARE(lncv_values[n], 0);
        QCOMPARE(text("lblAnzeige", 4), QStringLiteral("-"));
        QCOMPARE(text("lblAnzeige", 8), QStringLiteral("-"));
        // output_table is indexed by the output's number, unlike the rows: index 5 is output 5,
        // shown in row 4.
        QCOMPARE(output_table[5].Beschreibung, QStringLiteral("nicht belegt"));
        QCOMPARE(lncv_values[21], 100);
    }

    // The stored value is the time divided by 0.032, and halves go to the even neighbour: 0,016 is
    // 0.5 and gives 0, 0,048 is 1.5 and gives 2, 0,08 is 2.5 and gives 2, and 2 s is 62.5 and
    // gives 62. Plain rounding up would fail three of these rows.
    void fade_dialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("0,016") << "0,016" << 0;
        QTest::newRow("0,032") << "0,032" << 1;
        QTest::newRow("0,048") << "0,048" << 2;
        QTest::newRow("0,08") << "0,08" << 2;
        QTest::newRow("0,5") << "0,5" << 16;
        QTest::newRow("2") << "2" << 62;
        QTest::newRow("8,16") << "8,16" << 255;
        QTest::newRow("8,2 refused") << "8,2" << kNoValue;
        QTest::newRow("1.2.3 stores nothing") << "1.2.3" << kNoValue;
    }

    void fade_dialog()
    {
        QFETCH(QString, typed);
        // The value is cleared first, so kNoValue afterwards means that the dialog stored nothing.
        lncv_values[10] = kNoValue;
        FadeTimeDialog d;
        d.show();
        QCOMPARE(d.field()->text(), QStringLiteral("-"));
        QVERIFY(!d.ok_button()->isEnabled());
        d.field()->setFocus();
        d.field()->selectAll();
        QTest::keyClicks(d.field(), typed);
        QCOMPARE(d.field()->text(), QString(typed).replace(u',', u'.'));
        // Called directly, not through the button: "8,2" has to be refused by this function as
        // well, even though the button is off for it.
        d.ok_clicked();
        QTEST(int(lncv_values[10]), "stored");
        // The dialog closes as accepted exactly when it stored a value; a refused time leaves it
        // open.
        QCOMPARE(d.result() == QDialog::Accepted, lncv_values[10] != kNoValue);
    }

    // The click on OK leaves the box: the time typed is what OK takes, not the one
    // LNCV 10 held.
    void fade_dialog_box_left_for_ok()
    {
        // 16 differs from the 62 expected for 2 s, so taking the old value in place of the typed
        // one shows up.
        lncv_values[10] = 16;
        FadeTimeDialog d;
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        retype_box(d.field(), QStringLiteral("2"));
        QTest::mouseClick(d.ok_button(), Qt::LeftButton);
        QCOMPARE(lncv_values[10], 62);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    // A time the dialog refuses (above 8,16 s: OK stays off; no number at OK:
    // the dialog stays open) changes nothing, whatever the user does next.
    void fade_dialog_refused_changes_nothing_data()
    {
        // "1.2.3" is the row that gets as far as OK: the button is on, and the text is refused
        // only when it is pressed. For the other two the click falls on a disabled button.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok_enabled");
        QTest::newRow("9 s") << "9" << false;
        QTest::newRow("minus") << "-" << false;
        QTest::newRow("1.2.3") << "1.2.3" << true;
    }
    void fade_dialog_refused_changes_nothing()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok_enabled);
        lncv_values[10] = 16;
        FadeTimeDialog d;
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        retype_box(d.field(), typed);
        QCOMPARE(d.ok_button()->isEnabled(), ok_enabled);
        QTest::mouseClick(d.ok_button(), Qt::LeftButton);
        QCOMPARE(lncv_values[10], 16);
        // The dialog has to stay open with 16 stored, and the cancel after it must not store the
        // refused text on the way out.
        QVERIFY(d.isVisible());
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        QCOMPARE(lncv_values[10], 16);
    }

    void fade_dialog_open_and_cancel()
    {
        // Pressing OK without an edit has to read its own "0,512", comma included, back as 16. The
        // braces end this dialog before the second one is built on an empty value.
        lncv_values[10] = 16;
        {
            FadeTimeDialog d;
            QCOMPARE(d.field()->text(), QStringLiteral("0,512"));
            QVERIFY(d.ok_button()->isEnabled());
            d.ok_clicked();
            QCOMPARE(lncv_values[10], 16);
        }
        lncv_values[10] = kNoValue;
        FadeTimeDialog d;
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        QCOMPARE(lncv_values[10], kNoValue);
    }

    // Follows the values the whole way: read from the simulated module, edited, written back,
    // saved to a file and loaded again. The programming session has to be started before the first
    // read, and the module's values are checked before the editor is closed.
    void read_edit_write_save()
    {
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        QMap<int, int> module;
        for (auto [n, v] : kModule)
            module[n] = v;
        // LNCV 0 holds the module's address, the same 5 that the session below is started with.
        module[0] = 5;
        const int m = link.sim.add_module(7431, 5, module);
        QVERIFY(open_article(QStringLiteral("74310")));
        set_module_address_text(QStringLiteral("5"));
        lncv_count = 80;
        LncvCallResult r = 1;
        int address = 5;
        start_module_programming(7431, address, r);
        QCOMPARE(r, kLncvDone);
        programming_on = true;
        for (int n = 0; n <= lncv_count; ++n) {
            int32_t v = kNoValue;
            read_lncv(7431, n, v, r);
            QCOMPARE(r, kLncvDone);
            // Both tables get the same value, so afterwards they differ only where the editor
            // changed something, which is what the write goes by.
            lncv_values[n] = lncv_values_read[n] = v;
        }
        reset_output_table_hook();
        fill_current_editor();
        QCOMPARE(text("lblAnzeige", 0), QStringLiteral("Lichthauptsignal mit 3 Begriffen: LED rot"));

        enter_turnout();
        QTest::mouseClick(ctl(QStringLiteral("cmdUebernehmen")), Qt::LeftButton);
        write_changed_lncvs(r);
        QCOMPARE(r, kLncvDone);
        // The first six are the two turnout outputs just entered. The last two were not edited and
        // have to come through the write with their old values.
        const int expected[][2] = {{26, 121}, {46, 120}, {66, 300}, {27, 120},
                                   {47, 121}, {67, 300}, {16, 3},   {21, 100}};
        for (auto [n, v] : expected)
            QCOMPARE(link.sim.value(m, n), v);

        const QString path = env_.dir() + QStringLiteral("/m74310.lcv");
        QVERIFY(write_lncv_file(lncv_values, path, QStringLiteral("Test")));
        // The copy is taken before closing, since the load afterwards fills lncv_values anew.
        const LncvTable saved = lncv_values;
        close_all();
        QVERIFY(open_article(QStringLiteral("74310")));
        lncv_count = 80;
        // The first function answers message boxes, the second gives the file dialog the path
        // saved above.
        ui::set_responder({[](const ui::Shown &) { return int(ui::Ok); }, [path](const ui::Shown &) { return path; }});
        int mode = 0;
        read_lncv_file(mode);
        fill_current_editor();
        // Starts at 1, so the module's address in LNCV 0 is not part of the comparison.
        for (int n = 1; n <= 80; ++n)
            QCOMPARE(lncv_values[n], saved[n]);
        QCOMPARE(text("lblAnzeige", 5), QStringLiteral("Weiche/ Magnetartikel: grün"));
        QCOMPARE(text("lblAnzeige", 6), QStringLiteral("Weiche/ Magnetartikel: rot"));
    }

    // Opening an output and going back, with the editor built once.
    void timing()
    {
        // The first opening builds the editor and is left out of the measurement.
        open_module();
        open_output(1);
        QTest::mouseClick(ctl(QStringLiteral("cmdAbbrechen")), Qt::LeftButton);
        QElapsedTimer clock;
        qint64 open_ms = 0, back_ms = 0;
        // One output of each kind: a signal lamp, a turnout and a switched output. The slowest of
        // the three is kept for each direction.
        for (int n : {2, 5, 17}) {
            clock.start();
            open_output(n);
            open_ms = std::max(open_ms, clock.elapsed());
            clock.start();
            QTest::mouseClick(ctl(QStringLiteral("cmdAbbrechen")), Qt::LeftButton);
            back_ms = std::max(back_ms, clock.elapsed());
        }
        // The times are only reported; no limit is checked, so a slow machine does not fail the
        // test.
        qInfo("open %lld ms, back %lld ms", open_ms, back_ms);
    }
};

QTEST_MAIN(TestLightSignalEditor)
#include "tst_lightsignal_editor.moc"
