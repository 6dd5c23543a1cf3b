// The servo decoder's editor and its position table driven through their widgets, and
// the module reset against a simulated module over a pseudo-terminal.
#include "display_servo_fixture.h"

#include "editors/framework/editor_framework.h"
#include "editors/modules/servo/servo_editor.h"
#include "support/sim_link.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>

using namespace modtest;
using namespace dstest;

namespace
{

// A box that cannot be found counts as not ticked, so a wrong name or index shows up as a wrong
// sum in ticks and not as a crash.
bool ticked(const char *name, int index)
{
    auto *c = ctl<QCheckBox>(QString::fromLatin1(name), index);
    return c && c->isChecked();
}

// The ticked boxes of a group, as one number.
int ticks(const char *name, int count)
{
    // Box i counts 1 << i, so 129 means boxes 0 and 7. The sum can be compared directly with the
    // LNCV behind the group.
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += ticked(name, i) ? 1 << i : 0;
    return sum;
}

// Searches the position table's own window, not the editor page that ctl serves. The result is
// null while no table is open, so a test has to open one before it uses the pointer. Controls
// without an index leave it at -1.
template <class T = QWidget> T *table_control(const QString &name, int index = -1)
{
    ServoTableWindow *w = servo_table_window();
    return w ? w->findChild<T *>(fb::control_name(name, index)) : nullptr;
}

// A bar holds its table entry negated: an entry of 400 stands at -400. The index counts within the
// half of the table being shown, not from the start of the whole table.
QScrollBar *bar(int i)
{
    return table_control<QScrollBar>(QStringLiteral("fsbTabelle"), i);
}

// Brings up the editor with a loaded fixture. The copy into lncv_values_read lets a test prove
// that nothing was stored, by comparing the two tables. Clearing the shown messages comes last, so
// that messages() afterwards holds only what the test itself caused.
void open_servo(const char *fixture_name = "servo_7540.lcv")
{
    QVERIFY(open_article(QStringLiteral("75400")));
    lncv_count = 2047;
    load_file(fixture(fixture_name));
    lncv_values_read = lncv_values;
    ui::clear_shown();
}

} // namespace

// Drives the editor as a user would, by keys and clicks, and compares three things: the text in
// the widgets, the numbers in the global lncv_values and the messages recorded by ui. Most tests
// begin with open_servo; moduleReset opens the editor without a fixture, because it works on a
// simulated module. Editor and table window write to the same lncv_values, so several checks look
// at the neighbouring LNCVs too. Message boxes are answered by a responder, which has to be set
// before the click that raises the question.
class TestServoEditor : public QObject
{
    Q_OBJECT
    TestEnv env_;

private slots:
    void initTestCase() { show_main_window(); }
    // Qt Test calls init and cleanup around each data row as well, so the rows of plusMinus and
    // moduleReset do not build on one another.
    void init() { start_test(); }
    void cleanup() { end_test(); }

