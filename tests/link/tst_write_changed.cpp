// Writing every changed LNCV to a simulated module, and the whole road over the
// real serial port: start, read all, write some back, stop.
#include "link/link.h"
#include "link/write_changed.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "services/working_state.h"
#include "support/sim_link.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QProgressBar>
#include <QStringList>
#include <QtTest>
#include <algorithm>

namespace
{

// Checks how changed LNCV values reach a module, using a simulator at the other end of the link.
// The global arrays lncv_values (edited) and lncv_values_read (as read) are the shared state: a
// test fills both, calls write_changed_lncvs, then compares the arrays, the simulator's contents,
// its request count and the message boxes. The table-driven test covers the rules for single
// values, and the last test runs a whole session. Programming must be started before any write
// that is expected to succeed, and init() empties the arrays before each test.
struct Edit {
    int lncv;
    int edited;
    int read;
};

} // namespace

// Lets QList<Edit> serve as a test data column; addColumn and QFETCH need the type known to Qt's
// meta-type system.
Q_DECLARE_METATYPE(QList<Edit>)

class TestWriteChanged : public QObject
{
    Q_OBJECT
    TestEnv *env_ = nullptr;
    // Borrowed pointers: the main window is the parent of the bars and owns them.
    QList<QProgressBar *> bars_;

    // Switches programming on and then empties the simulator's log, so that requests() counts only
    // what the test itself sends. r begins at 42, so a 0 must come from the call.
    void start(SimLink &link, int article, int address)
    {
        LncvCallResult r = 42;
        start_module_programming(article, address, r);
        QCOMPARE(r, 0);
        link.sim.clear_log();
    }

private slots:
    void initTestCase()
    {
        env_ = new TestEnv;
        MainWindow *mw = ensure_main_window();
        // The tests never hand these bars to the code under test; they are tied to it only by
        // parent and object name, so the names must stay as they are.
        for (const char *name : {"progress", "RU_ProgressBar"}) {
            auto *bar = new QProgressBar(mw);
            bar->setObjectName(QLatin1String(name));
            bars_ << bar;
        }
    }
    void cleanupTestCase()
    {
        // Taken down in reverse order of set-up: the port and the window go before the environment
        // they were created in.
        set_comm1(nullptr);
        destroy_main_window();
        delete env_;
    }
    void init()
    {
        lncv_values.fill(kNoValue);
        lncv_values_read.fill(kNoValue);
        ui::clear_shown();
        for (QProgressBar *bar : bars_) {
            // An odd range on purpose: a minimum of 0 after a write shows that the run set the
            // range itself.
            bar->setRange(5, 40);
            bar->setValue(5);
        }
    }

    void nothing_changed_sends_nothing()
    {
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        link.sim.add_module(7214, 3);
        start(link, 7214, 3);
        current_article_code = 7214;
        lncv_count = 40;
        // lncv_count is the highest LNCV number, not a count of entries, so 40 means LNCVs 0 to 40
        // inclusive.
        for (int n = 0; n <= 40; ++n)
            lncv_values[n] = lncv_values_read[n] = n;
        LncvCallResult r = 0;
        write_changed_lncvs(r);
        QCOMPARE(r, 0);
        QCOMPARE(link.sim.requests(), 0);
        for (QProgressBar *bar : bars_) {
            QCOMPARE(bar->value(), 40);
            QCOMPARE(bar->minimum(), 0);
        }
    }

