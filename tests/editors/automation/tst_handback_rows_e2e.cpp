// Steps that ask for a box's value with a message and hand the keyboard to the
// box, over the real link on a pseudo-terminal: the exit manager's "aus Modul
// laden" without the entry manager's address, and the entry manager's guard
// asking for a track's receiver address first, reached through a memory's
// category option, a route kind and a click into a memory's loco box. The box's
// entry was never left: what is then typed there, at once or after a click into
// the box, is stored, shown once left and written; left without typing, the
// module keeps what the page held. Once the keyboard is out, the page shows what
// a fresh fill shows. The same where another entry was being typed into when
// the step fired: the box handed back takes what is typed all the same.
#include "entry_track_fixture.h"
#include "support/dialog_answers.h"
#include "support/page_look.h"
#include "texts/texts.h"
#include "track_link_fixture.h"

#include <QScopeGuard>

using namespace entrytest;
using namespace tracklink;

namespace
{

// A step: the control whose click makes it fire, and the box it hands the keyboard to.
struct Step {
    const char *tag;
    int generation;
    // The exit manager's page at 5, no entry manager address (LNCV 13 = 0); else
    // the entry manager's at 3, track 3 with receiver 44 and category 1 in its
    // first memory (LNCV 42 = 20001), the address emptied.
    bool exit_page;
    const char *control;
    int index;
    const char *box;
    int box_index;
    int lncv;    // what the box stores into
    int message; // text number of what the step asks
    int kept;    // an LNCV of another entry the step must leave as held, or -1
};

const Step kSteps[] = {
    {"81500 Command2", 1, true, "Command2", -1, "txtAdrEin", -1, 13, 5076, -1},
    {"81510 Command2", 2, true, "Command2", -1, "txtAdrEin", -1, 13, 2788, -1},
    {"81510 optLokadr", 2, false, "optLokadr", 422, "txtTavraadr", 40, 40, 3339, 42},
    {"81500 opSchalt1", 1, false, "opSchalt1", 40, "txtTavraadr", 40, 40, 6197, 42},
    {"81500 Text1", 1, false, "Text1", 425, "txtTavraadr", 40, 40, 6197, 42},
};

// Tab on until the keyboard is on the page's back button: a control the page
// keeps in view whatever it holds, out of every entry.
void tab_to_back_button()
{
    QWidget *back = ctl(QStringLiteral("cmdZurueck"));
    QVERIFY(back);
    for (int i = 0; i < 12 && QApplication::focusWidget() != back; ++i)
        tab_away();
    QCOMPARE(QApplication::focusWidget(), back);
}

} // namespace

class TestHandbackRowsE2E : public QObject, LinkedProgram
{
    Q_OBJECT

