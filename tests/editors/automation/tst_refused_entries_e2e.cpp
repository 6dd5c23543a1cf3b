// A number a box refuses changes nothing: its LNCV holds again what it held
// before the number was typed, not what the first keys stored on the way. The
// box shows that before the values leave the window, whatever takes them out: a
// file saved from the menu, the save question of the close box or of "Sprache",
// a write from the toolbar. A valid number in a box not yet left goes out with them. Each module is read
// from the simulator first, as the user does it.
#include "editors/framework/editor_framework.h"
#include "editors/framework/input_helpers.h"
#include "link/lncv_file.h"
#include "linked_program.h"
#include "memory_page_fixture.h"
#include "support/dialog_answers.h"
#include "support/shown_dialogs.h"
#include "texts/texts.h"

#include <QClipboard>
#include <QFile>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>

using namespace linked;
using namespace modetest;

namespace
{

QMap<int, int> fixture_values(const char *name)
{
    const LncvFileContent file =
        parse_lncv_bytes(file_bytes(QStringLiteral(KV_FIXTURES_DIR "/") + QLatin1String(name)));
    QMap<int, int> values;
    for (int n = 0; n < static_cast<int>(file.values.size()); ++n)
        if (file.values[n] != kNoValue)
            values[n] = file.values[n];
    return values;
}

void click_tab(const QString &tabs, int index)
{
    auto *w = ctl<QTabWidget>(tabs);
    QVERIFY2(w, qPrintable(tabs));
    QTest::mouseClick(w->tabBar(), Qt::LeftButton, {}, w->tabBar()->tabRect(index).center());
    QCOMPARE(w->currentIndex(), index);
}

// The box on its page: the steps a user takes to reach it once the module is read.
struct Place {
    int article_code;
    QMap<int, int> module;
    std::function<void()> reach;
    bool read = true; // false: the window as it opens, before any read
};

Place place(const QString &name)
{
    if (name == QLatin1String("74350"))
        return {7435, fixture_values("display_7435.lcv"), [] { click_tab(QStringLiteral("SSTab1"), 3); }};
    if (name == QLatin1String("74340"))
        return {7434, fixture_values("display_7434.lcv"), [] {}};
    if (name == QLatin1String("81410"))
        return {8141, {{2, 4}, {14, 3}, {17, 255}}, [] {}};
    if (name == QLatin1String("81400"))
        return {8140, {{2, 4}, {17, 255}}, [] {}};
    // Speed memory 3 at 200 percent.
    if (name == QLatin1String("81400 block section"))
        return {8140, {{2, 4}, {53, 20000}, {63, 200}, {73, 8}}, [] {
                    editor_kind = 2;
                    QVERIFY(replace_editor_page(QStringLiteral("frm81510_2")));
                    memtest::block::show_memory(13);
                }};
    if (name == QLatin1String("81500"))
        return {8150, {}, [] {
                    click(QStringLiteral("opFunktion"), 0);
                    click(QStringLiteral("opAnzSensor"), 1);
                }};
    if (name == QLatin1String("81500 two sensors"))
        return {8150, {{56, 20000}, {66, 0}, {76, 0}}, [] {
                    editor_kind = 4;
                    QVERIFY(replace_editor_page(QStringLiteral("frmSensor")));
                    memtest::sensor::show_memory(16);
                    click(QStringLiteral("Option6"), 19);
                }};
    if (name == QLatin1String("74310"))
        return {7431, {{10, 15}}, [] {}};
    if (name == QLatin1String("74310 unread"))
        return {7431, {}, [] {}, false};
    if (name == QLatin1String("74310 fade 1,6"))
        return {7431, {{10, 50}}, [] {}};
    // Outputs 6 and 7 a turnout at 300.
    if (name == QLatin1String("74310 output"))
        return {7431, {{26, 121}, {46, 120}, {66, 300}, {27, 120}, {47, 121}, {67, 300}}, [] {
                    click(QStringLiteral("cmdEinstell"), 5);
                }};
    if (name == QLatin1String("73220"))
        return {7322, {{1, 0}, {4, 0}}, [] {}};
    if (name == QLatin1String("72140"))
        return {7214, {{4, 37}}, [] {}};
    if (name == QLatin1String("81510 exit tracks"))
        return {8151, {{13, 100}}, [] { QVERIFY(replace_editor_page(QStringLiteral("frm81510_5"))); }};
    // Block section: memory 13 at 20 in speed steps, on the second generation in percent.
    const bool second = name == QLatin1String("81510 block section");
    if (second || name == QLatin1String("81500 block section"))
        return {second ? 8151 : 8150, {{53, 20000}, {63, 20}, {73, 0}}, [second] {
                    editor_kind = 2;
                    QVERIFY(replace_editor_page(second ? QStringLiteral("frm81510_2") : QStringLiteral("frmBlo2")));
                    memtest::block::show_memory(13);
                    click(QStringLiteral("Option6"), second ? 10 : 9);
                }};
    if (name == QLatin1String("81510 feedback"))
        return {8151, {{131, 5}}, [] { QVERIFY(replace_editor_page(QStringLiteral("frm81510_10"))); }};
    return {0, {}, [name] { QFAIL(qPrintable(QStringLiteral("no place ") + name)); }};
}

} // namespace