    // Each row gives the edits, how the simulator misbehaves, and what must follow. An LNCV in
    // "written" must hold the edit in the module, one in "set_back" returns to its read value, and
    // one in "messages" is named to the user. An answered or rejected write costs one request, an
    // unanswered one ten.
    void write_rules_data()
    {
        QTest::addColumn<int>("article");
        QTest::addColumn<QList<Edit>>("edits");
        QTest::addColumn<QList<int>>("rejected");
        QTest::addColumn<QList<int>>("unanswered");
        QTest::addColumn<int>("answer_limit");
        QTest::addColumn<int>("result");
        QTest::addColumn<QList<int>>("written");
        QTest::addColumn<QList<int>>("set_back");
        QTest::addColumn<QList<int>>("messages");
        QTest::addColumn<int>("requests");
        using L = QList<int>;
        QTest::newRow("skips: no value, unchanged") << 7214 << QList<Edit>{{1, kNoValue, 5}, {4, 9, 9}, {5, 7, 5}}
                                                    << L{} << L{} << -1 << 0 << L{5} << L{} << L{} << 1;
        // Reported after the rest is written, and no success: the module keeps its own.
        QTest::newRow("values no LNCV holds stay unsent")
            << 7214 << QList<Edit>{{2, -5, 5}, {3, 70000, 5}, {5, 7, 5}, {6, 65536, 65536}} << L{} << L{} << -1
            << int(kLncvUnsent) << L{5} << L{} << L{2, 3} << 1;
        // LNCV 2 uses up its ten tries and yields 2. The unsendable 70000 still gets its message
        // but does not replace that result with kLncvUnsent.
        QTest::newRow("a port failure stays the answer")
            << 7214 << QList<Edit>{{2, 8, 1}, {3, 70000, 1}} << L{} << L{2} << -1 << 2 << L{} << L{} << L{3} << 10;
        QTest::newRow("LNCV 0 like any other")
            << 7214 << QList<Edit>{{0, 9, 3}} << L{} << L{} << -1 << 0 << L{0} << L{} << L{} << 1;
        // LNCV 16 differs from its read value, yet it is neither sent nor reported; the single
        // request is for LNCV 17.
        QTest::newRow("LNCV 16 of 8151 skipped")
            << 8151 << QList<Edit>{{16, 3, 1}, {17, 4, 1}} << L{} << L{} << -1 << 0 << L{17} << L{} << L{} << 1;
        // The refusal costs one request, shows no message and leaves the result 0, but LNCV 12
        // goes back from 50 to 1.
        QTest::newRow("7431 refuses LNCV 12 silently")
            << 7431 << QList<Edit>{{12, 50, 1}, {20, 2, 1}} << L{12} << L{} << -1 << 0 << L{20} << L{12} << L{} << 2;
        QTest::newRow("7322 refuses LNCV 18 silently")
            << 7322 << QList<Edit>{{18, 50, 1}} << L{18} << L{} << -1 << 0 << L{} << L{18} << L{} << 1;
        QTest::newRow("7324 refusing LNCV 18 is reported")
            << 7324 << QList<Edit>{{18, 50, 1}, {19, 2, 1}} << L{18} << L{} << -1 << 0 << L{19} << L{18} << L{18} << 2;
        // One failure does not end the run: one request each for LNCVs 2 and 4 plus ten for LNCV 3
        // make 12.
        QTest::newRow("a failure at LNCV 3, the rest written") << 7214 << QList<Edit>{{2, 8, 1}, {3, 8, 1}, {4, 8, 1}}
                                                               << L{} << L{3} << -1 << 2 << L{2, 4} << L{} << L{} << 12;
        // Four answered writes and six that go through all ten tries: 4 + 6 * 10 = 64 requests.
        QTest::newRow("silent from the fifth of ten")
            << 7214 << QList<Edit>{{1, 11, 0}, {2, 12, 0}, {3, 13, 0}, {4, 14, 0}, {5, 15, 0},
                                   {6, 16, 0}, {7, 17, 0}, {8, 18, 0}, {9, 19, 0}, {10, 20, 0}}
            << L{} << L{} << 4 << 2 << L{1, 2, 3, 4} << L{} << L{} << 64;
    }
    void write_rules()
    {
        QFETCH(int, article);
        QFETCH(QList<Edit>, edits);
        QFETCH(QList<int>, rejected);
        QFETCH(QList<int>, unanswered);
        QFETCH(int, answer_limit);
        QFETCH(int, result);
        QFETCH(QList<int>, written);
        QFETCH(QList<int>, set_back);
        QFETCH(QList<int>, messages);
        QFETCH(int, requests);
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        const int m = link.sim.add_module(article, 3);
        for (int n : rejected)
            link.sim.reject(m, n);
        for (int n : unanswered)
            link.sim.ignore(m, n);
        start(link, article, 3);
        // Set only after programming is on, so the start is answered whatever the limit.
        link.sim.options().answer_limit = answer_limit;
        // Writes that time out share the wait with writes that are answered,
        // which may then take a further try on a busy machine.
        if (!unanswered.isEmpty())
            link_timings.write_reply = SimLink::kMixedWait;
        current_article_code = article;
        lncv_count = 30;
        for (const Edit &e : edits) {
            lncv_values[e.lncv] = e.edited;
            lncv_values_read[e.lncv] = e.read;
        }
        // Answers each message box with Ok. It is removed again before the first check, because a
        // failing QCOMPARE leaves the function at once and would otherwise leave it installed.
        ui::set_responder({[](const ui::Shown &) { return int(ui::Ok); }, {}});
        LncvCallResult r = 0;
        write_changed_lncvs(r);
        ui::clear_responder();
        QCOMPARE(r, result);
        // The last try's wait may end before the simulator has read its request.
        if (unanswered.isEmpty())
            QTRY_COMPARE(link.sim.requests(), requests);
        else
            QTRY_VERIFY2(link.sim.requests() >= requests, qPrintable(QString::number(link.sim.requests())));

        // Collected in the order of the edits, so a row must list "written" in that order too. The
        // contains() test keeps an LNCV the module does not hold from counting as written.
        QList<int> in_module;
        for (const Edit &e : edits)
            if (link.sim.module(m).lncvs.contains(e.lncv) && link.sim.value(m, e.lncv) == e.edited)
                in_module << e.lncv;
        QCOMPARE(in_module, written);
        for (const Edit &e : edits) {
            if (written.contains(e.lncv)) {
                // After a successful write the read copy is dropped to kNoValue while the edited
                // value stays.
                QCOMPARE(lncv_values_read[e.lncv], kNoValue);
                QCOMPARE(lncv_values[e.lncv], e.edited);
            } else if (set_back.contains(e.lncv)) {
                QCOMPARE(lncv_values[e.lncv], e.read);
            } else {
                // Skipped or failed: the user's edit stays for another try.
                QCOMPARE(lncv_values[e.lncv], e.edited);
                QCOMPARE(lncv_values_read[e.lncv], e.read);
            }
        }
        // A rejection is reported as the module's; a value never sent, in one message after.
        QStringList expected;
        QString unsent;
        // Each rejection makes a message of its own, while unsent values are joined by line breaks
        // into one that comes last. With 2 and 3 unsent, a single box names -5 and 70000.
        for (int n : messages) {
            // Each number in "messages" must also be among the edits, since the result is used
            // without a check for the end.
            const auto e = std::find_if(edits.cbegin(), edits.cend(), [n](const Edit &x) { return x.lncv == n; });
            if (rejected.contains(n)) {
                expected << get_text(8923) + QStringLiteral(" 3 !\r\n") + get_text(8924) + QString::number(n) +
                                get_text(8925);
            } else {
                unsent += (unsent.isEmpty() ? QString() : QStringLiteral("\r\n")) +
                          QStringLiteral("Der Wert von LNCV ") + QString::number(n) +
                          QStringLiteral(" ist ungültig: ") + QString::number(e->edited);
            }
        }
        if (!unsent.isEmpty())
            expected << unsent;
        QStringList shown;
        for (const ui::Shown &s : ui::shown()) {
            shown << s.text;
            // The mask picks the icon out of the style, so the buttons of the box play no part in
            // the comparison.
            QCOMPARE(s.style & 0x70, int(ui::Exclamation));
        }
        QCOMPARE(shown, expected);
    }

