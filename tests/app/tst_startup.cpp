/*
 * Runs the start sequence, and single steps of it, in the folders a TestEnv supplies, and compares
 * the outcome with fixed values: globals, files on disk, log lines, stored settings and recorded
 * messages. run_startup() returns -1 when the main window is up, 0 when another instance holds the
 * lock and 1 when a folder cannot be made. A test prepares files, settings and globals before that
 * call, and a DialogAnswer must already be running if the language dialog may open. Globals such
 * as language_id and the LNCV tables outlive a test, so tests set the ones they depend on. The
 * same executable, started with KV_HOLD_LOCK set, plays the first instance for the lock test.
 */
#include "app/startup.h"
#include "editors/automation/core/operating_modes.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/unload_forms.h"
#include "mainwindow/article_list.h"
#include "mainwindow/docking.h"
#include "mainwindow/main_window.h"
#include "platform/single_instance.h"
#include "platform/ui_dialogs.h"
#include "services/app_paths.h"
#include "services/catalogue.h"
#include "services/editor_state.h"
#include "services/language.h"
#include "services/log.h"
#include "services/programming_state.h"
#include "services/settings.h"
#include "services/system_services.h"
#include "services/working_state.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QListWidget>
#include <QProcess>
#include <QSettings>
#include <QtTest>
#include <cstdio>

namespace
{

// Runs action on the language dialog as soon as it shows; counts the showings.
struct DialogAnswer {
    // Raised before the action runs, so an action can read which showing it is answering; the
    // first one sees 1.
    int shown = 0;
    std::function<void(frmSelectLng *)> action;
    QTimer timer;
    // Must exist before the call that opens the dialog, because that call does not return until
    // the dialog closes; the timer answers from inside the dialog's own event loop.
    explicit DialogAnswer(std::function<void(frmSelectLng *)> a) : action(std::move(a))
    {
        // The timer keeps polling every 5 ms and is not single-shot, so a second dialog in the
        // same test is answered too.
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto *d = qobject_cast<frmSelectLng *>(QApplication::activeModalWidget());
            if (!d || d->property("answered").toBool())
                return;
            // The mark sits on the dialog object. Later ticks that find the same dialog, for
            // instance while the action is still sending events, return early, while a new dialog
            // has no mark and counts as another showing.
            d->setProperty("answered", true);
            ++shown;
            action(d);
        });
        timer.start();
    }
};

