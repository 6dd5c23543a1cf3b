// The version query of 8372 end to end: the article pick, the query typed
// into frmFleischmann and the module simulator on a pseudo-terminal.
#include "dialogs/version_query.h"
#include "editors/framework/editor_dispatch.h"
#include "editors/framework/expert_table.h"
#include "link/link.h"
#include "mainwindow/command_fixture.h"
#include "services/catalogue.h"
#include "support/sim_link.h"
#include "support/user_input.h"
#include "texts/own_texts.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPlatformSurfaceEvent>
#include <QPushButton>
#include <QWindow>

using namespace cmdtest;

namespace
{

// Plays the version query for article 8372 through the real dialog, with a simulated module at the
// other end of the link. The usual path is an article pick, which opens the modal query; a
// callback types the address and starts it, and the frames the simulator received are then
// compared with the program's globals. A successful query closes the dialog and loads an editor
// page chosen by the version, while a failed one leaves it open until it is cancelled. The
// callback must be set before the pick, because the pick does not return while the dialog is open.
const QByteArray kStartAt3 = QByteArray::fromHex("ED0F01050021413420000003000"
                                                 "06E");
const QByteArray kReadVersion = QByteArray::fromHex("ED0F0105002101342010000000003D");

// Compares whole messages, so a frame sent again counts again; the silent module row relies on
// this for its 10 starts.
int count_of(const QList<QByteArray> &messages, const QByteArray &m)
{
    return static_cast<int>(std::count(messages.begin(), messages.end(), m));
}

// Picks out the stop frames by length and two marker bytes, in the order received. The address
// bytes are not looked at, so a stop for any address is found and the caller can check bytes 11
// and 12 itself.
QList<QByteArray> stops(const QList<QByteArray> &messages)
{
    QList<QByteArray> out;
    // The length is tested first, which makes index 13 valid. The casts are needed where char is
    // signed: 0xE5 would otherwise be negative and never match.
    for (const QByteArray &m : messages)
        if (m.size() == 15 && static_cast<uint8_t>(m[0]) == 0xE5 && static_cast<uint8_t>(m[13]) == 0x40)
            out << m;
    return out;
}

// A click into the query's box, the address typed over its text, a click on Start.
void query_at(QWidget *query, const QString &address)
{
    auto *box = query->findChild<QLineEdit *>(QStringLiteral("txtadr"));
    QTest::mouseClick(box, Qt::LeftButton);
    // The keys below go to whatever widget has the focus, so the box must have it before the first
    // one is sent.
    QTRY_COMPARE(QApplication::focusWidget(), box);
    // Without this, a 5 typed after a failed 9 would join the old text to make a different
    // address.
    while (!box->text().isEmpty())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), address);
    QTest::mouseClick(query->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
}

} // namespace

class TestVersionQuery : public QObject
{
    Q_OBJECT
    std::unique_ptr<Program> p_;
    // The simulated modules and the link to them; it also keeps the list of received frames that
    // the tests read.
    std::unique_ptr<SimLink> link_;

    // What the callback saw while the dialog was up, kept because the checks run after it has
    // closed.
    struct Seen {
        // False means the query succeeded and closed the dialog by itself.
        bool open_after_start = false;
        bool start_enabled = false;
        // The text the box accepted, which can be shorter than the keys sent to it.
        QString typed;
    };

    // Picks 8372, types keys into the address box and presses Start (Enter
    // when enter is set); a query that leaves the dialog open is cancelled.
    Seen pick_and_query(const QString &keys, bool enter = false)
    {
        // The callback holds a share of its own, so the record does not depend on this function
        // still running.
        auto seen = std::make_shared<Seen>();
        when_modal_shown(QStringLiteral("frmFleischmann"), [seen, keys, enter](QWidget *w) {
            auto *query = static_cast<frmFleischmann *>(w);
            // Sent as single key presses so that the box can turn characters away, which setting
            // its text directly might bypass.
            QTest::keyClicks(query->txtadr(), keys);
            seen->typed = query->txtadr()->text();
            // Read before the start, while it still depends on the typed address alone.
            seen->start_enabled = query->cmdOK()->isEnabled();
            if (enter)
                QTest::keyClick(query->txtadr(), Qt::Key_Return);
            else
                query->cmdOK()->click();
            seen->open_after_start = query->isVisible();
            // A dialog still open has to be closed here, or the pick below would not return.
            if (query->isVisible())
                query->findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"))->click();
        });
        Program::pick(QStringLiteral("8372"));
        return *seen;
    }

private slots:
    void init()
    {
        p_ = std::make_unique<Program>();
        link_ = std::make_unique<SimLink>();
        QVERIFY2(link_->ok(), qPrintable(link_->error()));
        // These globals outlast a Program, so a value left by the row before could pass for the
        // result of this one.
        queried_module_address = 0;
        queried_sw_version = 0;
        queried_module_gen2 = false;
    }
    void cleanup()
    {
        // The program goes first, while the link it uses still exists.
        p_.reset();
        link_.reset();
    }