class TestRefusedEntriesE2E : public QObject, LinkedProgram
{
    Q_OBJECT

private slots:
    void init()
    {
        memtest::quiet_platform_notes();
        start_active();
    }
    void cleanup() { stop(); }

private:
    // The columns every table of this test starts with: the box and what is typed into it.
    static void box_columns()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("lncv");
        QTest::addColumn<QString>("typed");
    }

    // The row's module read with the toolbar and its box reached as the user does it.
    QPointer<QLineEdit> reached_box(int *sim_module)
    {
        QFETCH(QString, module);
        QFETCH(QString, box);
        QFETCH(int, index);
        const Place at = place(module);
        *sim_module = link_->sim.add_module(at.article_code, 3, at.module);
        if (!Program::pick(module.left(5)))
            return nullptr;
        if (at.read) {
            switch_on_at(QStringLiteral("3"));
            click_main_button("btn3");
            if (values_modified)
                return nullptr;
        }
        at.reach();
        if (QTest::currentTestFailed())
            return nullptr;
        return ctl<QLineEdit>(box, index);
    }

    QString values_path() const { return p_->env->dir() + QStringLiteral("/values.lcv"); }

    // Takes the values out with the mouse: "save as" and "Sprache" from the menu, or
    // the maximised editor's close box, the last button in the menu bar's corner.
    static void take_out_with_mouse(const QString &how)
    {
        if (how == QLatin1String("save as")) {
            pick_menu_item(menu_item(QStringLiteral("mnuDatei_30")));
        } else if (how == QLatin1String("Sprache")) {
            pick_menu_item(menu_item(QStringLiteral("mnuSpeech_20")));
        } else {
            click_editor_close_box();
        }
    }

