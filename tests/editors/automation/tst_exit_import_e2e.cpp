// The exit page's "aus Modul laden" against two simulated modules over the
// real link on a pseudo-terminal: the exit manager at the toolbar address, the
// entry manager at the page's entry-manager address.
#include "support/user_input.h"
#include "texts/texts.h"
#include "track_link_fixture.h"

using namespace exittest;
using namespace tracklink;

namespace
{
// The LNCV requests received, "start 8151 9", "read 8151 20", "stop 8150 5",
// a request repeated at once (a further try) counted once.
QStringList requests(const LnSim &sim)
{
    QStringList l;
    for (const QByteArray &m : sim.received()) {
        if (m.size() != 15)
            continue;
        const int op = static_cast<unsigned char>(m[0]);
        const int flags = LnSim::field_byte(m, 13);
        const int article = LnSim::field_word(m, 7);
        QString s;
        if (op == 0xE5)
            s = QStringLiteral("stop %1 %2").arg(article).arg(LnSim::field_word(m, 11));
        else if (flags & 0x80)
            s = QStringLiteral("start %1 %2").arg(article).arg(LnSim::field_word(m, 11));
        else
            s = QStringLiteral("read %1 %2").arg(article).arg(LnSim::field_word(m, 9));
        if (l.isEmpty() || l.last() != s)
            l << s;
    }
    return l;
}

// Starts that got no answer, each followed by its stop.
QStringList unanswered(const QList<int> &articles, int address)
{
    QStringList l;
    for (int article : articles)
        l << QStringLiteral("start %1 %2").arg(article).arg(address)
          << QStringLiteral("stop %1 %2").arg(article).arg(address);
    return l;
}

QStringList reads(int article, int last)
{
    QStringList l;
    for (int n = 20; n <= last; ++n)
        if ((n % 10 != 1 || n > 111) && (n < 121 || n > 123)) // neither routes nor bypass rows
            l << QStringLiteral("read %1 %2").arg(article).arg(n);
    return l;
}

bool main_enabled(const char *name)
{
    auto *w = main_window()->findChild<QWidget *>(QLatin1String(name));
    return w && w->isEnabled();
}
} // namespace

class TestExitImportE2E : public QObject, LinkedProgram
{
    Q_OBJECT
    int exit_ = -1;

    // The 81500 exit page with programming on at address 5 and the entry
    // manager's address typed.
    void open_page(const QString &entry_address)
    {
        QVERIFY(Program::pick_and_program(QStringLiteral("81500"), QStringLiteral("5")));
        QVERIFY(replace_editor_page(QStringLiteral("frmAusfahrmanag")));
        lncv_values[21] = lncv_values_read[21] = 121;
        click(QStringLiteral("chkAusEin"));
        type_into(QStringLiteral("txtAdrEin"), -1, entry_address);
        update_modified_state();
        link_->sim.clear_log();
        ui::clear_shown();
    }

private slots:
    void initTestCase() { quiet_offscreen_size_hints(); }
    void init()
    {
        start();
        if (QTest::currentTestFailed())
            return;
        exit_ = link_->sim.add_module(8150, 5, {{2, 1}});
    }
    void cleanup() { stop(); }