    void found_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("gen2");
        QTest::addColumn<int>("count"); // lncv_count once the page has loaded
        // 199 and 200 sit on either side of the change of generation: the LNCV count goes from 119
        // to 127 and another page is loaded.
        QTest::newRow("199: first generation") << 199 << "3" << false << 119;
        QTest::newRow("200: second generation") << 200 << "3" << true << 127;
        // The module sits at address 3 and is found without being named; the query then has to
        // report 3, not 65535.
        QTest::newRow("65535 learns the address") << 230 << "65535" << true << 127;
        // The word closed is an instruction to the test and is cut off before anything is typed.
        QTest::newRow("the closed link opens first") << 199 << "3 closed" << false << 119;
    }
    void found()
    {
        QFETCH(int, version);
        QFETCH(QString, typed);
        QFETCH(bool, gen2);
        QFETCH(int, count);
        // A module for article 8372 at address 3 whose LNCV 16 holds the version the query is to
        // read.
        const int m = link_->sim.add_module(8372, 3, {{16, version}});
        if (typed.endsWith(QLatin1String(" closed"))) {
            close_port();
            // Removes the seven characters of " closed", which leaves 3 to be typed.
            typed.chop(7);
        }
        // Started with the Enter key here; failed uses a click on the button.
        const Seen seen = pick_and_query(typed, true);
        QVERIFY(!seen.open_after_start);
        QVERIFY(Program::messages().isEmpty());

        // The stop awaits no answer: it may still be on its way.
        QTRY_COMPARE(stops(link_->sim.received()).size(), 1);
        // A request goes again when its answer comes late, as it may on a busy machine.
        const QList<QByteArray> sent = link_->sim.received();
        // With 65535 typed the start frame carries another address, so this exact frame is
        // expected only for 3.
        if (typed == QLatin1String("3"))
            QVERIFY(count_of(sent, kStartAt3) >= 1);
        QVERIFY(count_of(sent, kReadVersion) >= 1);
        const QList<QByteArray> stop = stops(sent);
        // The stop names the typed address, the module the one it answered with.
        QCOMPARE(stop[0].mid(11, 2),
                 typed == QLatin1String("3") ? QByteArray::fromHex("0300") : QByteArray("\x7F\x7F"));
        // The stop reached the module: the query does not leave it in programming mode.
        QVERIFY(!link_->sim.module(m).programming);

        QCOMPARE(queried_module_address, 3);
        QCOMPARE(queried_sw_version, version);
        QCOMPARE(queried_module_gen2, gen2);
        QCOMPARE(lncv_values[16], version);
        QCOMPARE(current_article_code, 8372);
        QCOMPARE(lncv_count, count);
        const QString page = version_query_page(version);
        QCOMPARE(page, gen2 ? QStringLiteral("frm81510_0") : QStringLiteral("frmBetriebsart"));
        QVERIFY(current_editor_form);
        // A page without a registered editor is shown in the expert table, so the expected window
        // depends on what this test program has registered.
        QCOMPARE(current_editor_form->objectName(),
                 editor_registered(page) ? page : QString::fromLatin1(kExpertTableWindow));
        QVERIFY(active_editor_page());
        if (typed == QLatin1String("65535")) {
            // The address the module answered with replaces the typed 65535 in LNCV 0 and in the
            // toolbar's box.
            QCOMPARE(lncv_values[0], 3);
            QCOMPARE(module_address_text(), QStringLiteral("3"));
        }
    }

    // However the query is left without asking, it leaves as Abbrechen does:
    // nothing sent, no article open, the article box empty for the next pick.
    void leftWithoutAsking_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Abbrechen") << false;
        QTest::newRow("Escape") << true;
    }
    void leftWithoutAsking()
    {
        QFETCH(bool, escape);
        // A module that could answer is present, so the empty list of received frames at the end
        // shows that nothing was asked.
        link_->sim.add_module(8372, 3, {{16, 210}});
        bool left = false;
        when_modal_shown(QStringLiteral("frmFleischmann"), [escape, &left](QWidget *w) {
            auto *query = static_cast<frmFleischmann *>(w);
            auto *cancel = query->findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"));
            QTest::keyClicks(query->txtadr(), QStringLiteral("3"));
            if (escape)
                QTest::keyClick(query->txtadr(), Qt::Key_Escape);
            else
                QTest::mouseClick(cancel, Qt::LeftButton);
            // Noted before the fallback click, which would close the dialog and hide the fault.
            left = !query->isVisible();
            if (!left)
                cancel->click(); // the run goes on to report it
        });
        Program::pick(QStringLiteral("8372"));
        QVERIFY2(left, "the query stayed open");
        QTRY_VERIFY(!shown_window(QStringLiteral("frmFleischmann")));
        QCOMPARE(article_text(), QString());
        QVERIFY(!article_open);
        QVERIFY(!active_editor_page());
        QVERIFY(link_->sim.received().isEmpty());
    }

    // The query's window is made at the size its layout asks for: made at
    // another and sized while it is being shown, an X server may keep it there.
    void madeAtItsLayoutSize()
    {
        // Watches for the moment the query's native window is created and notes its size then,
        // before it is shown. It returns false, so every event goes on to its receiver.
        struct Made : QObject {
            QSize size;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                // Qt names the window behind a widget after the widget with Window appended, so an
                // object of this name is a QWindow and the cast below holds.
                if (e->type() == QEvent::PlatformSurface && o->objectName() == QLatin1String("frmFleischmannWindow") &&
                    static_cast<QPlatformSurfaceEvent *>(e)->surfaceEventType() ==
                        QPlatformSurfaceEvent::SurfaceCreated)
                    size = static_cast<QWindow *>(o)->geometry().size();
                return false;
            }
        } made;
        // Installed on the application because the query's window does not exist yet and so cannot
        // be watched directly.
        qApp->installEventFilter(&made);
        QSize shown;
        QSize least;
        when_modal_shown(QStringLiteral("frmFleischmann"), [&](QWidget *query) {
            shown = query->size();
            least = query->minimumSizeHint();
            query->findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"))->click();
        });
        Program::pick(QStringLiteral("8372"));
        qApp->removeEventFilter(&made);
        // A default QSize is -1 by -1 and not valid. This catches a callback that never ran, for
        // which the next check would compare -1 with -1 and pass.
        QVERIFY(least.isValid());
        QVERIFY2(shown.width() >= least.width() && shown.height() >= least.height(), "shown below its layout's size");
        // Equal sizes mean the window was not resized between its creation and the time it was
        // shown.
        QCOMPARE(made.size, shown);
    }

    // After the query the toolbar's "Modul an" starts programming as after a
    // first query, however many tries the query took; for an address that is
    // not the queried module's it says why it does not.
    void programmingOnAfterTheQuery_data()
    {
        // Addresses separated by blanks, none of them answered, since the only module sits at 5.
        QTest::addColumn<QString>("tries"); // addresses typed into the query before 5
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("typed"); // into the toolbar
        QTest::newRow("first try, second generation") << "" << 205 << "5";
        QTest::newRow("after a failed try, second generation") << "9" << 205 << "5";
        QTest::newRow("after a failed try, first generation") << "9" << 100 << "5";
        QTest::newRow("after two failed tries") << "9 7" << 205 << "5";
        // The module answers at 5 but 6 is typed into the toolbar, so programming has to be
        // refused with a reason.
        QTest::newRow("first try, another address") << "" << 205 << "6";
        QTest::newRow("after a failed try, another address") << "9" << 205 << "6";
    }
    void programmingOnAfterTheQuery()
    {
        QFETCH(QString, tries);
        QFETCH(int, version);
        QFETCH(QString, typed);
        // LNCV 1 holds 42 so that the read at the end brings back a value the test can recognise.
        const int m = link_->sim.add_module(8372, 5, {{1, 42}, {16, version}});
        // Skipping empty parts makes an empty text a list of none; otherwise it would be one try
        // with an empty address.
        const QStringList failing = tries.split(u' ', Qt::SkipEmptyParts);
        when_modal_shown(QStringLiteral("frmFleischmann"), [failing](QWidget *query) {
            // Nobody answers the failing addresses, so waiting the full time for them would only
            // slow the test.
            SimLink::short_waits();
            for (const QString &address : failing) {
                query_at(query, address);
                QVERIFY(query->isVisible());
            }
            // The longer wait is back before 5 is asked, because this time an answer is expected.
            SimLink::short_waits(SimLink::kReplyWait);
            query_at(query, QStringLiteral("5"));
        });
        double_click_article(QStringLiteral("8372"));
        // The page may load after the double click has returned, so it is waited for.
        QTRY_VERIFY(active_editor_page());
        // One message for each failed try and none for the one that succeeded.
        QCOMPARE(Program::messages().size(), failing.size());
        QCOMPARE(queried_module_address, 5);
        QCOMPARE(queried_sw_version, version);

        // Drops the messages of the failed tries, so the checks below see only what btn1 causes.
        ui::clear_shown();
        p_->answer(Script{{ui::Ok, ui::No}, {}}); // the refusal, then the save question
        QLineEdit *address = module_address_box();
        QVERIFY(address);
        QTest::mouseClick(address, Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), typed);
        // Typing in the toolbar changes LNCV 0 straight away; no further step is needed before
        // btn1.
        QCOMPARE(lncv_values[0], typed.toInt());
        click_main_button("btn1");
        if (typed != QLatin1String("5")) {
            // The text takes the typed address and the version, then the queried module's address
            // and version: 6 and 205, then 5 and 205.
            const QString why =
                own_text(OwnText::ModuleNotQueried)
                    .arg(typed, QString::number(version), QStringLiteral("5"), QString::number(version));
            QVERIFY(!Program::messages().isEmpty());
            QCOMPARE(Program::messages().first().text, why);
            QVERIFY(p_->env->log_text().contains(why));
            QVERIFY(!programming_on);
            // The module has to be out of programming mode as well, not just the program's own
            // flag.
            QVERIFY(!link_->sim.module(m).programming);
            return;
        }
        QVERIFY(Program::messages().isEmpty());
        QVERIFY(programming_on);
        QCOMPARE(Program::panel(1), get_text(8009));
        QVERIFY(link_->sim.module(m).programming);
        QVERIFY(main_item_enabled(QStringLiteral("btn3")) && main_item_enabled(QStringLiteral("btn4")));

        // Reads the module: the 42 stored in it has to appear in lncv_values.
        click_main_button("btn3");
        QVERIFY(Program::messages().isEmpty());
        QCOMPARE(Program::panel(1), get_text(8015));
        QCOMPARE(lncv_values[1], 42);
        QCOMPARE(lncv_values[16], version);
    }

    // Page load and module read take the count from the catalogue, whose 8372
    // entry knows only the first generation.
    void count_by_generation_data()
    {
        QTest::addColumn<bool>("gen2");
        QTest::addColumn<int>("count");
        QTest::newRow("first generation") << false << 119;
        QTest::newRow("second generation") << true << 127;
    }
    void count_by_generation()
    {
        QFETCH(bool, gen2);
        QFETCH(int, count);
        set_article_text(QStringLiteral("8372 "));
        current_article_code = 8372;
        queried_module_gen2 = gen2;
        // Neither of the two expected counts, so a call that changed nothing would fail.
        lncv_count = 5;
        set_lncv_count_for_article();
        QCOMPARE(lncv_count, count);
    }

    void failed_data()
    {
        // Chooses which part of the link fails; with none the link works and the typed text is
        // what prevents the query.
        QTest::addColumn<QString>("fault"); // silent, read, port, none
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("starts"); // start frames sent to address 3
        QTest::addColumn<int>("stops");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("address"); // queried_module_address afterwards
        // Unanswered, the start may still have reached the module: it is stopped.
        QTest::newRow("silent module") << "silent"
                                       << "3" << 10 << 1
                                       << get_text(7076) + QStringLiteral(" 2 !\r\n") + get_text(7077) +
                                              QStringLiteral("3") + get_text(7078)
                                       << 0;
        // The start was answered, so the address is already 3 when the read fails; the version is
        // not taken over.
        QTest::newRow("read failing after the start still stops")
            << "read"
            << "3" << 1 << 1
            << get_text(7076) + QStringLiteral(" 2 !\r\n") + get_text(7077) + QStringLiteral("3") + get_text(7078) << 3;
        // Without a port no frame leaves the program, so there is nothing to stop either.
        QTest::newRow("port that does not open")
            << "port"
            << "3" << 0 << 0
            << get_text(7073) + QStringLiteral(" 1 !\r\n") + get_text(7074) + QStringLiteral("\r\n") + get_text(7075)
            << 0;
        // The box takes all five digits, but the start button stays disabled.
        QTest::newRow("above 65535 starts nothing") << "none"
                                                    << "70000" << 0 << 0 << "" << 0;
        // Nothing typed here gets into the box, and an empty box cannot be started.
        QTest::newRow("letters and signs stay out") << "none"
                                                    << "a -+" << 0 << 0 << "" << 0;
    }
    void failed()
    {
        QFETCH(QString, fault);
        QFETCH(QString, keys);
        QFETCH(int, starts);
        QFETCH(int, stops);
        QFETCH(QString, message);
        QFETCH(int, address);
        const int m = link_->sim.add_module(8372, 3, {{16, 210}});
        // Short waits only for what is to time out.
        if (fault == QLatin1String("silent")) {
            link_->sim.options().silent = true;
            SimLink::short_waits();
        }
        if (fault == QLatin1String("read")) {
            // The module answers the start but not the read of LNCV 16. Only the read wait is
            // shortened, so the start still has time to be answered.
            link_->sim.ignore(m, 16);
            link_timings.read_reply = SimLink::kShortWait;
        }
        if (fault == QLatin1String("port")) {
            // The open port is closed first so that the query has to open one itself and meets the
            // device set below.
            close_port();
            ComPort = QStringLiteral("/dev/null"); // a device, but no serial port
        }
        // A value no row produces: finding 77 again shows that a failed query leaves the old
        // version alone.
        queried_sw_version = 77;
        // Filled in beforehand so that the empty box checked after an error is the work of the
        // query.
        set_module_address_text(QStringLiteral("3"));

        const Seen seen = pick_and_query(keys);
        if (fault == QLatin1String("none")) {
            QCOMPARE(seen.typed, keys == QLatin1String("70000") ? keys : QString());
            QVERIFY(!seen.start_enabled);
        }
        // The dialog stays open in every row, so the user could try again; the helper then cancels
        // it.
        QVERIFY(seen.open_after_start);
        const QList<ui::Shown> shown = Program::messages();
        QCOMPARE(shown.isEmpty() ? QString() : shown.first().text, message);
        // The last try's wait may end before the simulator has read its request.
        QTRY_COMPARE(count_of(link_->sim.received(), kStartAt3), starts);
        // The leading colons reach the function, because the local int of the same name hides it
        // here.
        QTRY_COMPARE(::stops(link_->sim.received()).size(), stops);
        QCOMPARE(queried_module_address, address);
        QCOMPARE(queried_sw_version, 77);
        if (!message.isEmpty()) {
            QVERIFY(p_->env->log_text().contains(fault == QLatin1String("port")
                                                     ? QStringLiteral("form flm cmdOK -->ComPort error: 1")
                                                     : QStringLiteral("form flm cmdOK -->Modul error: 2")));
            QCOMPARE(module_address_text(), QString());
        }
        // Cancelling leaves no article picked and no page loaded, whichever way the query failed.
        QCOMPARE(article_text(), QString());
        QVERIFY(!active_editor_page());
    }
};

QTEST_MAIN(TestVersionQuery)
#include "tst_version_query.moc"