private slots:
    // A valid number typed into a box that stores it only when left goes out
    // with the values even though the box keeps the keyboard: its leaving step
    // runs first, so the number is stored and counts as a change.
    void typedValueGoesOut_data()
    {
        box_columns();
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("how");
        QTest::newRow("74310 fade time, write") << "74310"
                                                << "txtUeberblend" << -1 << 10 << "0,64" << 20 << "write";
        QTest::newRow("74310 fade time, close box") << "74310"
                                                    << "txtUeberblend" << -1 << 10 << "1,28" << 40 << "close box";
        QTest::newRow("74310 fade time, save as") << "74310"
                                                  << "txtUeberblend" << -1 << 10 << "1,28" << 40 << "save as";
        // Emptied, the link to the entry manager goes only once the box is left.
        QTest::newRow("exit tracks link emptied, write") << "81510 exit tracks"
                                                         << "txtAdrEin" << -1 << 13 << "" << 0 << "write";
        QTest::newRow("exit tracks link emptied, save as") << "81510 exit tracks"
                                                           << "txtAdrEin" << -1 << 13 << "" << 0 << "save as";
    }
    void typedValueGoesOut()
    {
        QFETCH(QString, module);
        QFETCH(int, lncv);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(QString, how);
        int m = -1;
        QPointer<QLineEdit> edit = reached_box(&m);
        QVERIFY(edit);
        QVERIFY(link_->sim.value(m, lncv) != stored);
        retype_box(edit, typed);
        QVERIFY(edit->hasFocus());

        QStringList asked;
        const QString path = values_path();
        const auto answers = qScopeGuard([this] { p_->answer(cmdtest::Script{}); });
        ui::set_responder({[&](const ui::Shown &shown) {
                               asked << shown.text;
                               return int(ui::Yes);
                           },
                           [&](const ui::Shown &) { return path; }});
        if (how == QLatin1String("write")) {
            click_main_button("btn4");
            QCOMPARE(link_->sim.value(m, lncv), stored);
            QVERIFY2(asked.isEmpty(), qPrintable(asked.join(u'|')));
            QCOMPARE(lncv_values[lncv], stored);
            // The box keeps the keyboard, unless its leaving step disabled it for a moment
            // (the link unticked).
            if (module == QLatin1String("74310"))
                QVERIFY(edit->hasFocus());
            return;
        }
        take_out_with_mouse(how);
        if (how == QLatin1String("close box"))
            QCOMPARE(asked.size(), 1); // the save question: the typed number is a change
        QCOMPARE(parse_lncv_bytes(file_bytes(path)).values[lncv], stored);
    }

    // A range message leaves the box showing what its LNCV kept from before the
    // number, selected: the next key types over it, and what the box shows is
    // what goes out.
    void keptValueAfterRangeMessage_data()
    {
        box_columns();
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("held");
        QTest::newRow("81510 block section speed in percent") << "81510 block section"
                                                              << "Text3" << 11 << 63 << "300"
                                                              << "20" << 20;
        // Not read: the LNCV keeps no value.
        QTest::newRow("81510 feedback row") << "81510 feedback"
                                            << "Text" << 131 << 131 << "999"
                                            << "-" << int(kNoValue);
    }
    void keptValueAfterRangeMessage()
    {
        QFETCH(int, lncv);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(int, held);
        int m = -1;
        QPointer<QLineEdit> edit = reached_box(&m);
        QVERIFY(edit);
        QStringList told;
        const QString path = values_path();
        const auto answers = qScopeGuard([this] { p_->answer(cmdtest::Script{}); });
        ui::set_responder({[&](const ui::Shown &shown) {
                               told << edit->text();
                               Q_UNUSED(shown);
                               return int(ui::Ok);
                           },
                           [&](const ui::Shown &) { return path; }});
        retype_box(edit, typed);
        QCOMPARE(told.size(), 1); // the range message
        QCOMPARE(edit->text(), kept);
        QCOMPARE(edit->selectedText(), kept);
        QCOMPARE(lncv_values[lncv], held);
        tab_away();
        QCOMPARE(edit->text(), kept);
        take_out_with_mouse(QStringLiteral("save as"));
        QCOMPARE(parse_lncv_bytes(file_bytes(path)).values[lncv], held);
    }

    void shownBeforeTheValuesLeave_data()
    {
        box_columns();
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("how"); // what takes the values out
        QTest::newRow("74350 value, save as") << "74350"
                                              << "txtAdr" << 3 << 8 << "2049" << 100 << "100"
                                              << "save as";
        QTest::newRow("74350 value, write") << "74350"
                                            << "txtAdr" << 3 << 8 << "2049" << 100 << "100"
                                            << "write";
        QTest::newRow("74310 refused fade time, save as") << "74310"
                                                          << "txtUeberblend" << -1 << 10 << "30" << 15 << "0,48"
                                                          << "save as";
        // Nothing changed: the close box and "Sprache" would ask nothing.
        QTest::newRow("74340 receiver, save as") << "74340"
                                                 << "txtAdr" << 0 << 1 << "99999" << 100 << "100"
                                                 << "save as";
        QTest::newRow("74340 receiver, write") << "74340"
                                               << "txtAdr" << 0 << 1 << "99999" << 100 << "100"
                                               << "write";
        QTest::newRow("814x byte count, write") << "81410"
                                                << "Text" << -1 << 14 << "600" << 3 << "3"
                                                << "write";
        QTest::newRow("814x 0 over 255, save as") << "81410"
                                                  << "Text1" << -1 << 17 << "0" << 255 << "255"
                                                  << "save as";
        QTest::newRow("sensor address, save as") << "81500"
                                                 << "txtAdrSen" << 1 << 1 << "70000" << 0 << "-"
                                                 << "save as";
        QTest::newRow("sensor address, close box") << "81500"
                                                   << "txtAdrSen" << 1 << 1 << "70000" << 0 << "-"
                                                   << "close box";
        QTest::newRow("sensor address, Sprache") << "81500"
                                                 << "txtAdrSen" << 1 << 1 << "70000" << 0 << "-"
                                                 << "Sprache";
        QTest::newRow("two sensors speed, close box") << "81500 two sensors"
                                                      << "Text3" << 20 << 66 << "300" << 0 << "0"
                                                      << "close box";
        QTest::newRow("block section speed, write") << "81500 block section"
                                                    << "Text3" << 11 << 63 << "300" << 20 << "20"
                                                    << "write";
        QTest::newRow("block section speed, save as") << "81500 block section"
                                                      << "Text3" << 11 << 63 << "300" << 20 << "20"
                                                      << "save as";
    }
    void shownBeforeTheValuesLeave()
    {
        QFETCH(int, lncv);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(QString, how);
        int m = -1;
        QPointer<QLineEdit> edit = reached_box(&m);
        QVERIFY(edit);
        retype_box(edit, typed);
        QCOMPARE(edit->text(), typed); // while typing, the typed text stays
        QCOMPARE(lncv_values[lncv], stored);

        // What the box shows whenever a question or a file dialog is asked.
        QStringList seen;
        const QString path = values_path();
        const bool cancel = how == QLatin1String("Sprache");
        const auto answers = qScopeGuard([this] { p_->answer(cmdtest::Script{}); });
        ui::set_responder({[&](const ui::Shown &) {
                               seen << edit->text();
                               return int(cancel ? ui::Cancel : ui::Yes);
                           },
                           [&](const ui::Shown &) {
                               seen << edit->text();
                               return path;
                           }});
        if (how != QLatin1String("write")) {
            take_out_with_mouse(how);
        } else {
            // What the box shows while the module is written (and once the write
            // has refilled the page, the fill's text for the value).
            QStringList during;
            const auto c = QObject::connect(&link_->sim, &LnSim::message_received, [&] { during << edit->text(); });
            click_main_button("btn4");
            QObject::disconnect(c);
            QCOMPARE(link_->sim.value(m, lncv), stored);
            QVERIFY(!during.isEmpty());
            for (const QString &s : during)
                QCOMPARE(numeric_int(s), numeric_int(shown));
            return;
        }
        QVERIFY(!seen.isEmpty());
        for (const QString &s : seen)
            QCOMPARE(s, shown);
        if (how == QLatin1String("save as") || how == QLatin1String("close box"))
            QCOMPARE(parse_lncv_bytes(file_bytes(path)).values[lncv], stored);
        if (how == QLatin1String("close box"))
            return; // the window is gone
        QCOMPARE(edit->text(), shown);
        QCOMPARE(lncv_values[lncv], stored);
    }

    // A real file dialog takes the keyboard and gives it back: the box that
    // holds it still shows what its LNCV holds, selected, so the next key types
    // over it, and the file has that value.
    void storedValueAfterTheFileDialog_data()
    {
        box_columns();
        QTest::addColumn<QString>("shown");
        QTest::newRow("74350 value") << "74350"
                                     << "txtAdr" << 3 << 8 << "2049"
                                     << "100";
        QTest::newRow("74310 refused fade time") << "74310"
                                                 << "txtUeberblend" << -1 << 10 << "30"
                                                 << "0,48";
    }
    void storedValueAfterTheFileDialog()
    {
        QFETCH(int, lncv);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        int m = -1;
        QPointer<QLineEdit> edit = reached_box(&m);
        QVERIFY(edit);
        retype_box(edit, typed);
        ui::clear_responder(); // Qt's own dialogs from here on
        const auto answers_back = qScopeGuard([this] { p_->answer(cmdtest::Script{}); });
        DialogAnswers answers;
        answers.path = values_path();
        take_out_with_mouse(QStringLiteral("save as"));
        QTRY_VERIFY(QFile::exists(values_path()));
        QTRY_COMPARE(QApplication::focusWidget(), edit.data());
        QCOMPARE(edit->text(), shown);
        QCOMPARE(edit->selectedText(), shown);
        QCOMPARE(parse_lncv_bytes(file_bytes(values_path())).values[lncv], lncv_values[lncv]);
    }

    // The "-" a box shows for 0 or no value gives way to the first digit typed or
    // the text pasted, wherever the caret stands; once left, the box shows what
    // its LNCV holds, and that is what the module gets.
    void dashTypedOver_data()
    {
        box_columns();
        QTest::addColumn<QString>("way"); // how the caret got into the box
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        QTest::newRow("73220 first box, second click") << "73220"
                                                       << "Text1" << 1 << 1 << "7"
                                                       << "second click"
                                                       << "7" << 7;
        QTest::newRow("73220 first box, End") << "73220"
                                              << "Text1" << 1 << 1 << "7"
                                              << "End"
                                              << "7" << 7;
        QTest::newRow("73220 fourth box, -9 pasted") << "73220"
                                                     << "Text1" << 4 << 4 << "-9"
                                                     << "paste"
                                                     << "-" << 0;
        QTest::newRow("74310 fade time, unread window") << "74310 unread"
                                                        << "txtUeberblend" << -1 << 10 << "5"
                                                        << "click"
                                                        << "4,992" << 156;
        // A refused time: the box shows the time the LNCV keeps.
        QTest::newRow("74310 fade time refused") << "74310 fade 1,6"
                                                 << "txtUeberblend" << -1 << 10 << "30"
                                                 << "retype"
                                                 << "1,6" << 50;
    }
    void dashTypedOver()
    {
        QFETCH(int, lncv);
        QFETCH(QString, typed);
        QFETCH(QString, way);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        int m = -1;
        QPointer<QLineEdit> edit = reached_box(&m);
        QVERIFY(edit);
        const int before = lncv_values[lncv];
        if (way == QLatin1String("retype")) {
            retype_box(edit, typed);
        } else {
            click_box(edit);
            if (way == QLatin1String("second click"))
                click_box(edit);
            else if (way == QLatin1String("End"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            if (way == QLatin1String("paste")) {
                QApplication::clipboard()->setText(typed);
                QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);
            } else {
                QTest::keyClicks(QApplication::focusWidget(), typed);
            }
        }
        QCOMPARE(edit->text(), typed);
        tab_away();
        QCOMPARE(edit->text(), shown);
        QCOMPARE(lncv_values[lncv], stored);
        QCOMPARE(values_modified, stored != before);
        if (!programming_on)
            return;
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(m, lncv), stored);
        QCOMPARE(edit->text(), shown);
    }

    // A paste replaces the "-" a time box shows for no value, as a typed digit
    // does: the fade time, the fade dialog and the position table's time step.
    void pasteReplacesTheDash_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("lncv");
        QTest::addColumn<int>("stored");
        QTest::newRow("74310 fade time") << "fade time"
                                         << "2" << 10 << 62;
        QTest::newRow("74310 fade dialog") << "fade dialog"
                                           << "3" << 10 << 94;
        QTest::newRow("75400 time step, second click") << "position table"
                                                       << "12" << 51 << 12;
    }
    void pasteReplacesTheDash()
    {
        QFETCH(QString, where);
        QFETCH(QString, pasted);
        QFETCH(int, lncv);
        QFETCH(int, stored);
        const bool servo = where == QLatin1String("position table");
        QVERIFY(Program::pick(servo ? QStringLiteral("75400") : QStringLiteral("74310")));
        QApplication::clipboard()->setText(pasted);
        QLineEdit *edit = nullptr;
        if (where == QLatin1String("fade time")) {
            edit = ctl<QLineEdit>(QStringLiteral("txtUeberblend"));
        } else if (servo) {
            // Servo 1 in table mode, its table opened with its button.
            lncv_values[47] = 1;
            fill_current_editor();
            click(QStringLiteral("cmdTabelle"), 470);
            QWidget *table = shown_window(QStringLiteral("frmServoTabelle"));
            QVERIFY(table);
            QApplication::setActiveWindow(table);
            edit = table->findChild<QLineEdit *>(QStringLiteral("txtZeit"));
            QVERIFY(edit);
            // A refused time step ("0") leaves the box showing "-" for no value.
            click_box(edit);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
        }
        if (where == QLatin1String("fade dialog")) {
            // The dialog is modal: the user clicks into its box, pastes and takes OK.
            bool done = false;
            when_modal_shows([&](QWidget *dialog) {
                auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("Text1"));
                QVERIFY(box);
                QCOMPARE(box->text(), QStringLiteral("-"));
                click_box(box);
                QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);
                QCOMPARE(box->text(), pasted);
                auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"));
                QVERIFY(ok && ok->isEnabled());
                QTest::mouseClick(ok, Qt::LeftButton);
                done = true;
            });
            click(QStringLiteral("Command1"));
            QTRY_VERIFY(done);
        } else {
            QVERIFY(edit);
            QCOMPARE(edit->text(), QStringLiteral("-"));
            click_box(edit);
            QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);
            QCOMPARE(edit->text(), pasted);
            tab_away();
        }
        QCOMPARE(lncv_values[lncv], stored);
        QVERIFY(values_modified);
    }

    // The toolbar's write and read move no keyboard: the box typed into keeps it,
    // its text selected where the refill rewrote it, and the next key goes there.
    void keyboardStaysInTheBox_data()
    {
        box_columns();
        QTest::addColumn<QString>("command");
        QTest::newRow("814x RailCom count, write") << "81410"
                                                   << "Text" << -1 << 14 << "2"
                                                   << "write";
        QTest::newRow("block section speed, write") << "81510 block section"
                                                    << "Text3" << 11 << 63 << "2"
                                                    << "write";
        QTest::newRow("exit tracks link, write") << "81510 exit tracks"
                                                 << "txtAdrEin" << -1 << 13 << "1"
                                                 << "write";
        QTest::newRow("74310 output editor, write") << "74310 output"
                                                    << "txtWeichEin" << -1 << 0 << "1"
                                                    << "write";
        QTest::newRow("72140 waiting time, read") << "72140"
                                                  << "txtWartezeit" << -1 << 4 << "45"
                                                  << "read";
    }
    void keyboardStaysInTheBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, command);
        int m = -1;
        QPointer<QLineEdit> edit = reached_box(&m);
        QVERIFY(edit);
        retype_box(edit, typed);
        const QString before = edit->text();
        click_main_button(command == QLatin1String("read") ? "btn3" : "btn4");
        QVERIFY(edit);
        QCOMPARE(QApplication::focusWidget(), edit.data());
        const bool rewritten = edit->text() != before;
        if (command == QLatin1String("read")) {
            QVERIFY(rewritten);
            QCOMPARE(edit->text(), QStringLiteral("37"));
        }
        if (rewritten)
            QCOMPARE(edit->selectedText(), edit->text());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
        QCOMPARE(edit->text(), rewritten ? QStringLiteral("5") : before + u'5');
    }

    // A command that takes the values out makes what it took the number's new
    // start: a digit refused after it (256 turned away without a word, 1005
    // percent with its message) puts back what went out, not what was held
    // before the number. The module and the file get that too.
    void refusedAfterTheValuesWentOut_data()
    {
        box_columns();
        QTest::addColumn<QString>("digit");
        QTest::addColumn<int>("held"); // before the number
        QTest::addColumn<QString>("how");
        for (const char *how : {"write", "save as"}) {
            QTest::addRow("81400 valid address bytes, %s", how) << "81400"
                                                                << "Text1" << -1 << 17 << "25"
                                                                << "6" << 255 << how;
            QTest::addRow("81400 speed memory, %s", how) << "81400 block section"
                                                         << "Text3" << 11 << 63 << "100"
                                                         << "5" << 200 << how;
        }
    }
    void refusedAfterTheValuesWentOut()
    {
        QFETCH(int, lncv);
        QFETCH(QString, typed);
        QFETCH(QString, digit);
        QFETCH(int, held);
        QFETCH(QString, how);
        int m = -1;
        QPointer<QLineEdit> edit = reached_box(&m);
        QVERIFY(edit);
        QCOMPARE(lncv_values[lncv], held);
        const auto answers = qScopeGuard([this] { p_->answer(cmdtest::Script{}); });
        const QString path = values_path();
        ui::set_responder({[](const ui::Shown &) { return int(ui::Ok); }, [&](const ui::Shown &) { return path; }});
        retype_box(edit, typed);
        QCOMPARE(lncv_values[lncv], typed.toInt());
        if (how == QLatin1String("write")) {
            click_main_button("btn4");
            QCOMPARE(link_->sim.value(m, lncv), typed.toInt());
        } else {
            take_out_with_mouse(how);
            QCOMPARE(parse_lncv_bytes(file_bytes(path)).values[lncv], typed.toInt());
        }
        QCOMPARE(QApplication::focusWidget(), edit.data());
        QTest::keyClicks(QApplication::focusWidget(), digit);
        QCOMPARE(lncv_values[lncv], typed.toInt());
        tab_away();
        QCOMPARE(edit->text(), typed);
        QCOMPARE(lncv_values[lncv], typed.toInt());
        if (!programming_on)
            click_main_button("btn1");
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(m, lncv), typed.toInt());
    }

    // A number no further digit makes one the box takes, turned away without a
    // word, gives way to what its LNCV holds over "Expertenansicht" and back, as
    // at a command: the keyboard comes back to the box showing that, selected.
    void outOfReachOverTheViewSwitch_data()
    {
        box_columns();
        QTest::addColumn<QString>("shown");
        QTest::newRow("74340 receiver") << "74340"
                                        << "txtAdr" << 0 << 1 << "99999"
                                        << "100";
        QTest::newRow("74350 value") << "74350"
                                     << "txtAdr" << 3 << 8 << "2049"
                                     << "100";
        QTest::newRow("81510 feedback delay, negative") << "81510 feedback"
                                                        << "Text" << 131 << 131 << "-5"
                                                        << "-";
        QTest::newRow("81500 two sensors speed") << "81500 two sensors"
                                                 << "Text3" << 20 << 66 << "600"
                                                 << "0";
    }
    void outOfReachOverTheViewSwitch()
    {
        QFETCH(int, lncv);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        int m = -1;
        QPointer<QLineEdit> edit = reached_box(&m);
        QVERIFY(edit);
        const int held = lncv_values[lncv];
        retype_box(edit, typed);
        QCOMPARE(edit->text(), typed);
        QCOMPARE(lncv_values[lncv], held);
        pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_0")));
        QVERIFY(expert_view);
        pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_10")));
        QVERIFY(!expert_view);
        QCOMPARE(QApplication::focusWidget(), edit.data());
        QCOMPARE(edit->text(), shown);
        QCOMPARE(edit->selectedText(), shown);
        QCOMPARE(lncv_values[lncv], held);
    }

    // A number the box refuses on leaving (above 4095) stops every command that
    // takes the values out: the refusal once, no question, no file, no write, no
    // report, the window and the keyboard stay. What the keys stored on the way
    // (500 of 5000) is put back: the link keeps the 100 it held.
    void refusedNumberTakesNothingOut_data()
    {
        box_columns();
        QTest::addColumn<QString>("how");
        for (const char *how : {"write", "save as", "Ctrl+S", "Ctrl+P", "Sprache", "close box"})
            QTest::addRow("exit tracks link, %s", how) << "81510 exit tracks"
                                                       << "txtAdrEin" << -1 << 13 << "5000" << how;
    }
    void refusedNumberTakesNothingOut()
    {
        QFETCH(int, lncv);
        QFETCH(QString, typed);
        QFETCH(QString, how);
        int m = -1;
        QPointer<QLineEdit> edit = reached_box(&m);
        QVERIFY(edit);
        retype_box(edit, typed);
        QCOMPARE(lncv_values[lncv], 100);
        const int before = link_->sim.value(m, lncv);
        const qsizetype shown = ui::shown().size();
        const auto answers = qScopeGuard([this] { p_->answer(cmdtest::Script{}); });
        ui::set_responder(
            {[](const ui::Shown &) { return int(ui::Yes); }, [this](const ui::Shown &) { return values_path(); }});
        const int requests = link_->sim.requests();
        if (how == QLatin1String("write"))
            click_main_button("btn4");
        else if (how == QLatin1String("Ctrl+S"))
            QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
        else if (how == QLatin1String("Ctrl+P"))
            QTest::keyClick(edit, Qt::Key_P, Qt::ControlModifier);
        else
            take_out_with_mouse(how);
        QStringList texts;
        for (qsizetype i = shown; i < ui::shown().size(); ++i)
            texts << ui::shown().at(i).text;
        QCOMPARE(texts, QStringList{get_text(2803)});
        QVERIFY(edit && edit->isVisible());
        QCOMPARE(QApplication::focusWidget(), edit.data());
        QCOMPARE(edit->text(), typed);
        QVERIFY(!QFile::exists(values_path()));
        QCOMPARE(link_->sim.requests(), requests);
        QCOMPARE(link_->sim.value(m, lncv), before);
        QVERIFY(programming_on);
    }
};

QTEST_MAIN(TestRefusedEntriesE2E)
#include "tst_refused_entries_e2e.moc"