    // The module on the simulator, read onto the step's page as the user does, the
    // page brought to where the step fires; m receives the module.
    void page_where_step_fires(const Step &s, int &m, bool pending)
    {
        const int code = s.generation == 2 ? 8151 : 8150;
        if (s.exit_page) {
            // Track 2 in use at 6, for an entry typed into when the step fires.
            m = pending ? link_->sim.add_module(code, 5, {{2, 1}, {30, 6}}) : link_->sim.add_module(code, 5, {{2, 1}});
            read_at_address(s.generation, exittest::window(s.generation), 5);
            return;
        }
        m = link_->sim.add_module(code, 3, {{2, 8}, {40, 44}, {42, 20001}});
        read_at_address(s.generation, entry_window(s.generation), 3);
        if (QTest::currentTestFailed())
            return;
        click_track_tab(2);
        auto *address = ctl<QLineEdit>(QStringLiteral("txtTavraadr"), 40);
        QVERIFY(address);
        retype_box(address, QStringLiteral("7"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(lncv_values[40], 0);
        QVERIFY(on(QStringLiteral("chkLokverwenden"), 42));
    }

private slots:
    void initTestCase() { quiet_offscreen_size_hints(); }
    void init()
    {
        start_active();
        Mflag = false;
    }
    void cleanup() { stop(); }

    void typedIntoTheBoxHandedBack_data()
    {
        QTest::addColumn<int>("step");
        // "keys", "click" into the box first, "none" typed; "pending": keys, with
        // track 2's address edited back to what it held (End, Backspace, 6) and
        // not left when the step fires.
        QTest::addColumn<QString>("how");
        for (int i = 0; i < int(std::size(kSteps)); ++i)
            for (const char *how : {"keys", "click", "none", "pending"})
                if (kSteps[i].exit_page || how != QLatin1String("pending"))
                    QTest::addRow("%s, %s", kSteps[i].tag, how) << i << QString::fromLatin1(how);
    }
    void typedIntoTheBoxHandedBack()
    {
        QFETCH(int, step);
        QFETCH(QString, how);
        const Step &s = kSteps[step];
        int m = -1;
        const bool pending = how == QLatin1String("pending");
        page_where_step_fires(s, m, pending);
        if (QTest::currentTestFailed())
            return;
        if (pending) {
            click_track_tab(1);
            auto *other = ctl<QLineEdit>(QStringLiteral("txtTavraadr"), 30);
            QVERIFY(other);
            QCOMPARE(other->text(), QStringLiteral("6"));
            click_box(other);
            for (Qt::Key k : {Qt::Key_End, Qt::Key_Backspace, Qt::Key_6})
                QTest::keyClick(QApplication::focusWidget(), k);
            QCOMPARE(other->text(), QStringLiteral("6"));
            QCOMPARE(lncv_values[30], 6);
        }
        const int held = lncv_values[s.lncv];
        const int kept = s.kept < 0 ? 0 : lncv_values[s.kept];
        QPointer<QLineEdit> box = ctl<QLineEdit>(QLatin1String(s.box), s.box_index);
        QVERIFY(box);

        ui::clear_shown();
        click(QLatin1String(s.control), s.index);
        QCOMPARE(messages(), QStringList{get_text(s.message)});
        QCOMPARE(QApplication::focusWidget(), box.data());
        QVERIFY(box->isVisible() && box->isEnabled());
        QCOMPARE(lncv_values[s.lncv], held);

        const bool typed = how != QLatin1String("none");
        if (typed) {
            if (how == QLatin1String("click"))
                click_box(box);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("17"));
            QCOMPARE(box->text(), QStringLiteral("17"));
            QCOMPARE(lncv_values[s.lncv], 17);
        }
        leave_entry(box);
        if (typed)
            QCOMPARE(box->text(), QStringLiteral("17"));
        else
            tab_to_back_button();
        const int stored = typed ? 17 : held;
        QCOMPARE(lncv_values[s.lncv], stored);
        // Taken before the write, which may refill the page; checked after it.
        const QStringList differences = differences_from_fill(QApplication::focusWidget());

        click_main_button("btn4");
        QCOMPARE(link_->sim.value(m, s.lncv), stored);
        if (pending)
            QCOMPARE(link_->sim.value(m, 30), 6);
        if (s.kept >= 0) {
            QCOMPARE(lncv_values[s.kept], kept);
            QCOMPARE(link_->sim.value(m, s.kept), kept);
        }
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
    }

    // "aus Modul laden" on the exit page as the user reaches it ("weiter" twice
    // from the mode page the read filled), a track's receiver address edited back
    // to what it held and not left, the entry-manager address missing: once the
    // message, shown for real (the main window away meanwhile), is answered with
    // a click, the 7 typed lands in the entry-manager address box, is stored and
    // written; the receiver address stays as held.
    void typedAfterPendingEntryOnTheUsersRoad_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<int>("track"); // the receiver address's LNCV
        QTest::addColumn<QString>("held");
        QTest::newRow("81500, track 1's 300") << 1 << 20 << "300";
        QTest::newRow("81510, track 2's 6") << 2 << 30 << "6";
    }
    void typedAfterPendingEntryOnTheUsersRoad()
    {
        QFETCH(int, generation);
        QFETCH(int, track);
        QFETCH(QString, held);
        const int m =
            link_->sim.add_module(generation == 2 ? 8151 : 8150, 3, {{2, 9}, {16, 205}, {track, held.toInt()}});
        read_and_go_on_to(article(generation), 3, exittest::window(generation));
        if (QTest::currentTestFailed())
            return;
        click_track_tab((track - 20) / 10);
        auto *address = ctl<QLineEdit>(QStringLiteral("txtTavraadr"), track);
        QVERIFY(address);
        QCOMPARE(address->text(), held);
        click_box(address);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClick(QApplication::focusWidget(), held.back().toLatin1());
        QCOMPARE(address->text(), held);
        QCOMPARE(QApplication::focusWidget(), address);

        QPointer<QLineEdit> box = ctl<QLineEdit>(QStringLiteral("txtAdrEin"));
        QVERIFY(box);
        {
            ui::clear_responder(); // Qt's own message box, answered with a click
            const auto answers_back = qScopeGuard([this] { p_->answer(cmdtest::Script{}); });
            DialogAnswers answers;
            click(QStringLiteral("Command2"));
            QTRY_COMPARE(answers.seen, QStringList{get_text(generation == 2 ? 2788 : 5076)});
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QTRY_COMPARE(QApplication::focusWidget(), box.data());
        }
        QTest::keyClick(QApplication::focusWidget(), '7');
        QCOMPARE(box->text(), QStringLiteral("7"));
        QCOMPARE(lncv_values[13], 7);
        QCOMPARE(lncv_values[track], held.toInt());
        leave_entry(box);
        QCOMPARE(box->text(), QStringLiteral("7"));
        QCOMPARE(address->text(), held);

        click_main_button("btn4");
        QCOMPARE(link_->sim.value(m, 13), 7);
        QCOMPARE(link_->sim.value(m, track), held.toInt());
    }