void double_click(frmSelectLng *d, const QString &name)
{
    QListWidget *lst = d->lst();
    // value(0) gives a null pointer when no entry has exactly this text, which the next check
    // reports; QVERIFY returns from this helper, not from the test that started the dialog.
    QListWidgetItem *item = lst->findItems(name, Qt::MatchExactly).value(0);
    QVERIFY(item);
    const QPoint at = lst->visualItemRect(item).center();
    // Item views take mouse input on their viewport, and visualItemRect() is in viewport
    // coordinates, so the point fits without mapping.
    QTest::mouseClick(lst->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(lst->viewport(), Qt::LeftButton, {}, at);
}

void pick_with_enter(frmSelectLng *d, const QString &name)
{
    QListWidget *lst = d->lst();
    // Making the entry current also selects it, which matters because Enter without a selection
    // leaves the dialog open.
    lst->setCurrentItem(lst->findItems(name, Qt::MatchExactly).value(0));
    QTest::keyClick(lst, Qt::Key_Return);
}

QStringList log_lines(const QString &text)
{
    // The log ends with a line break, so "a\r\nb\r\n" splits into "a", "b" and an empty part;
    // dropping that part gives 2 lines, and an empty log gives none.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so messages, responder and command line
    // of the row before do not reach the next one.
    void init()
    {
        ui::clear_shown();
        ui::set_responder({});
        set_command_line(QString());
    }
    // Runs after a failed check as well, so a window left up by a test that stopped halfway is
    // still destroyed before the next row.
    void cleanup()
    {
        destroy_main_window();
        ui::clear_responder();
    }

    void first_run_in_an_empty_folder()
    {
        TestEnv env(TestEnv::Empty);
        QVERIFY(QDir(env.app()).isEmpty());
        DialogAnswer answer([](frmSelectLng *d) { double_click(d, "CZ"); });
        // A leftover value that the start has to clear; it is checked against kNoValue further
        // down.
        lncv_values[5] = 3;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(run_startup(QString()), -1);
        // The time is reported for information and no limit is checked.
        qInfo("start-up to a shown main window: %lld ms", static_cast<long long>(clock.elapsed()));
        QCOMPARE(answer.shown, 1);
        // The entry "CZ" stands for slot 7, and the same 7 must turn up in the new INI file and in
        // the help file name.
        QCOMPARE(language_id, int16_t(7));

        QVERIFY(QFileInfo(env.app() + "/bilder").isDir());
        QVERIFY(QFileInfo(env.app() + "/log").isDir());
        QCOMPARE(file_bytes(env.temp() + "/ver.dat"), QByteArray("1.6.0.2\r\n"));
        const QByteArray conf = file_bytes(env.app() + "/KVT.conf");
        // One carriage return for each of the 25 entries; the closing "###" line has no line
        // break. The catalogue check counts these breaks on the next start, so a file written here
        // must have exactly 25.
        QCOMPARE(conf.count('\r'), 25);
        QVERIFY(conf.startsWith("72110, 0, 11\r\n") && conf.endsWith("39000, 24, 2047\r\n\"###\""));
        QVERIFY(file_bytes(env.app() + "/KVT.INI").startsWith("[LngPtnr]\r\nLngId=7\r\n\r\n[INTERFACE]"));
        QVERIFY(QFileInfo::exists(env.app() + "/Artikel.dat"));
        QCOMPARE(QFileInfo(env.app() + "/Artikel.dat").size(), qint64(0));
        QCOMPARE(catalogue_count, 25);
        QCOMPARE(help_file_path, env.app() + "/KVT_help_7.chm");
        // The 3 put in before the start is gone, so the start resets the value table.
        QCOMPARE(lncv_values[5], kNoValue);
        QVERIFY(main_window() && main_window()->isVisible());

        const QStringList lines = log_lines(env.log_text());
        // Fixes the number of lines before the loop compares them in order, so lines[i] exists for
        // all nine expected parts.
        QCOMPARE(lines.size(), 9);
        const QStringList expected = {" Last Run: ",
                                      " User hat Adminrechte: " + log_flag_text(user_is_admin()),
                                      QString::fromUtf8(" KVT.conf gelöscht? ") + log_flag_text(true),
                                      " INI->: " + env.app() + "/KVT.INI",
                                      " Bilder->: " + env.app() + "/bilder/",
                                      " LOG->: " + log_path,
                                      " Temp->: " + env.temp(),
                                      " Vers.->: " + env.temp() + "/ver.dat",
                                      ": sub Main -->no ini file"};
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(lines[i].contains(expected[i]), qPrintable(lines[i]));
        QVERIFY(lines[0].contains("  Version: 1.6.0.2 64Bit OS: "));
        // The flag must also end the line. It is true on a first run because a missing KVT.conf
        // counts as deleted.
        QVERIFY(lines[2].endsWith(log_flag_text(true)));

        // The next start in the same folder: nothing to renew, the INI decides.
        destroy_main_window();
        // The log is closed before its file is removed, so the second start begins an empty one
        // and its lines can be counted alone.
        close_log();
        // Back to undecided; with the 7 still in place the test could not show that the INI file
        // supplies it.
        language_id = 0;
        QFile::remove(log_path);
        QCOMPARE(run_startup(QString()), -1);
        // The answerer is still running, so an unchanged count of 1 proves that the second start
        // did not ask.
        QCOMPARE(answer.shown, 1);
        QCOMPARE(language_id, int16_t(7));
        const QStringList again = log_lines(env.log_text());
        // One line fewer than the first run, because the INI file exists now and the "no ini file"
        // line is not written.
        QCOMPARE(again.size(), 8);
        QVERIFY(again[2].endsWith(QString::fromUtf8(" KVT.conf gelöscht? ") + log_flag_text(false)));
    }

    // A stored option that does not convert blames no file and ends no start:
    // the template's value stands in, and the log names the value.
    void bad_stored_option_keeps_the_start()
    {
        // Puts a language in the INI file so that no dialog opens, and an expert=True there which
        // must not win over the stored options.
        TestEnv env(TestEnv::Empty);
        put_file(env.app() + "/KVT.INI", "[LngPtnr]\r\nLngId=1\r\n[Experte]\r\nexpert=True\r\n");
        QSettings stored("Morvenhal", "Korvista");
        stored.setValue("EXPERTE", "ja");
        stored.setValue("COMPORT", "/dev/ttyUSB0");
        // Writes the values out before the start reads them through a settings object of its own.
        stored.sync();
        // Set to the opposite of the expected result, so that false afterwards shows the start
        // assigned it.
        expert = true;
        QCOMPARE(run_startup(QString()), -1);
        QVERIFY(main_window() && main_window()->isVisible());
        // value(0) and not [0], because the list is expected to be empty and the failure text may
        // be built even when the check passes.
        QVERIFY2(ui::shown().isEmpty(), qPrintable(ui::shown().value(0).text));
        QVERIFY(!expert); // the template's, not the file's: options are stored
        // One bad value does not spoil the others: the port stored beside it is still taken over.
        QCOMPARE(ComPort, QStringLiteral("/dev/ttyUSB0"));
        QVERIFY(env.log_text().contains(": Einstellung Registry EXPERTE=\"ja\" ungueltig, es gilt die Vorlage: False"));
    }

    // A first run docks the article list on the left, beside the editors
    // rather than over them; a placement the user chose and the program stored wins.
    void article_list_placement_at_start_data()
    {
        // An empty text in this column makes the test write no placement at all, which is how a
        // first run looks.
        QTest::addColumn<QString>("dock"); // stored hFormDock, empty: nothing stored
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("placement");
        // Placement 3 is docked left, 4 docked right and 0 floating; a first run must end in the
        // same 3 as a stored left docking.
        QTest::newRow("first run") << QString() << QString() << 3;
        QTest::newRow("stored left") << QStringLiteral("True") << QStringLiteral("True") << 3;
        QTest::newRow("stored right") << QStringLiteral("True") << QStringLiteral("False") << 4;
        QTest::newRow("stored floating") << QStringLiteral("False") << QStringLiteral("False") << 0;
    }
    void article_list_placement_at_start()
    {
        QFETCH(QString, dock);
        QFETCH(QString, left);
        QFETCH(int, placement);
        TestEnv env;
        if (!dock.isEmpty()) {
            QSettings stored("Morvenhal", "Korvista");
            stored.setValue("hFormDock", dock);
            stored.setValue("hDockleft", left);
        }
        // The language comes from the command line, so no dialog holds up the start.
        QCOMPARE(run_startup("LNGID=1"), -1);
        MainWindow *mw = main_window();
        QVERIFY(mw && mw->isVisible());
        // Lets pending layout and show events run, since the geometry compared below is not
        // settled before them.
        QCoreApplication::processEvents();
        QCOMPARE(article_list_placement(), placement);
        // Expected on in all four rows, the floating one included; the two entries after it tell
        // left from right.
        QCOMPARE(menu_checked("mnuAnsicht_20"), true);
        QCOMPARE(menu_checked("mnuAnsicht_25"), placement == 3);
        QCOMPARE(menu_checked("mnuAnsicht_30"), placement == 4);
        QWidget *list = mw->article_list_panel();
        QVERIFY(list->isVisible());
        if (placement != 0) {
            // The editor area is mapped into main window coordinates, the ones the docked panel's
            // geometry is in; without the mapping the two rectangles could not be compared. A
            // floating list is left out because it may lie anywhere.
            const QRect area(mw->mdi()->mapTo(mw, QPoint(0, 0)), mw->mdi()->size());
            QVERIFY(!area.intersects(list->geometry()));
        }
        // The close stores what the run ended with, so the next start keeps it.
        set_end_program_hook([](int) {});
        // The empty hook set above stands in for the end of the program, so closing the window
        // leaves the test process running; the hook is removed again right after.
        mw->close();
        set_end_program_hook({});
        // Read through a new settings object. In the first-run row this turns from nothing stored
        // into the text for true, since the list ended docked.
        QCOMPARE(QSettings("Morvenhal", "Korvista").value("hFormDock").toString(), flag_text(placement != 0));
    }

    // The module an earlier run stored opens as the run's first event, as its
    // article, whether or not the window has been activated.
    void last_module_opens_at_start_data()
    {
        // An invalid variant means the key is not written, which differs from storing an empty or
        // zero value.
        QTest::addColumn<QVariant>("last"); // stored xLastModule, invalid: nothing stored
        QTest::addColumn<bool>("option");
        QTest::addColumn<QString>("page");
        QTest::newRow("booster stored") << QVariant(72140) << true << "frm72140";
        QTest::newRow("option off") << QVariant(72140) << false << "";
        QTest::newRow("nothing stored") << QVariant() << true << "";
    }
    void last_module_opens_at_start()
    {
        QFETCH(QVariant, last);
        QFETCH(bool, option);
        QFETCH(QString, page);
        TestEnv env;
        {
            // The inner block ends this object's life before the start, and its destructor writes
            // out what is still pending.
            QSettings stored("Morvenhal", "Korvista");
            if (last.isValid())
                stored.setValue("xLastModule", last);
            // This option is stored as the number 1 or 0, whereas EXPERTE below is stored as text.
            stored.setValue("xLastView", option ? 1 : 0);
            stored.setValue("EXPERTE", "False"); // an earlier run's close stores its options
        }
        QCOMPARE(run_startup("LNGID=1"), -1);
        // Checked before events are processed: the start only queues the opening, and the module
        // must not be open when run_startup() returns.
        QVERIFY(!article_open); // the run's first event opens it
        QCoreApplication::processEvents();
        EditorForm *open = active_editor_page();
        // The page's object name is "frm" and the article number, so 72140 gives "frm72140"; no
        // page compares as the empty text.
        QCOMPARE(open ? open->objectName() : QString(), page);
        QCOMPARE(article_open, !page.isEmpty());
        QCOMPARE(article_text(), page.isEmpty() ? QString() : last.toString());
        // The page is closed and the editor forms are forgotten while the environment still
        // exists, so the next row does not find a page of this one.
        if (open)
            QVERIFY(close_editor_form(open));
        forget_editor_forms();
    }

    void dialog_closed_without_choice_at_first_start()
    {
        TestEnv env(TestEnv::Empty);
        // First showing closed; should the main window's captions ask again, English.
        DialogAnswer answer([&](frmSelectLng *d) {
            // The action reads the counter of the object it belongs to. That works because the
            // count is raised before the call: 1 on the first showing, 2 on the next.
            if (answer.shown == 1)
                d->reject();
            else
                double_click(d, "Englisch");
        });
        QCOMPARE(run_startup(QString()), -1);
        QVERIFY(answer.shown >= 1);
        // Two endings are accepted: if the dialog was not shown again the run falls back to
        // language 1, otherwise the second showing chose English, slot 2.
        QCOMPARE(int(language_id), answer.shown == 1 ? 1 : 2);
        // The template stores the language the run ended up with.
        QCOMPARE(read_ini_value(ini_path, "LngPtnr", "LngId"), QString::number(language_id));
        // The help path keeps the 0 of the undecided language, whichever language the run ended up
        // with.
        QCOMPARE(help_file_path, env.app() + "/KVT_help_0.chm");
    }

    void catalogue_check_data()
    {
        // The expected count is 25 line breaks, so 24 and 26 test both sides of it. A missing file
        // is reported as deleted too, so that a new one gets written.
        QTest::addColumn<int>("line_breaks"); // -1: no file
        QTest::addColumn<bool>("deleted");
        QTest::newRow("missing") << -1 << true;
        QTest::newRow("24") << 24 << true;
        QTest::newRow("25") << 25 << false;
        QTest::newRow("26") << 26 << true;
    }
    void catalogue_check()
    {
        QFETCH(int, line_breaks);
        QFETCH(bool, deleted);
        TestEnv env;
        if (line_breaks >= 0) {
            QByteArray bytes;
            // The entries are well formed but not the template's own, so the row with 25 shows
            // that an edited file is kept as long as its line count is right.
            for (int i = 0; i < line_breaks; ++i)
                bytes += "edited, " + QByteArray::number(i) + ", 1\r\n";
            put_file(catalogue_conf_path, bytes + "\"###\"");
        }
        QCOMPARE(remove_damaged_catalogue(), deleted);
        QCOMPARE(QFile::exists(catalogue_conf_path), !deleted);
    }

    void damaged_entry_renews_the_catalogue()
    {
        TestEnv env(TestEnv::Empty);
        QDir().mkpath(env.app());
        QByteArray bytes;
        // 25 line breaks let the file pass the count check; the word in the third field then fails
        // when the entries are read, which is the second way to a renewed catalogue.
        for (int i = 0; i < 25; ++i)
            bytes += "72110, " + QByteArray::number(i) + ", kaputt\r\n";
        put_file(env.app() + "/KVT.conf", bytes + "\"###\"");
        QCOMPARE(run_startup("LNGID=1"), -1);
        QCOMPARE(ui::shown().size(), 1);
        QCOMPARE(ui::shown()[0].text, get_text(8647) + "\r\n" + get_text(8648));
        QCOMPARE(catalogue_count, 25);
        // The damaged lines contain no 116 anywhere, so this value must come from the renewed
        // catalogue.
        QCOMPARE(catalogue_lncv_counts[6], int16_t(116));
    }

    void log_trim_border_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("after");
        // The limit itself is still allowed. One byte more cuts the log to its last 65532 bytes
        // plus a line break, 65534 bytes in all.
        QTest::newRow("5,000,000 stays") << qint64(5'000'000) << qint64(5'000'000);
        QTest::newRow("5,000,001 is cut") << qint64(5'000'001) << qint64(65532 + 2);
    }
    void log_trim_border()
    {
        QFETCH(qint64, size);
        QFETCH(qint64, after);
        TestEnv env;
        // The file is replaced and trimmed from outside the running log, so the log must not hold
        // it open.
        close_log();
        QByteArray bytes(size, 'a');
        // One different byte at the very end shows which part survives: after a cut the text must
        // still end in z, so the tail is kept and not the beginning.
        bytes[size - 1] = 'z';
        put_file(log_path, bytes);
        trim_run_log();
        const QByteArray now = file_bytes(log_path);
        QCOMPARE(qint64(now.size()), after);
        QVERIFY(now.endsWith(size == after ? "z" : "z\r\n"));
    }

    void language_sources_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("ini"); // empty: no file
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("dialog");
        // Slot 3 is what a refused command line falls back to, so a result of 3 means that LNGID
        // was ignored and the INI file decided.
        const QByteArray ini3 = "[LngPtnr]\r\nLngId=3\r\n";
        QTest::newRow("command line first") << "LNGID=2" << ini3 << 2 << false;
        QTest::newRow("after other arguments") << "x LNGID=8 y" << ini3 << 8 << false;
        QTest::newRow("small letters not recognised") << "lngid=2" << ini3 << 3 << false;
        QTest::newRow("zero") << "LNGID=0" << ini3 << 3 << false;
        QTest::newRow("letter") << "LNGID=x" << ini3 << 3 << false;
        // The blank is skipped while reading, so "2 3" becomes 23 and is refused; taking the 2
        // alone would give a valid slot and hide the rule.
        QTest::newRow("blank skipped: 23 is no language") << "LNGID=2 3" << ini3 << 3 << false;
        QTest::newRow("half to even, 2.5") << "LNGID=2.5" << ini3 << 2 << false;
        QTest::newRow("half to even, 3.5") << "LNGID=3.5" << ini3 << 4 << false;
        // 65542 is 65536 + 6, which would become the valid slot 6 if it were cut to 16 bits;
        // expecting 3 shows that the range is checked first.
        QTest::newRow("beyond 16 bits") << "LNGID=65542" << ini3 << 3 << false;
        QTest::newRow("5 is no language") << "LNGID=5" << ini3 << 3 << false;
        QTest::newRow("ini, names without case") << "" << QByteArray("[lngptnr]\r\nlngid=6\r\n") << 6 << false;
        QTest::newRow("ini 5 asks") << "" << QByteArray("[LngPtnr]\r\nLngId=5\r\n") << 8 << true;
        // 65537 cut to 16 bits would be slot 1. The dialog has to open instead, and its answer
        // gives 8.
        QTest::newRow("ini beyond 16 bits asks") << "" << QByteArray("[LngPtnr]\r\nLngId=65537\r\n") << 8 << true;
        QTest::newRow("ini without key asks") << "" << QByteArray("[LngPtnr]\r\n") << 8 << true;
        QTest::newRow("no ini asks") << "" << QByteArray() << 8 << true;
    }
    void language_sources()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, ini);
        QFETCH(int, expected);
        QFETCH(bool, dialog);
        TestEnv env;
        // With no bytes given no file is made, so the "no ini" row differs from the row whose
        // section lacks the key.
        if (!ini.isEmpty())
            put_file(ini_path, ini);
        language_id = 0;
        set_command_line(command);
        // Set up in every row, even where no dialog is expected, so an unexpected dialog is closed
        // and counted instead of blocking the run.
        DialogAnswer answer([](frmSelectLng *d) { double_click(d, "Italienisch"); });
        load_language_id();
        QCOMPARE(int(language_id), expected);
        QCOMPARE(answer.shown, dialog ? 1 : 0);
        QCOMPARE(file_bytes(ini_path), ini); // nothing written
    }

    // Started in a language, the main window carries that slot's menu captions
    // and the automation pages its mode names.
    void main_window_in_a_language_data()
    {
        // The captions are written out here because comparing with get_text() alone would pass
        // even if both sides used the wrong language.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("language_menu");
        QTest::addColumn<QString>("file_menu");
        QTest::addColumn<QString>("first_mode");
        QTest::newRow("English") << "LNGID=2" << "&Language" << "&File" << "Doublesensor";
        QTest::newRow("Spanish") << "LNGID=4" << "&Idioma" << "&Archivo" << "Sensor doble";
        QTest::newRow("Dutch") << "LNGID=6" << "taal" << "&bestand" << "Doppelsensor";
    }
    void main_window_in_a_language()
    {
        QFETCH(QString, command);
        QFETCH(QString, language_menu);
        QFETCH(QString, file_menu);
        QFETCH(QString, first_mode);
        TestEnv env;
        language_id = 0;
        QCOMPARE(run_startup(command), -1);
        MainWindow *mw = main_window();
        QVERIFY(mw && mw->isVisible());
        QHash<int, QString> captions;
        // Actions carry their text number in a property; one without it converts to 0 and is
        // skipped.
        for (QAction *a : mw->findChildren<QAction *>())
            if (const int n = a->property("textNumber").toInt(); n > 0)
                captions.insert(n, a->text());
        QCOMPARE(captions.value(8058), language_menu);
        QCOMPARE(captions.value(8043), file_menu);
        for (int n : {8043, 8044, 8045, 8046, 8047, 8048, 8058})
            QCOMPARE(captions.value(n), get_text(n));
        const std::pair<const char *, int> buttons[] = {
            {"cmdSpeichern", 8037}, {"cmdLNCVladen", 8038}, {"cmdAus", 8039}, {"cmdAn", 8040}};
        for (const auto &[name, number] : buttons) {
            auto *b = mw->findChild<QAbstractButton *>(QLatin1String(name));
            QVERIFY2(b, name);
            QCOMPARE(b->text(), get_text(number));
            // Guards against captions left in slot 1: a button that was never translated would
            // still have a text, but the wrong one.
            QVERIFY(b->text() != lookup_text_lng1(number));
        }
        QCOMPARE(mode_names[0], first_mode);
        // Mode i takes text 8757 + i, so the first mode uses 8757 and the numbers must stay
        // consecutive.
        for (int i = 0; i < kModeCount; ++i)
            QCOMPARE(mode_names[size_t(i)], get_text(8757 + i));
        destroy_main_window();
        // Slot 1 is put back so that this row's language does not carry over into tests that do
        // not set one.
        language_id = 1;
    }

    void dialog_enter_and_empty_choices()
    {
        TestEnv env;
        language_id = 0;
        {
            // Lives in its own block, so its timer stops before the next answerer starts; with
            // both running, either could answer the second dialog.
            DialogAnswer answer([](frmSelectLng *d) { pick_with_enter(d, "Spain"); });
            load_language_id();
            QCOMPARE(int(language_id), 4);
        }
        language_id = 0;
        {
            DialogAnswer answer([](frmSelectLng *d) {
                QListWidget *lst = d->lst();
                QCOMPARE(lst->count(), 7);
                QCOMPARE(lst->item(0)->text(), QStringLiteral("Deutsch"));
                // The slot id is kept as item data because it is not the row: there is no slot 5,
                // so row 6 holds id 8.
                QCOMPARE(lst->item(6)->data(Qt::UserRole).toInt(), 8);
                QVERIFY(lst->selectedItems().isEmpty());
                QCOMPARE(d->windowTitle(), QStringLiteral("Select Language"));
                // No selection: Enter and a double click beside the entries do nothing.
                QTest::keyClick(lst, Qt::Key_Return);
                // A point 5 pixels from the left and 2 above the lower edge, where no entry lies;
                // the double click must not fall back to some entry.
                QTest::mouseDClick(lst->viewport(), Qt::LeftButton, {}, QPoint(5, lst->viewport()->height() - 2));
                QVERIFY(d->isVisible());
                d->reject();
            });
            load_language_id();
            QCOMPARE(answer.shown, 1);
            // Closing without a choice leaves the language undecided instead of putting in a
            // default here; the start sequence deals with that later.
            QCOMPARE(int(language_id), 0);
        }
    }

    void second_instance_is_refused()
    {
        TestEnv env;
        close_log();
        QProcess holder;
        QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
        // The helper must lock exactly the path this start will use, so it is handed over ready
        // made and not worked out again in the other process.
        pe.insert("KV_HOLD_LOCK", single_instance::lock_path(env.app(), env.temp()));
        holder.setProcessEnvironment(pe);
        holder.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(holder.waitForStarted());
        // Waits for the helper's "locked" line. Starting earlier could let this process take the
        // lock first, and nothing would be refused.
        QVERIFY(holder.waitForReadyRead(30000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("locked"));

        QCOMPARE(run_startup("LNGID=1"), 0);
        QCOMPARE(ui::shown().size(), 1);
        QCOMPARE(ui::shown()[0].text, get_text(9015));
        // Compares just the bits under 0x70 of the style, so the remaining bits may differ without
        // failing the test.
        QCOMPARE(ui::shown()[0].style & 0x70, int(ui::Critical));
        QCOMPARE(ui::shown()[0].title, QStringLiteral("Korvista"));
        QVERIFY(!main_window());
        const QStringList lines = log_lines(env.log_text());
        // The refusal is written as the ninth and last line, so it comes after the usual start
        // lines and nothing follows it.
        QCOMPARE(lines.size(), 9);
        QVERIFY(lines[8].contains(": 2.te EXE-START "));
        QVERIFY(lines[8].contains(": Das Programm kann nur einmal gestartet werden!"));
        QVERIFY(lines[8].endsWith(" 0 "));

        // Closing the pipe ends the helper's read loop, after which it releases the lock and
        // exits; the wait below makes sure of that before the next start.
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(30000));
        // The first instance has gone: the next start runs.
        QCOMPARE(run_startup("LNGID=1"), -1);
    }

    // A lock left by a start that died is taken over; a fresh one without owner
    // data may still be being written and is respected.
    void crashed_instance_lock_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("age_s");
        QTest::addColumn<bool>("taken");
        const QByteArray host = QSysInfo::machineHostName().toUtf8();
        // The first line is a process number meant to belong to no running process, and the host
        // is this machine. With an age of 0 the takeover must come from the missing owner, not
        // from the file's age.
        QTest::newRow("owner gone") << QByteArray("999999999\nkorvista\n" + host + "\n") << 0 << true;
        // Without readable owner data the age decides: 3600 seconds old is taken over, as the junk
        // row is too, while the same empty content at 0 seconds is respected.
        QTest::newRow("empty, old") << QByteArray() << 3600 << true;
        QTest::newRow("junk, old") << QByteArray("\x01\xff junk") << 3600 << true;
        QTest::newRow("empty, fresh") << QByteArray() << 0 << false;
    }
    void crashed_instance_lock()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, age_s);
        QFETCH(bool, taken);
        TestEnv env;
        close_log();
        const QString path = single_instance::lock_path(env.app(), env.temp());
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
            // The data must reach the file before its time is set; bytes written later, on
            // closing, would make the file look fresh again.
            f.flush();
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-age_s), QFileDevice::FileModificationTime));
        }
        QCOMPARE(single_instance::acquire(path), taken);
        single_instance::release();
    }

    void lock_that_cannot_be_made_bars_no_start()
    {
        TestEnv env;
        close_log();
        // The folder does not exist, so no lock file can be made. This counts as acquired, because
        // a failure to create the file is no sign of another instance.
        QVERIFY(single_instance::acquire(env.temp() + "/missing/korvista.lock"));
        single_instance::release();
    }

    void reset_keeps_the_address_while_programming()
    {
        TestEnv env;
        for (LncvTable *t : {&lncv_values, &lncv_values_read, &lncv_file_values}) {
            (*t)[0] = 42;
            (*t)[2048] = 1;
        }
        programming_on = true;
        QWidget editor;
        // The editor lives on the stack, so the reset may clear this pointer but must not delete
        // what it points to.
        current_editor_form = &editor;
        reset_lncv_values();
        QVERIFY(!current_editor_form); // the hold is dropped, the window lives on
        programming_on = false;
        for (LncvTable *t : {&lncv_values, &lncv_values_read, &lncv_file_values}) {
            QCOMPARE((*t)[0], 42);
            QCOMPARE((*t)[2048], kNoValue);
        }
        // With programming off the same call clears the address as well, so it is the flag that
        // protects index 0.
        reset_lncv_values();
        QCOMPARE(lncv_values[0], kNoValue);
    }

    // A folder that cannot be made ends the start with its report; a settings
    // file that cannot be written is reported and the start goes on.
    void blocked_paths_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<bool>("as_folder");
        // 1 means the start ended at the folder; -1 means it went on to the main window despite
        // the report.
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("bilder is a file")
            << "bilder" << false << 1 << QString::fromUtf8("Unerwartete Ausnahme bei der Verzeichniserstellung: ");
        QTest::newRow("log is a file") << "log" << false << 1
                                       << QString::fromUtf8("Unerwartete Ausnahme bei der Verzeichniserstellung: ");
        QTest::newRow("KVT.INI is a folder")
            << "KVT.INI" << true << -1 << "Die Einstellungsdatei kann nicht angelegt werden";
    }
    void blocked_paths()
    {
        QFETCH(QString, blocker);
        QFETCH(bool, as_folder);
        QFETCH(int, result);
        QFETCH(QString, message);
        TestEnv env(TestEnv::Empty);
        // A folder bearing the INI file's name blocks writing that file, just as a plain file
        // blocks making a folder of its name.
        if (as_folder)
            QVERIFY(QDir().mkpath(env.app() + "/" + blocker));
        else
            put_file(env.app() + "/" + blocker, "x");
        QCOMPARE(run_startup("LNGID=1"), result);
        QCOMPARE(ui::shown().size(), 1);
        QVERIFY2(ui::shown()[0].text.contains(message), qPrintable(ui::shown()[0].text));
        // The report must name the place that failed, so the program folder's path has to appear
        // in it.
        QCOMPARE(ui::shown()[0].text.contains(env.app()), true);
        QCOMPARE(main_window() != nullptr, result == -1);
        // A start that ended early must not leave the log open; after a successful one it may be.
        QVERIFY(!log_is_open() || result == -1);
    }

    void colour_table_values()
    {
        // Red, green and blue of indexes 1 to 20; index 0 is the system's button face.
        const int rgb[20][3] = {{255, 255, 0},   {255, 0, 0},     {0, 255, 0},   {128, 255, 255}, {0, 0, 255},
                                {255, 0, 255},   {255, 255, 255}, {128, 128, 0}, {0, 0, 0},       {0, 0, 192},
                                {255, 128, 255}, {128, 255, 128}, {0, 128, 0},   {128, 0, 128},   {0, 0, 128},
                                {128, 0, 0},     {0, 64, 64},     {255, 128, 0}, {0, 192, 192},   {255, 192, 128}};
        // Filled with -1 first, a value none of the sums below can have, so an entry that was not
        // set is noticed.
        colour_table.fill(-1);
        fill_colour_table();
        // Index 0 is a system colour reference, marked by the high bit, and no mixed colour. That
        // bit makes the stored int negative, hence the unsigned comparison.
        QCOMPARE(uint32_t(colour_table[0]), 0x80000000u | 15u);
        // Red is the lowest byte, then green, then blue: index 18 with 255, 128, 0 gives 255 +
        // 32768 = 33023.
        for (int i = 1; i <= 20; ++i)
            QCOMPARE(colour_table[size_t(i)], rgb[i - 1][0] + 256 * rgb[i - 1][1] + 65536 * rgb[i - 1][2]);
    }

    void version_text()
    {
        // The last number fills two places, padded to two digits: 2 gives 0.2 and 12 gives 1.2. Of
        // three digits the first and last are used, so 123 gives 1.3 and the middle digit is lost.
        QCOMPARE(make_version_text(1, 6, 2), QStringLiteral("1.6.0.2"));
        QCOMPARE(make_version_text(1, 6, 12), QStringLiteral("1.6.1.2"));
        QCOMPARE(make_version_text(1, 6, 123), QStringLiteral("1.6.1.3"));
        // Versions are compared as text, character by character; here the 6 against the 5 decides.
        QVERIFY(QString::compare(make_version_text(1, 6, 12), "1.5.0.5") > 0);
    }
};

int main(int argc, char **argv)
{
    // Helper mode: be the first instance until stdin closes.
    if (qEnvironmentVariableIsSet("KV_HOLD_LOCK")) {
        QCoreApplication app(argc, argv);
        // If the lock is not to be had, the helper leaves without printing "locked", and the
        // waiting test fails instead of going on with a wrong premise.
        if (!single_instance::acquire(qEnvironmentVariable("KV_HOLD_LOCK")))
            return 2;
        std::fputs("locked\n", stdout);
        // Output to a pipe is buffered, so without the flush the line would stay here while the
        // parent waits for it and the helper waits for stdin.
        std::fflush(stdout);
        char buf[64];
        // Blocks until the parent closes its end; fread() then returns 0. If the parent dies the
        // pipe closes too, so the helper does not linger.
        while (std::fread(buf, 1, sizeof buf, stdin) > 0) {
        }
        single_instance::release();
        return 0;
    }
    QApplication app(argc, argv);
    TestStartup t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_startup.moc"