    void fill()
    {
        open_servo();
        QCOMPARE(current_form_tag, QStringLiteral("75400"));
        QCOMPARE(active_editor_page()->windowTitle(), QStringLiteral("75400"));
        QCOMPARE(help_context_id(active_editor_page()), 7540);
        QVERIFY(ctl("Command1")->hasFocus());
        // The number after the underscore is the box's index, and in the editing tests it is also
        // the LNCV that the box writes. The dashes and some of the zeros stand for stored values
        // outside the box's range.
        const std::pair<QString, QString> shown[] = {
            {"txtAdr1_1", "10"},    {"txtpos1_2", "100"},    {"txtpos2_3", "355"},      {"txtAdr1_4", "0"},
            {"txtAdr2_13", "2048"}, {"txtpos1_5", "-"},      {"txtUmlauf_25", "50"},    {"txtUmlauf_26", "0"},
            {"txtRueck_31", "-"},   {"txtRueck_32", "4096"}, {"txtMagnetAus_35", "12"}, {"txtMagzeit_40", "0"},
            {"txtKonst_42", "-"},   {"txtZeit_59", "1"},     {"txtZeit_60", "0"},       {"txtVerz_61", "0"},
            {"txtVerz_62", "255"},  {"txtSoft_256", "2"},    {"txtSoft_259", "2026"}};
        for (const auto &[name, text] : shown)
            QCOMPARE(text_of(name), text);
        QCOMPARE(ticks("chkHerz", 8), 129);
        QCOMPARE(ticks("chkToogle", 8), 2);
        QCOMPARE(ticks("chkMagnet", 6), 5);
        QCOMPARE(ticks("chkPower", 4), 1);
        // Each servo has options numbered from a base and a table button carrying that base.
        // Option 962 is base 960 plus 2. The button is enabled for choices 1 and 2 and disabled
        // for choice 0.
        QVERIFY(chosen("optTabelle", 470) && !enabled("cmdTabelle", 470));
        QVERIFY(chosen("optTabelle", 962) && enabled("cmdTabelle", 960));
        QVERIFY(chosen("optTabelle", 1471) && enabled("cmdTabelle", 1470));
        // Filling the boxes must not count as editing: the values are still those of the file,
        // even where a box shows a placeholder.
        QVERIFY(lncv_values == lncv_values_read);

        // Tabbing through boxes whose values lie outside their ranges stores nothing.
        for (auto [name, index] : {std::pair{"txtVerz", 61}, {"txtpos1", 5}, {"txtRueck", 31}, {"txtAdr1", 4}}) {
            const QString before = text_of(QString::fromLatin1(name), index);
            QWidget *box = ctl(QString::fromLatin1(name), index);
            // The servo's tab in front, as the user must have it to reach the box.
            for (QWidget *w = box; w; w = w->parentWidget())
                if (auto *pages = qobject_cast<QStackedWidget *>(w->parentWidget()))
                    pages->setCurrentWidget(w);
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box, Qt::Key_Tab);
            QCOMPARE(text_of(QString::fromLatin1(name), index), before);
        }
        QVERIFY(lncv_values == lncv_values_read);