    // The exit manager's entry-manager address typed after a click into its box
    // while the link is not ticked (none held, or a held one unticked first): the
    // address is the link, ticked, stored and written, never turned into "-".
    void addressTypedWithLinkUnticked_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<int>("held"); // LNCV 13 in the module
        for (int generation : {1, 2})
            for (int held : {0, 9})
                QTest::addRow("%s, %d held", generation == 1 ? "81500" : "81510", held) << generation << held;
    }
    void addressTypedWithLinkUnticked()
    {
        QFETCH(int, generation);
        QFETCH(int, held);
        const int m = link_->sim.add_module(generation == 2 ? 8151 : 8150, 5, {{2, 1}, {13, held}});
        read_at_address(generation, exittest::window(generation), 5);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(lncv_values[13], held);
        QCOMPARE(on(QStringLiteral("chkAusEin")), held != 0);
        if (held != 0) {
            click(QStringLiteral("chkAusEin"));
            QVERIFY(!on(QStringLiteral("chkAusEin")));
        }
        QPointer<QLineEdit> box = ctl<QLineEdit>(QStringLiteral("txtAdrEin"));
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("-"));

        ui::clear_shown();
        click_box(box);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("17"));
        QCOMPARE(box->text(), QStringLiteral("17"));
        QCOMPARE(lncv_values[13], 17);
        QVERIFY(on(QStringLiteral("chkAusEin")));
        leave_entry(box);
        QCOMPARE(box->text(), QStringLiteral("17"));
        QCOMPARE(lncv_values[13], 17);
        QVERIFY(messages().isEmpty());
        const QStringList differences = differences_from_fill(QApplication::focusWidget());

        click_main_button("btn4");
        QCOMPARE(link_->sim.value(m, 13), 17);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
    }
};

QTEST_MAIN(TestHandbackRowsE2E)
#include "tst_handback_rows_e2e.moc"