    void entryManagerOf81510()
    {
        link_->sim.add_module(8151, 9, {{20, 17}, {21, 999}, {22, 20001}, {30, 18}, {111, 4}, {120, 444}});
        open_page(QStringLiteral("9"));
        // Two starts time out, the third is answered.
        link_timings.start_reply = SimLink::kMixedWait;
        link_timings.tries = LinkTimings{}.tries;
        QStringList panels; // panel 1 whenever a request reaches the bus
        QObject::connect(&link_->sim, &LnSim::message_received, &link_->sim, [&panels] {
            if (panels.isEmpty() || panels.last() != Program::panel(1))
                panels << Program::panel(1);
        });
        click(QStringLiteral("Command2"));
        const QString search = get_text(5074);
        QCOMPARE(panels, (QStringList{search + "81500]", get_text(5075) + "8372]", search + "81510]"}));
        // Each start without an answer is stopped where it went.
        QStringList expected{QStringLiteral("stop 8150 5")};
        expected << unanswered({8150, 8372, 8372}, 9) << QStringLiteral("start 8151 9");
        expected << reads(8151, 120) << QStringLiteral("stop 8151 9") << QStringLiteral("start 8150 5");
        QCOMPARE(requests(link_->sim), expected);
        QCOMPARE(Program::messages().size(), 0);
        QCOMPARE(Program::panel(1), get_text(5089));
        QCOMPARE(lncv_values[20], 17);
        QCOMPARE(lncv_values[22], 20001);
        QCOMPARE(lncv_values[30], 18);
        QCOMPARE(lncv_values[120], 444);
        QCOMPARE(lncv_values[21], 121); // the exit manager's own route
        QCOMPARE(lncv_values[111], 66666);
        QCOMPARE(current_article_code, 8150);
        QCOMPARE(lncv_count, 119);
        QVERIFY(link_->sim.module(exit_).programming);
        QVERIFY(values_modified); // closing the page asks to save them
        QCOMPARE(Program::panel(2), get_text(9000));
        QVERIFY(active_editor_page()->isEnabled() && main_window()->isEnabled());
        QCOMPARE(text(QStringLiteral("txtTavraadr"), 20), QStringLiteral("17"));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("entry");   // what the entry manager does
        QTest::addColumn<QString>("message"); // the message shown
        QTest::addColumn<QString>("last");    // the last request sent
        QTest::newRow("no entry manager")
            << "none" << get_text(5084) + "10 !\r\n" + get_text(5085) + "9" + get_text(5086) << "start 8150 5";
        QTest::newRow("silent mid-read") << "silent"
                                         << get_text(5081) + "2 !\r\n" + get_text(5082) + "9" + get_text(5083)
                                         << "start 8150 5";
    }
    void failures()
    {
        QFETCH(QString, entry);
        QFETCH(QString, message);
        QFETCH(QString, last);
        if (entry == QLatin1String("silent")) {
            const int m = link_->sim.add_module(8150, 9, {{20, 17}, {30, 18}});
            link_->sim.ignore(m, 40);
        }
        open_page(QStringLiteral("9"));
        // Short waits only for what is to time out.
        if (entry == QLatin1String("silent"))
            link_timings.read_reply = SimLink::kMixedWait; // the reads before it are answered
        else
            SimLink::short_waits();
        const LncvTable before = lncv_values;
        click(QStringLiteral("Command2"));
        // The stop awaits no answer: it may still be on its way.
        QTRY_COMPARE(requests(link_->sim).last(), last);
        if (entry == QLatin1String("none")) // four attempts, two of them under 8372, each stopped again
            QCOMPARE(requests(link_->sim), QStringList{"stop 8150 5"} + unanswered({8150, 8372, 8372, 8151}, 9) +
                                               QStringList{"start 8150 5"});
        QCOMPARE(Program::messages().size(), 1);
        QCOMPARE(Program::messages().first().text, message);
        QCOMPARE(Program::messages().first().style, ui::OkOnly | ui::Exclamation);
        for (int n = 0; n <= 127; ++n)
            QCOMPARE(lncv_values[n], before[n]);
        QCOMPARE(current_article_code, 8150);
        QCOMPARE(lncv_count, 119);
        // The exit manager is back in programming mode, as the toolbar shows.
        QVERIFY(programming_on && link_->sim.module(exit_).programming);
        QVERIFY(!main_enabled("btn1") && main_enabled("btn2") && main_enabled("btn3"));
        QVERIFY(active_editor_page()->isEnabled() && main_window()->isEnabled());
    }