    void closed_port_keeps_the_edits()
    {
        // Without a port the call must return kLncvPortFailure and leave both edits in place, so
        // that the user can write them later.
        set_comm1(nullptr);
        current_article_code = 7214;
        lncv_count = 10;
        lncv_values[2] = 8;
        lncv_values_read[2] = 1;
        lncv_values[3] = 9;
        lncv_values_read[3] = 1;
        LncvCallResult r = 0;
        write_changed_lncvs(r);
        QCOMPARE(r, kLncvPortFailure);
        QCOMPARE(lncv_values[2], 8);
        QCOMPARE(lncv_values[3], 9);
    }

    // The road of a user: programming on, read every LNCV, edit, write, programming off.
    void read_edit_write_over_the_serial_port()
    {
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        QMap<int, int> values;
        // A different value for each LNCV, so that a mix-up of numbers shows. The largest, 64 *
        // 977 = 62528, still fits in 16 bits.
        for (int n = 1; n <= 64; ++n)
            values[n] = (n * 977) % 65536;
        const int m = link.sim.add_module(7214, 3, values);
        current_article_code = 7214;
        lncv_count = 64;
        // The call replaces this value with the address of the module that answers, here 3.
        int address = 65535;
        LncvCallResult r = 42;
        start_module_programming(7214, address, r);
        QCOMPARE(r, 0);
        QCOMPARE(address, 3);
        for (int n = 0; n <= lncv_count; ++n) {
            // -1 is outside the range of the module's values, so a read that stores nothing is
            // noticed below.
            int32_t v = -1;
            read_lncv(7214, n, v, r);
            QCOMPARE(r, 0);
            lncv_values[n] = lncv_values_read[n] = v;
        }
        // LNCV 0 was not among the values given to the simulator; it reads as the module address.
        QCOMPARE(lncv_values[0], 3);
        QCOMPARE(lncv_values[64], (64 * 977) % 65536);
        // Both ends of the range, 65535 and 0, and one ordinary value are written.
        lncv_values[7] = 65535;
        lncv_values[8] = 0;
        lncv_values[40] = 1234;
        r = 0;
        write_changed_lncvs(r);
        QCOMPARE(r, 0);
        stop_module_programming(7214, address, r);
        QCOMPARE(r, 0);
        // The simulator handles the stop in its own time, so the check waits for it.
        QTRY_VERIFY(!link.sim.module(m).programming);
        // Compares the untouched LNCVs as well, which would reveal a write that landed on the
        // wrong number.
        for (int n = 0; n <= lncv_count; ++n)
            QCOMPARE(link.sim.value(m, n), lncv_values[n]);
        QCOMPARE(link.sim.bad_messages(), 0);
    }
};

// The tests create widgets, so the generated main() has to set up a QApplication, as this macro
// does when Qt Widgets is in use.
QTEST_MAIN(TestWriteChanged)
#include "tst_write_changed.moc"