        // Groups holding no value or more than they can: every box cleared, the power group too.
        lncv_values[29] = 256;
        lncv_values[46] = kNoValue;
        // The options of a servo stand for 0, 1 and 2. A 3 fits none of them, so the fill falls
        // back to the first option and disables the table button.
        lncv_values[48] = 3;
        fill_current_editor();
        QCOMPARE(ticks("chkHerz", 8), 0);
        QCOMPARE(ticks("chkPower", 4), 0);
        QVERIFY(chosen("optTabelle", 960) && !enabled("cmdTabelle", 960));
    }

    void editing()
    {
        open_servo();
        // Key by key the address is stored; 2049, which it cannot take, and the 2048
        // its leaving clamps to are refused: LNCV 1 holds the 10 it held before.
        type_into("txtAdr1", 1, "");
        QTest::keyClicks(ctl("txtAdr1", 1), "204");
        QCOMPARE(lncv_values[1], 204);
        QVERIFY(values_modified);
        QTest::keyClicks(ctl("txtAdr1", 1), "9");
        QCOMPARE(lncv_values[1], 10);
        QTest::keyClick(ctl("txtAdr1", 1), Qt::Key_Tab);
        QCOMPARE(text_of("txtAdr1", 1), QStringLiteral("10"));
        QCOMPARE(lncv_values[1], 10);

        type_into("txtUmlauf", 25, "");
        // 25 is stored while typing. The 6 makes it 256, which is refused: the box turns to a dash
        // and the LNCV returns to the 50 it had before the entry, which the box shows again once
        // it is left.
        QTest::keyClicks(ctl("txtUmlauf", 25), "25");
        QCOMPARE(lncv_values[25], 25);
        QTest::keyClicks(ctl("txtUmlauf", 25), "6");
        QCOMPARE(text_of("txtUmlauf", 25), QStringLiteral("-"));
        QCOMPARE(lncv_values[25], 50);
        QTest::keyClick(ctl("txtUmlauf", 25), Qt::Key_Tab);
        QCOMPARE(text_of("txtUmlauf", 25), QStringLiteral("50"));

        // A typed 0 is not refused like a number that is too large: it stores kNoValue, and the
        // box shows a dash after it is left. The 456 typed next is one above the limit, so LNCV 3
        // keeps its 355.
        type_into("txtpos1", 2, "0");
        QCOMPARE(lncv_values[2], kNoValue);
        QTest::keyClick(ctl("txtpos1", 2), Qt::Key_Tab);
        QCOMPARE(text_of("txtpos1", 2), QStringLiteral("-"));
        type_into("txtpos2", 3, "456");
        QCOMPARE(lncv_values[3], 355);
        QTest::keyClick(ctl("txtpos2", 3), Qt::Key_Tab);
        QCOMPARE(text_of("txtpos2", 3), QStringLiteral("355"));
        QCOMPARE(lncv_values[3], 355);
        type_into("txtVerz", 61, "0");
        QCOMPARE(lncv_values[61], kNoValue);
        type_into("txtVerz", 61, "12");
        QCOMPARE(lncv_values[61], 12);

        // Clicking box 1 adds its bit to the 129 already stored: 129 + 2 = 131. Box 3 of the power
        // group likewise turns 1 into 1 + 8 = 9.
        click("chkHerz", 1);
        QCOMPARE(lncv_values[29], 131);
        click("chkPower", 3);
        QCOMPARE(lncv_values[46], 9);
        click("optTabelle", 961);
        QCOMPARE(lncv_values[48], 1);
        QVERIFY(enabled("cmdTabelle", 960));
        click("optTabelle", 960);
        QCOMPARE(lncv_values[48], 0);
        QVERIFY(!enabled("cmdTabelle", 960));
        // Refused entries in these boxes are corrected silently.
        QVERIFY(messages().isEmpty());
    }

    void plusMinus_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("hint"); // 0 none
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("stored");
        QTest::newRow("plus on empty") << ""
                                       << "btnPlus1" << 1369 << "1" << 1;
        // Minus does nothing on an empty box, so LNCV 2 keeps the 100 that the fixture put there.
        QTest::newRow("minus on empty") << ""
                                        << "btnMinus1" << 0 << "" << 100;
        // The box ends at 0 while the LNCV gets kNoValue, the same meaning a typed 0 has in
        // editing.
        QTest::newRow("minus at 1") << "1"
                                    << "btnMinus1" << 1367 << "0" << kNoValue;
        // The hint depends on where the step starts: minus from 99 shows it, minus from 100 does
        // not, although that step also ends below 100.
        QTest::newRow("minus at 99") << "99"
                                     << "btnMinus1" << 1367 << "98" << 98;
        QTest::newRow("minus at 100") << "100"
                                      << "btnMinus1" << 0 << "99" << 99;
        QTest::newRow("plus at 454") << "454"
                                     << "btnPlus1" << 1370 << "455" << 455;
        // At the upper limit the button changes nothing, and the hint is not repeated. It belongs
        // to the step from 454 to 455.
        QTest::newRow("plus at 455") << "455"
                                     << "btnPlus1" << 0 << "455" << 455;
    }
    void plusMinus()
    {
        QFETCH(QString, start);
        QFETCH(QString, button);
        QFETCH(int, hint);
        QFETCH(QString, end);
        QFETCH(int, stored);
        open_servo();
        auto *box = ctl<QLineEdit>("txtpos1", 2);
        box->setText(start);
        // Keeps the LNCV in line with the text set by hand. For an empty start it stays at the
        // fixture's 100, which the "minus on empty" row expects to find again.
        if (!start.isEmpty())
            lncv_values[2] = start.toInt();
        QTest::mouseClick(ctl(button, 2), Qt::LeftButton);
        QCOMPARE(box->text(), end);
        QCOMPARE(lncv_values[2], stored);
        if (!hint) {
            QVERIFY(ui::shown().isEmpty());
            return;
        }
        // The second half of a hint lies four text numbers after the first: 1367 goes with 1371
        // and 1370 with 1374.
        QCOMPARE(messages(), QStringList{get_text(hint) + QStringLiteral("\r\n") + get_text(hint + 4)});
        // Only the bits under 0x70, where ui::Information lies, are compared; the other style
        // flags are left open here.
        QCOMPARE(ui::shown().first().style & 0x70, int(ui::Information));
    }

    void positionTable()
    {
        open_servo();
        QTest::mouseClick(ctl("cmdTabelle", 1470), Qt::LeftButton);
        QVERIFY(servo_table_window());
        // Button 1470 opens servo 3, whose entries start at LNCV 1536. Bar 10 therefore stands for
        // LNCV 1546, and its position of -30 means a stored 30.
        QCOMPARE(servo_table_base, 1536);
        QCOMPARE(servo_table_servo, 3);
        QCOMPARE(table_control<QGroupBox>("frame1")->title(), get_text(7907) + QStringLiteral("3"));
        QCOMPARE(bar(10)->value(), -30);
        QCOMPARE(table_control<QLabel>("lblZeit")->text(), get_text(7913));

        // Another servo's table button switches the open window to that servo.
        QTest::mouseClick(ctl("cmdTabelle", 960), Qt::LeftButton);
        QCOMPARE(servo_table_servo, 2);
        QCOMPARE(table_control<QGroupBox>("frame1")->title(), get_text(7907) + QStringLiteral("2"));
        QTest::mouseClick(ctl("cmdTabelle", 1470), Qt::LeftButton);
        QCOMPARE(servo_table_base, 1536);

        // A read while the table is open refills only the table.
        lncv_values[1536 + 10] = 456;
        lncv_values[1536 + 11] = 400;
        lncv_values[1] = 77;
        fill_current_editor();
        // 456 is one above the highest position, so the bar rests at 0, but the LNCV keeps its
        // 456: showing a value must not change it.
        QCOMPARE(bar(10)->value(), 0);
        QCOMPARE(bar(11)->value(), -400);
        // LNCV 1 already holds 77 while the box behind the table still shows 10. It catches up
        // only with the fill after the table has closed.
        QCOMPARE(text_of("txtAdr1", 1), QStringLiteral("10"));
        QCOMPARE(lncv_values[1536 + 10], 456);

        // Help off, second half, bar 5: a drag stores at its release only.
        QTest::mouseClick(table_control("optHilfe", 1), Qt::LeftButton, {}, QPoint(6, 6));
        QTest::mouseClick(table_control("optBereich", 1), Qt::LeftButton);
        QCOMPARE(servo_table_range, 128);
        // In the second half bar 5 stands for LNCV 1536 + 128 + 5 = 1669. Until the release it
        // keeps the 133 * 3 = 399 from the fixture; afterwards it holds 300 for the position -300.
        QScrollBar *b5 = bar(5);
        b5->setSliderDown(true);
        b5->setSliderPosition(-300);
        QCOMPARE(lncv_values[1669], (128 + 5) * 3 % 456);
        b5->setSliderDown(false);
        QCOMPARE(lncv_values[1669], 300);
        QCOMPARE(table_control<QLabel>("lblIndex")->text(), QStringLiteral("1669"));
        QCOMPARE(table_control<QLabel>("lblTab")->text(), QStringLiteral("300"));
        QVERIFY(values_modified);
        // Help on: a step of bar 8 ramps from bar 5.
        QTest::mouseClick(table_control("optHilfe", 0), Qt::LeftButton, {}, QPoint(6, 6));
        // From 300 at bar 5 to 200 at bar 8 are three steps of 33.3, rounded to 33. That gives
        // 267, 234 and 201, so bar 8 ends at 201 and not at the requested 200.
        bar(8)->setValue(-200);
        // The rounded ramp overwrites the moved bar with its last value.
        QCOMPARE(lncv_values[1670], 267);
        QCOMPARE(lncv_values[1671], 234);
        QCOMPARE(lncv_values[1672], 201);
        QCOMPARE(bar(6)->value(), -267);
        QCOMPARE(bar(8)->value(), -201);
        QVERIFY(env_.log_text().contains(get_text(7911) + QStringLiteral("8 - 201 - 3")));
        // A step of the anchor bar itself writes only its own entry.
        bar(8)->triggerAction(QAbstractSlider::SliderSingleStepSub);
        // One step down moves the bar from -201 to -202, which raises the stored value because of
        // the reversed sign.
        QCOMPARE(lncv_values[1672], 202);
        QCOMPARE(lncv_values[1671], 234);

        // The time step of servo 3 in LNCV 53.
        auto *zeit = table_control<QLineEdit>("txtZeit");
        zeit->setFocus();
        // The selection makes the typed keys replace the old text instead of adding to it.
        zeit->selectAll();
        QTest::keyClicks(zeit, "255");
        QCOMPARE(lncv_values[53], 255);
        // The label works out the stored step: 255 * 0.012 = 3.06, written with a comma.
        QCOMPARE(table_control<QLabel>("lblZeit")->text(), get_text(7916) + QStringLiteral("3,06"));
        zeit->selectAll();
        QTest::keyClicks(zeit, "x");
        QCOMPARE(lncv_values[53], kNoValue);
        QCOMPARE(zeit->text(), QStringLiteral("-"));
        QCOMPARE(table_control<QLabel>("lblZeit")->text(), get_text(7917));

        // Reset: No keeps everything; Yes clears this servo's table in lncv_values only.
        ui::set_responder({[](const ui::Shown &) { return int(ui::No); }, {}});
        QTest::mouseClick(table_control("btnLoeschen"), Qt::LeftButton);
        QCOMPARE(lncv_values[1672], 202);
        ui::set_responder({[](const ui::Shown &) { return int(ui::Yes); }, {}});
        QTest::mouseClick(table_control("btnLoeschen"), Qt::LeftButton);
        QCOMPARE(messages().last(), get_text(7905) + QStringLiteral("\r\n\r\n") + get_text(7906));
        // The second button is the default, so pressing Enter by habit answers No and keeps the
        // table.
        QCOMPARE(ui::shown().last().style, int(ui::YesNo | ui::Information | ui::DefaultButton2));
        // The first, an inner and the last of the table's 256 entries are all 0 now, while the
        // LNCVs just outside, 1535 and 1792, are untouched.
        for (int n : {1536, 1672, 1791})
            QCOMPARE(lncv_values[n], 0);
        QCOMPARE(lncv_values[1535], kNoValue);
        QCOMPARE(lncv_values[1792], kNoValue);
        QCOMPARE(lncv_values[1], 77);
        QCOMPARE(bar(8)->value(), 0);
        QVERIFY(active_editor_page());
        QVERIFY(env_.log_text().contains(get_text(7918)));

        // OK closes the table; the fills go to the editor again.
        QTest::mouseClick(table_control("btnOK"), Qt::LeftButton);
        // A deferred delete waits for the event loop, which does not run between these lines.
        // Sending the posted events forces it, so that the checks below see the window gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!servo_table_window());
        QCOMPARE(servo_table_base, 0);
        QVERIFY(env_.log_text().contains(QStringLiteral(": 75400 Tabellenfenster geschlossen")));
        fill_current_editor();
        QCOMPARE(text_of("txtAdr1", 1), QStringLiteral("77"));
    }

    // The table never outlives the editor: it would write into another module's LNCVs.
    void tableClosesWithTheEditor()
    {
        open_servo();
        QTest::mouseClick(ctl("cmdTabelle", 960), Qt::LeftButton);
        // QPointer becomes null when the window is destroyed, so the check at the end proves its
        // destruction and not merely that it was hidden.
        QPointer<ServoTableWindow> table = servo_table_window();
        QVERIFY(table);
        QCOMPARE(servo_table_base, 1280);
        ui::set_responder({[](const ui::Shown &) { return int(ui::No); }, {}});
        QVERIFY(close_editor_form(active_editor_page()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!table);
        QCOMPARE(servo_table_base, 0);
    }

    void moduleReset_data()
    {
        // The number picks the fault that the test sets up after programming has started. Qt Test
        // runs this function before init, so get_text has to work by then.
        QTest::addColumn<int>("fault"); // 0 answers, 1 port gone, 2 silent, 3 rejects
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("logged");
        QTest::newRow("answering") << 0 << QString() << QString();
        QTest::newRow("port gone") << 1 << get_text(1362) + "1!\r\n" + get_text(1363)
                                   << "; form reset cmdClear -->Comport error: 1";
        QTest::newRow("silent") << 2 << get_text(1364) + "2 !\r\n" + get_text(1365) + "3" + get_text(1366)
                                << ": form reset cmdClear -->modul error: not connected 2";
        QTest::newRow("rejecting") << 3 << get_text(1364) + "3 !"
                                   << ": form reset cmdClear -->modul error: rejected 3";
    }
    void moduleReset()
    {
        QFETCH(int, fault);
        QFETCH(QString, message);
        QFETCH(QString, logged);
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        link_timings.tries = 2;
        const int m = link.sim.add_module(7540, 3, {{1, 10}});
        QVERIFY(open_article(QStringLiteral("75400")));
        set_module_address_text(QStringLiteral("3"));
        // Programming off: nothing is asked or sent.
        QTest::mouseClick(ctl("Command1"), Qt::LeftButton);
        QVERIFY(ui::shown().isEmpty());
        // Starts programming directly at the module, without going through the main window. That
        // is why the test sets programming_on itself once the call has succeeded.
        int address = 3;
        LncvCallResult r = 1;
        start_module_programming(7540, address, r);
        QCOMPARE(r, kLncvDone);
        programming_on = true;
        // Answered No: nothing is sent.
        ui::set_responder({[](const ui::Shown &) { return int(ui::No); }, {}});
        // Starting to program has already caused requests. They are cleared so that a count of 0
        // proves that No sent nothing.
        link.sim.clear_log();
        QTest::mouseClick(ctl("Command1"), Qt::LeftButton);
        QCOMPARE(link.sim.requests(), 0);
        QVERIFY(active_editor_page());

        // The fault is set only now, because the start of programming above needs a module that
        // answers.
        if (fault == 1)
            link.sim.hang_up();
        if (fault == 2) {
            link.sim.options().silent = true;
            // A silent module makes each attempt run out its waiting time, so the waits are
            // shortened to keep the test quick.
            SimLink::short_waits();
        }
        if (fault == 3)
            link.sim.reject(m, 105);
        // Answers Yes to the question and Ok to the plain error messages that may follow it.
        ui::set_responder({[](const ui::Shown &s) { return int(s.style & ui::YesNo ? ui::Yes : ui::Ok); }, {}});
        ui::clear_shown();
        QTest::mouseClick(ctl("Command1"), Qt::LeftButton);
        const QStringList shown = messages();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.first(), get_text(1361));
        QCOMPARE(ui::shown().first().style, int(ui::YesNo | ui::Information | ui::DefaultButton2));
        // The reset writes 17 to LNCV 105 of the module. With a fault nothing arrives, and the
        // simulated LNCV stays at 0.
        QCOMPARE(link.sim.value(m, 105), fault == 0 ? 17 : 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The editor closes and programming ends after a failed reset just as after a successful
        // one. The table's own reset in positionTable leaves the editor open.
        QVERIFY(!active_editor_page());
        QVERIFY(!programming_on);
        if (fault == 0) {
            QCOMPARE(shown.size(), 1);
            return;
        }
        // With the port gone, closing then also reports that programming could not be ended.
        QCOMPARE(shown.size(), fault == 1 ? 3 : 2);
        QCOMPARE(shown.at(1), message);
        QCOMPARE(ui::shown().at(1).style & 0x70, int(ui::Exclamation));
        if (fault == 1)
            QVERIFY2(shown.last().startsWith(get_text(8010)), qPrintable(shown.last()));
        // On a failure the end of the log is printed, where the message of the reset should stand.
        QVERIFY2(env_.log_text().contains(logged), qPrintable(env_.log_text().right(300)));
    }
};

// These tests create widgets and need a full QApplication, so the main without a GUI would not do.
QTEST_MAIN(TestServoEditor)
#include "tst_servo_editor.moc"