    void nothingSent_data()
    {
        QTest::addColumn<QString>("toolbar");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty toolbar address") << ""
                                               << "9" << get_text(5087) + "99 !\r\n" + get_text(5088);
        QTest::newRow("entry address -") << "5"
                                         << "-" << get_text(5076);
    }
    void nothingSent()
    {
        QFETCH(QString, toolbar);
        QFETCH(QString, entry);
        QFETCH(QString, message);
        open_page(QStringLiteral("9"));
        if (toolbar.isEmpty()) { // the box takes typing once programming is off
            click_main_button("btn2");
            retype_box(module_address_box(), toolbar);
            link_->sim.clear_log();
        }
        if (entry == QLatin1String("-"))
            ctl<QLineEdit>(QStringLiteral("txtAdrEin"))->setText(entry);
        click(QStringLiteral("Command2"));
        QVERIFY(requests(link_->sim).isEmpty());
        QCOMPARE(Program::messages().size(), 1);
        QCOMPARE(Program::messages().first().text, message);
        if (entry == QLatin1String("-"))
            QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("txtAdrEin")));
        else
            QVERIFY(main_enabled("btn1") && !main_enabled("btn2"));
        QVERIFY(active_editor_page()->isEnabled() && main_window()->isEnabled());
    }

    // A second click that arrives while the first import waits starts nothing.
    void clickDuringTheWait()
    {
        link_->sim.add_module(8150, 9, {{20, 17}});
        open_page(QStringLiteral("9"));
        auto *command = btn(QStringLiteral("Command2"));
        bool second_sent = false;
        // The first request on the bus: the import waits for its answer now.
        QObject::connect(&link_->sim, &LnSim::message_received, command, [command, &second_sent] {
            if (!second_sent) {
                second_sent = true;
                emit command->clicked(false);
            }
        });
        click(QStringLiteral("Command2"));
        QVERIFY(second_sent);
        QCOMPARE(requests(link_->sim).count(QStringLiteral("stop 8150 5")), 1);
        QCOMPARE(lncv_values[20], 17);
    }
    void twoExitManagers_data()
    {
        QTest::addColumn<QString>("entry"); // what the entry manager does
        QTest::newRow("answers") << "answers";
        QTest::newRow("no entry manager") << "none";
        QTest::newRow("silent mid-read") << "silent";
        QTest::newRow("restart unanswered") << "restart unanswered";
    }
    // Two exit managers of one article on the bus, the one at 1 switched on on
    // the user's road and the neighbour's address typed into "Adresse": the
    // import stops and restarts the exit manager in programming mode whatever
    // the entry manager does, the neighbour hears nothing, and programming is on
    // exactly where the exit manager is.
    void twoExitManagers()
    {
        QFETCH(QString, entry);
        LnSim &sim = link_->sim;
        const int ours = sim.add_module(8151, 1, {{0, 1}, {2, 9}, {16, 205}});
        const int neighbour = sim.add_module(8151, 2, {{0, 2}, {2, 9}, {16, 205}});
        int entry_manager = -1;
        if (entry != QLatin1String("none"))
            entry_manager = sim.add_module(8151, 9, {{20, 17}, {30, 18}});
        if (entry == QLatin1String("silent"))
            sim.ignore(entry_manager, 40);
        read_and_go_on_to(QStringLiteral("81510"), 1, "frm81510_5");
        click(QStringLiteral("chkAusEin"));
        retype_box(ctl<QLineEdit>(QStringLiteral("txtAdrEin")), QStringLiteral("9"));
        retype_box(module_address_box(), QStringLiteral("2")); // takes no typing while programming is on
        QCOMPARE(module_address_text(), QStringLiteral("1"));
        sim.clear_log();
        ui::clear_shown();
        if (entry == QLatin1String("none"))
            SimLink::short_waits();
        else if (entry == QLatin1String("silent"))
            link_timings.read_reply = SimLink::kMixedWait; // the reads before it are answered
        else if (entry == QLatin1String("restart unanswered"))
            sim.options().answer_limit = 1 + int(reads(8151, 127).size()); // the entry manager's start and reads

        click(QStringLiteral("Command2"));
        const bool restarted = entry != QLatin1String("restart unanswered");
        QStringList expected{QStringLiteral("stop 8151 1"), QStringLiteral("start 8151 9")};
        if (entry == QLatin1String("none"))
            expected << QStringLiteral("stop 8151 9") << unanswered({8150, 8372, 8372}, 9);
        else if (entry == QLatin1String("silent"))
            expected << reads(8151, 39) << QStringLiteral("read 8151 40") << QStringLiteral("stop 8151 9");
        else
            expected << reads(8151, 127) << QStringLiteral("stop 8151 9");
        expected << QStringLiteral("start 8151 1");
        if (!restarted)
            expected << QStringLiteral("stop 8151 1"); // it may have heard the start
        QTRY_COMPARE(requests(sim), expected);
        QCOMPARE(Program::messages().size(), entry == QLatin1String("answers") ? 0 : 1);

        QCOMPARE(programming_on, restarted);
        QCOMPARE(sim.module(ours).programming, restarted);
        QVERIFY(!sim.module(neighbour).programming);
        if (entry_manager >= 0)
            QVERIFY(!sim.module(entry_manager).programming);
        QCOMPARE(main_enabled("btn2"), restarted);
        QCOMPARE(main_enabled("btn1"), !restarted);
        QCOMPARE(module_address_text(), QStringLiteral("1"));
        const bool read_whole = entry == QLatin1String("answers") || !restarted;
        QCOMPARE(lncv_values[20], read_whole ? 17 : 0);

        // Programming off stops the exit manager, nothing else.
        if (restarted) {
            sim.clear_log();
            click_main_button("btn2");
            QTRY_COMPARE(requests(sim), QStringList{QStringLiteral("stop 8151 1")});
            QVERIFY(!sim.module(ours).programming);
        }
    }

    // "Adresse" 65535 started the one exit manager on the bus: the import stops
    // every module of the article there, and starts again only the exit manager
    // that start learnt, not the entry manager it has just read; the box and
    // LNCV 0 keep naming it.
    void exitManagerStartedAtEveryAddress()
    {
        LnSim &sim = link_->sim;
        const QMap<int, int> values{{2, 9}, {16, 205}, {20, 17}, {30, 18}};
        const int ours = sim.add_module(8151, 1, values);
        read_and_go_on_to(QStringLiteral("81510"), 65535, "frm81510_5");
        QCOMPARE(module_address_text(), QStringLiteral("1"));
        QCOMPARE(lncv_values[0], 1);
        // An entry manager of the same article, joined since: it hears every start to 65535.
        const int entry_manager = sim.add_module(8151, 9, values);
        click(QStringLiteral("chkAusEin"));
        retype_box(ctl<QLineEdit>(QStringLiteral("txtAdrEin")), QStringLiteral("9"));
        sim.clear_log();
        ui::clear_shown();

        click(QStringLiteral("Command2"));
        // Started again, the exit manager is the one the first start learnt.
        QStringList expected{QStringLiteral("stop 8151 65535"), QStringLiteral("start 8151 9")};
        expected << reads(8151, 127) << QStringLiteral("stop 8151 9") << QStringLiteral("start 8151 1");
        QTRY_COMPARE(requests(sim), expected);
        QCOMPARE(Program::messages().size(), 0);
        QCOMPARE(lncv_values[20], 17);
        QCOMPARE(lncv_values[0], 1);
        QCOMPARE(module_address_text(), QStringLiteral("1"));
        QVERIFY(programming_on);
        QTRY_VERIFY(sim.module(ours).programming);
        QTRY_VERIFY(!sim.module(entry_manager).programming);

        sim.clear_log();
        click_main_button("btn2");
        QTRY_COMPARE(requests(sim), QStringList{QStringLiteral("stop 8151 1")});
        QTRY_VERIFY(!sim.module(ours).programming && !sim.module(entry_manager).programming);
    }
};

QTEST_MAIN(TestExitImportE2E)
#include "tst_exit_import_e2e.moc"
