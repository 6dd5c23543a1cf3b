// The menu dispatcher's file and view commands, the editor page re-shown by its
// tag, and the save question before a file is opened.
#include "command_fixture.h"
#include "editors/framework/editor_dispatch.h"
#include "editors/framework/expert_table.h"
#include "link/lncv_file.h"
#include "mainwindow/docking.h"
#include "mainwindow/menu_commands.h"
#include "services/app_paths.h"
#include "texts/texts.h"

#include <QDir>
#include <QFile>
#include <QTableWidget>

using namespace cmdtest;

namespace
{

// A null widget gives an empty name, so a data row can expect "" where no window may open.
QString window_name(QWidget *w)
{
    return w ? w->objectName() : QString();
}

// An s88 adapter file: LNCV 0 = 3 and LNCV 2..5 as given.
QByteArray s88_file(int article = 7678)
{
    // Entries left unset are written as 66666, which the damaged-file rows search for and replace.
    // LNCV 3 = 12 is the value the load tests look for, because open_s88() leaves 1 there.
    LncvTable t;
    t[0] = 3;
    t[1] = 1;
    t[2] = 100;
    t[3] = 12;
    t[4] = 40;
    t[5] = 300;
    return lncv_file_bytes(t, QStringLiteral("Kopf"), article);
}

} // namespace

// Tests of the commands against a complete Program per data row. Most tests follow one path: open
// an editor, write the global LNCV tables directly, queue the dialog replies with answer(), run a
// command, then check the globals, the recorded dialogs, the log and the files.
// run_menu_command(item, group) calls the dispatcher directly, with group 0 for the file menu and
// 15 for the view menu. Other tests trigger the menu item itself, so that its connection is
// covered too. answer() takes the message box replies first and the file dialog paths second, and
// both must be queued before the command runs.
class TestMenuCommands : public QObject
{
    Q_OBJECT
    std::unique_ptr<Program> p_;

    // The s88 adapter's editor, with values read from the module.
    EditorForm *open_s88()
    {
        EditorForm *page = Program::pick(QStringLiteral("76780"));
        // Current and read values are made equal, so the editor starts unmodified. LNCV 0 gets 3
        // and the others 1, so a test that writes 9 or 44 to one entry creates exactly one
        // difference.
        for (int n = 0; n <= 5; ++n)
            lncv_values[n] = lncv_values_read[n] = n == 0 ? 3 : 1;
        // The tables are written directly here, so the modified state has to be brought up to date
        // by hand. Tests that edit an entry afterwards make the same call.
        update_modified_state();
        return page;
    }

private slots:
    // Qt Test calls init() and cleanup() around every data row, not just around every test
    // function, so no row inherits an open editor or queued answers from the Program before it.
    void init() { p_ = std::make_unique<Program>(); }
    void cleanup()
    {
        // The program goes first, while the row's language still holds. language_id is a global
        // that outlives it, and the tests that compare German texts need it back at 1.
        p_.reset();
        language_id = 1;
    }

    // The first four columns are the state before the call, the last three the state expected
    // after it. Usually the tag is the page's object name without "frm", but the automation
    // modules map short tags such as "2" by article.
    void articleViews_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("gen2");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("justLoaded");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("tagAfter");
        QTest::addColumn<bool>("justLoadedAfter");
        QTest::newRow("module page") << 7678 << false << "76780" << true << "frm76780"
                                     << "76780" << false;
        QTest::newRow("sub-page") << 7322 << false << "732201" << false << "frm732201"
                                  << "732201" << false;
        QTest::newRow("booster") << 7214 << false << "72140" << false << "frm72140"
                                 << "72140" << false;
        // Tag 888 stands for the expert table and is the one row in which the just-loaded flag
        // survives the call.
        QTest::newRow("expert table") << 7678 << false << "888" << true << "frmTabelle"
                                      << "888" << true;
        // Without a tag no page opens, yet the just-loaded flag is still cleared. The next row
        // shows the same for a tag that matches no page, and there the tag itself is kept.
        QTest::newRow("no tag") << 7678 << false << "" << true << ""
                                << "" << false;
        QTest::newRow("unknown tag") << 7678 << false << "99999" << true << ""
                                     << "99999" << false;
        // Freshly loaded automation modules start again at their mode page.
        QTest::newRow("8150 loaded") << 8150 << false << "2" << true << "frmBetriebsart"
                                     << "81500" << false;
        // The same article and tag as the row above. Only the just-loaded flag differs, and
        // without it tag "2" leads to its own page and stays as it is.
        QTest::newRow("8150 not loaded") << 8150 << false << "2" << false << "frmBlo"
                                         << "2" << false;
        // Here the tag is not replaced by 81500: article 8140 opens frm81510_1 and keeps "2".
        QTest::newRow("8140 loaded") << 8140 << false << "2" << true << "frm81510_1"
                                     << "2" << false;
        QTest::newRow("8151 loaded") << 8151 << false << "61" << true << "frm81510_0"
                                     << "81500" << false;
        // The two 8372 rows differ only in the generation flag. Both end at tag 81500, but the
        // first generation gets frmBetriebsart and the second frm81510_0, so the tag alone does
        // not identify the window.
        QTest::newRow("8372 first generation") << 8372 << false << "5" << true << "frmBetriebsart"
                                               << "81500" << false;
        QTest::newRow("8372 second generation") << 8372 << true << "5" << true << "frm81510_0"
                                                << "81500" << false;
    }
    void articleViews()
    {
        QFETCH(int, code);
        QFETCH(bool, gen2);
        QFETCH(QString, tag);
        QFETCH(bool, justLoaded);
        QFETCH(QString, window);
        QFETCH(QString, tagAfter);
        QFETCH(bool, justLoadedAfter);
        current_article_code = code;
        queried_module_gen2 = gen2;
        current_form_tag = tag;
        values_just_loaded = justLoaded;
        // Set beforehand so that the last check can see the call clear it.
        expert_view = true;
        // No article is picked in this test, so the number of LNCVs has to be supplied by hand.
        lncv_count = 10;
        enable_article_views();
        // Reset before the first check: a failing QCOMPARE returns from the function at once, and
        // the global would then still be set for later rows.
        queried_module_gen2 = false;
        QCOMPARE(window_name(current_editor_form), window);
        if (!window.isEmpty()) {
            QVERIFY(active_editor_page());
            QCOMPARE(active_editor_page()->objectName(), window);
        }
        QCOMPARE(current_form_tag, tagAfter);
        QCOMPARE(values_just_loaded, justLoadedAfter);
        // The expert table's tag and the empty tag are exempt. An unknown tag is not: it opens no
        // window but still ends the expert view.
        if (tag != QLatin1String("888") && !tag.isEmpty())
            QVERIFY(!expert_view);
    }

    // With the expert option on, the tag of an ordinary module page leads to the table instead of
    // frm76780. The article code is not set here: 7678 has to come from the article text "76780".
    void articleViewsWithExpertOption()
    {
        expert = true;
        set_article_text(QStringLiteral("76780"));
        current_form_tag = QStringLiteral("76780");
        enable_article_views();
        QCOMPARE(current_article_code, 7678);
        QVERIFY(expert_table_in_use);
        QCOMPARE(window_name(current_editor_form), QStringLiteral("frmTabelle"));
        QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frmTabelle"));
    }

    void saveQuestion_data()
    {
        QTest::addColumn<bool>("programming");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("modifiedAfter");
        QTest::addColumn<bool>("onButton");
        QTest::addColumn<bool>("expertTableAfter");
        // A plain No drops the modified state and enables cmdAn. During programming, No also drops
        // it but leaves the button disabled and the expert table in use.
        QTest::newRow("no") << false << int(ui::No) << false << false << true << false;
        QTest::newRow("no while programming") << true << int(ui::No) << false << false << false << true;
        QTest::newRow("cancel") << false << int(ui::Cancel) << true << true << true << false;
        // Yes with the save dialog cancelled: as Cancel.
        QTest::newRow("yes, dialog cancelled") << false << int(ui::Yes) << true << true << true << false;
    }
    void saveQuestion()
    {
        QFETCH(bool, programming);
        QFETCH(int, answer);
        QFETCH(bool, cancel);
        QFETCH(bool, modifiedAfter);
        QFETCH(bool, onButton);
        QFETCH(bool, expertTableAfter);
        open_s88();
        // The value read is 1, so 9 makes the module count as changed and the question due.
        lncv_values[3] = 9;
        update_modified_state();
        programming_on = programming;
        // The button starts in the opposite of the expected state, so the check passes only if the
        // question itself switched it.
        set_main_item_enabled(QStringLiteral("cmdAn"), !onButton);
        p_->answer({{answer}, {}});
        ui::clear_shown();
        // Also started at the opposite of the expected result, to prove that ask_save_changes()
        // writes it.
        bool c = !cancel;
        ask_save_changes(c);
        // Switched off before the checks, because a failing one leaves the function and the global
        // would stay on for the next row.
        programming_on = false;
        QCOMPARE(c, cancel);
        QCOMPARE(values_modified, modifiedAfter);
        QCOMPARE(main_item_enabled(QStringLiteral("cmdAn")), onButton);
        QCOMPARE(expert_table_in_use, expertTableAfter);
        const ui::Shown q = Program::messages().first();
        QCOMPARE(q.text, QStringLiteral("Die Daten im Modul [76780] wurden geändert.\r\nMöchten Sie diese Änderungen "
                                        "in einer Datei speichern?"));
        QCOMPARE(q.style, ui::YesNoCancel | ui::Question);
        // In no row is the edit taken back. After No, values_modified is false while the table
        // still holds 9: the answer changes the state, not the values.
        QCOMPARE(lncv_values[3], 9);
    }

    void saveQuestionAsksNothingWithoutChanges()
    {
        open_s88();
        // Starts as true and must still be true afterwards: without changes ask_save_changes()
        // leaves its argument alone. A caller therefore has to initialise it to false, or it will
        // read a cancel nobody chose.
        bool cancel = true;
        ask_save_changes(cancel);
        QVERIFY(cancel);
        QVERIFY(ui::shown().isEmpty());
    }

    void saveQuestionYesWritesFile()
    {
        open_s88();
        lncv_values[3] = 9;
        update_modified_state();
        const QString path = p_->env->app() + QStringLiteral("/kept.lcv");
        p_->answer({{ui::Yes}, {path}});
        bool cancel = true;
        ask_save_changes(cancel);
        QVERIFY(!cancel);
        QVERIFY(!values_modified);
        QCOMPARE(lncv_file_path, path);
        // A successful save clears the form tag. When the write fails the tag is kept, as
        // saveQuestionKeepsEditsWhenFileFails() checks.
        QVERIFY(current_form_tag.isEmpty());
        // The file is read back into lncv_file_values, a table apart from lncv_values, so the
        // check sees what was written and not what the editor still holds.
        QVERIFY(parse_lncv_file(path));
        QCOMPARE(lncv_file_values[3], 9);
        QVERIFY(main_window()->isEnabled());
    }

    void saveQuestionKeepsEditsWhenFileFails()
    {
        open_s88();
        lncv_values[3] = 9;
        update_modified_state();
        // Two replies are queued: Yes for the question and Ok for the message about the failed
        // write. The folder does not exist, so the file cannot be created.
        p_->answer({{ui::Yes, ui::Ok}, {p_->env->app() + QStringLiteral("/no/such/folder/x.lcv")}});
        bool cancel = false;
        ask_save_changes(cancel);
        // A failed save counts as a cancel. If it did not, the caller would go on and replace
        // edits that were never stored.
        QVERIFY(cancel);
        QVERIFY(values_modified);
        QCOMPARE(lncv_values[3], 9);
        QCOMPARE(current_form_tag, QStringLiteral("76780"));
    }

    void openFile_data()
    {
        QTest::addColumn<bool>("expertView");
        QTest::addColumn<int>("fileArticle");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("form view") << false << 7678 << true;
        QTest::newRow("expert view") << true << 7678 << true;
        // The open editor belongs to article 7678, so a file for 7671 must not load, and LNCV 3
        // keeps the 1 from open_s88().
        QTest::newRow("other article") << false << 7671 << false;
    }
    void openFile()
    {
        QFETCH(bool, expertView);
        QFETCH(int, fileArticle);
        QFETCH(bool, loaded);
        open_s88();
        set_module_address_text(QStringLiteral("3"));
        if (expertView) {
            // The test sets the flag itself before it runs the view command, as
            // expertAndFormView() does.
            expert_view = true;
            run_menu_command(0, 15);
            QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frmTabelle"));
        }
        const QString path = p_->env->app() + QStringLiteral("/in.lcv");
        put_file(path, s88_file(fileArticle));
        lncv_values[0] = lncv_values_read[0] = kNoValue; // nothing changed: no save question
        p_->answer({{}, {path}});
        run_menu_command(10, 0);
        QCOMPARE(lncv_values[3], loaded ? 12 : 1);
        QCOMPARE(p_->env->log_text().contains(QStringLiteral(": cv-datei geladen: 7678")), loaded);
        if (!loaded)
            return;
        if (module_address_box())
            QCOMPARE(module_address_text(), QStringLiteral("3"));
        // The loaded values differ from those read from the module, so a load leaves the module
        // modified and panel 2 shows text 9000.
        QVERIFY(values_modified);
        QCOMPARE(Program::panel(2), get_text(9000));
        if (expertView) {
            auto *table = qobject_cast<ExpertTable *>(active_editor_page());
            QVERIFY(table);
            // Both lines address the same cell, LNCV 3: lncv_at() counts rows and columns from 1,
            // so (1, 4) is the grid's item (0, 3).
            QCOMPARE(table->lncv_at(1, 4), 3);
            QCOMPARE(table->grid()->item(0, 3)->text(), QStringLiteral("12"));
        } else {
            QCOMPARE(page_control<QLineEdit>(QStringLiteral("txtAnzS88"))->text(), QStringLiteral("12"));
        }
    }

    // File > Open refuses a file with a damaged entry as a whole and names the
    // line; the layouts the program writes load.
    void openFileChecksEveryEntry_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line"); // of the damaged entry; 0: the file loads
        const QByteArray written = s88_file();
        QTest::newRow("as written") << written << 0;
        QTest::newRow("line feeds alone") << QByteArray(written).replace("\r\n", "\n") << 0;
        LncvTable t;
        t[3] = 12;
        // The table needs LNCV 3 = 12 as well, because every row that loads is checked for that
        // value.
        QTest::newRow("long header") << lncv_file_bytes(t, QString(30000, u'h'), 7678) << 0;
        QTest::newRow("sign") << QByteArray(written).replace("  3=    12 ", "  3=   -12 ") << 4;
        QTest::newRow("blank between digits") << QByteArray(written).replace(" 12= 66666 ", " 12= 66 666 ") << 6;
        // The file ends just before LNCV 40 and an unreadable entry is put in its place. The
        // expected line is counted from the line feeds in front of the cut: n line feeds put the
        // entry on line n + 1.
        const qsizetype cut = written.indexOf(" 40= ");
        QTest::newRow("cut short") << written.left(cut) + "xx=\xff" << int(written.left(cut).count('\n') + 1);
    }
    void openFileChecksEveryEntry()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        open_s88();
        lncv_values[3] = 9;
        update_modified_state();
        const QString path = p_->env->app() + QStringLiteral("/in.lcv");
        put_file(path, bytes);
        // Taken after the edit, so the comparison below requires a refused file to keep the 9 as
        // well, although the save question was answered with No.
        const LncvTable before = lncv_values;
        p_->answer({{ui::No}, {path}});
        ui::clear_shown();
        menu_item(QStringLiteral("mnuDatei_10"))->trigger();
        const QString log = p_->env->log_text();
        QCOMPARE(log.contains(QStringLiteral(": cv-datei geladen: 7678")), line == 0);
        if (line == 0) {
            QCOMPARE(lncv_values[3], 12);
            QCOMPARE(page_control<QLineEdit>(QStringLiteral("txtAnzS88"))->text(), QStringLiteral("12"));
            return;
        }
        QCOMPARE(lncv_values, before);
        // The save question comes first because of the edit; the refusal is the last message.
        const ui::Shown refusal = Program::messages().last();
        const QString named = QStringLiteral("Zeile %1: ").arg(line);
        QVERIFY2(refusal.text.contains(path + QStringLiteral("\r\n") + named), qPrintable(refusal.text));
        QCOMPARE(refusal.style, ui::OkOnly | ui::Critical);
        // The log puts path and line on one line, joined by " - ", where the message box breaks
        // the line between them.
        QVERIFY(log.contains(QStringLiteral(": Datei nicht lesbar: ") + path + QStringLiteral(" - ") + named));
    }

    // The refusal speaks the run's language; French shows German, as every text there does.
    void refusalInTheRunsLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("why");
        QTest::newRow("English") << 2 << "The file cannot be loaded:"
                                 << "In line 4: Not a valid entry.";
        QTest::newRow("French") << 3 << "Die Datei kann nicht geladen werden:"
                                << "Zeile 4: Kein gültiger Eintrag.";
    }
    void refusalInTheRunsLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, head);
        QFETCH(QString, why);
        // Set before the editor opens, so that the page and the messages are made in the row's
        // language.
        language_id = static_cast<int16_t>(language);
        open_s88();
        LncvTable t;
        t[1] = 7;
        const QString path = p_->env->app() + QStringLiteral("/in.lcv");
        put_file(path, lncv_file_bytes(t, QString(), 7678).replace("  1=     7 ", "  1=   7 7 "));
        p_->answer({{}, {path}});
        menu_item(QStringLiteral("mnuDatei_10"))->trigger();
        // Nothing was edited, so there is no save question and the refusal is the only message.
        QCOMPARE(Program::messages().size(), 1);
        // Below the reason the message quotes the whole damaged line, which lets the user find the
        // entry without counting lines.
        QCOMPARE(Program::messages().first().text,
                 head + QStringLiteral("\r\n") + path + QStringLiteral("\r\n") + why +
                     QStringLiteral("\r\n\"  0= 66666 ;   1=   7 7 ;   2= 66666 ;   3= 66666 ;   4= 66666 \""));
        // The log stays German.
        QVERIFY(p_->env->log_text().contains(QStringLiteral(": Datei nicht lesbar: ") + path +
                                             QStringLiteral(" - Zeile 4: Kein gültiger Eintrag.")));
    }

    // Panel 2 and the save question go by one state: a No to the question
    // before a file that is then refused leaves the edits as changed as the
    // panel says, and every way out of the editor asks about them.
    void refusedFilesKeepTheSaveQuestion_data()
    {
        QTest::addColumn<int>("way"); // 0 the editor closed, 1 another article, 2 the language, 3 the program end
        QTest::newRow("editor closed") << 0;
        QTest::newRow("another article") << 1;
        QTest::newRow("language switch") << 2;
        QTest::newRow("program end") << 3;
    }
    void refusedFilesKeepTheSaveQuestion()
    {
        QFETCH(int, way);
        QVERIFY(Program::pick(QStringLiteral("72140")));
        menu_item(QStringLiteral("mnuAnsicht_0"))->trigger();
        QCOMPARE(window_name(active_editor_page()), QStringLiteral("frmTabelle"));
        // Covers every LNCV of the article, since the expert table is open and shows them all;
        // only the entry changed below may differ.
        for (int n = 0; n <= lncv_count; ++n)
            lncv_values[n] = lncv_values_read[n] = n == 0 ? 3 : 1;
        update_modified_state();
        // One entry differs from what was read, 7 instead of 1. This is the edit that has to
        // survive to the end of the test.
        LncvTable edited = lncv_values;
        edited[4] = 7;
        const QByteArray bytes = lncv_file_bytes(edited, QStringLiteral("Kopf"), 7214);
        const QString good = p_->env->app() + QStringLiteral("/good.lcv");
        const QString damaged = p_->env->app() + QStringLiteral("/damaged.lcv");
        const QString other = p_->env->app() + QStringLiteral("/other.lcv");
        put_file(good, bytes);
        put_file(damaged, QByteArray(bytes).replace("  4=     7 ", "  4=    -7 "));
        // A well-formed file, but for article 7322 while 7214 is open, so it is refused for a
        // reason other than the damaged one.
        put_file(other, lncv_file_bytes(edited, QStringLiteral("Kopf"), 7322));
        p_->answer({{}, {good}});
        menu_item(QStringLiteral("mnuDatei_10"))->trigger();
        QCOMPARE(Program::panel(2), get_text(9000));
        // The last file is tried twice on purpose. If a No followed by a refusal left the state
        // unmodified, the next round would show one message instead of two.
        for (const QString &path : {damaged, other, other}) {
            p_->answer({{ui::No}, {path}});
            ui::clear_shown();
            menu_item(QStringLiteral("mnuDatei_10"))->trigger();
            const QList<ui::Shown> shown = Program::messages();
            QCOMPARE(shown.size(), 2); // the save question, then the refusal
            QVERIFY(shown.first().text.startsWith(get_text(8978)));
            QCOMPARE(Program::panel(2), get_text(9000));
            QVERIFY(values_modified);
        }
        // Cancel stops whichever way out is taken, so the edited value can still be checked at the
        // end.
        p_->answer({{ui::Cancel}, {}});
        ui::clear_shown();
        switch (way) {
        case 0:
            // The page is embedded, so it is the window around it that gets closed.
            active_editor_page()->parentWidget()->close();
            break;
        case 1:
            Program::pick(QStringLiteral("76780"));
            break;
        case 2:
            menu_item(QStringLiteral("mnuSpeech_20"))->trigger();
            break;
        default:
            main_window()->close();
            break;
        }
        // The question names the text of the article box, which a pick has changed already.
        QVERIFY(!Program::messages().isEmpty());
        const QString question = Program::messages().first().text;
        // Only the start and the end are compared, because the article text stands between them
        // and differs from one way to another. The question on leaving starts with text 8676, the
        // one before opening a file with 8978.
        QVERIFY2(question.startsWith(get_text(8676)) &&
                     question.endsWith(get_text(8677) + QStringLiteral("\r\n") + get_text(8678)),
                 qPrintable(question));
        QCOMPARE(lncv_values[4], 7);
    }

    void openFileCancelledAtQuestion()
    {
        open_s88();
        lncv_values[3] = 9;
        update_modified_state();
        p_->answer({{ui::Cancel}, {}});
        run_menu_command(10, 0);
        // After Cancel the command must stop before the file dialog, so no dialog of that kind may
        // have been recorded.
        for (const ui::Shown &s : ui::shown())
            QVERIFY(s.kind != ui::Shown::OpenFile);
        QCOMPARE(lncv_values[3], 9);
    }

    void saveCommands_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("logLine");
        // Item 20 is Save and 30 Save as. The caption decides whether Save asks: an article number
        // brings up the dialog, while a file path, in capitals too, does not. Save as asks in both
        // cases.
        QTest::newRow("save, article caption") << 20 << "76780"
                                               << "a.lcv" << true << ": cv datei gespeichert: 7678";
        QTest::newRow("save, file caption") << 20 << "/TMP/A.LCV"
                                            << "" << false << ": cv datei gespeichert: 7678";
        QTest::newRow("save as") << 30 << "/TMP/A.LCV"
                                 << "b.lcv" << true << ": cv datei gespeichert unter: 7678 ";
        QTest::newRow("save as, cancelled") << 30 << "76780"
                                            << "" << true << ": cv datei gespeichert unter: 7678 ";
    }
    void saveCommands()
    {
        QFETCH(int, item);
        QFETCH(QString, caption);
        QFETCH(QString, chosen);
        QFETCH(bool, dialog);
        QFETCH(QString, logLine);
        EditorForm *page = open_s88();
        lncv_values[4] = 44;
        update_modified_state();
        page->setWindowTitle(caption);
        // An empty path stands for a cancelled dialog.
        const QString path = chosen.isEmpty() ? QString() : p_->env->app() + u'/' + chosen;
        p_->answer({{}, {path}});
        // The locale is changed only around the command. A slash from the date in the file name
        // would be taken for a folder separator, and the search for Vorlage*.lcv below would find
        // nothing.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // a date with "/"
        run_menu_command(item, 0);
        QLocale::setDefault(QLocale::system());
        bool asked = false;
        for (const ui::Shown &s : ui::shown())
            asked = asked || s.kind == ui::Shown::SaveFile;
        QCOMPARE(asked, dialog);
        QString written = path;
        if (!dialog) {
            // Without a dialog the test has no path of its own, so it looks for the one Vorlage
            // file in the program's folder.
            const QStringList found = QDir(p_->env->app()).entryList({QStringLiteral("Vorlage*.lcv")});
            QCOMPARE(found.size(), 1);
            QVERIFY2(!found.first().contains(u'/'), qPrintable(found.first()));
            written = p_->env->app() + u'/' + found.first();
        }
        QVERIFY(p_->env->log_text().contains(logLine + (item == 30 ? path : QString())));
        // Neither a chosen nor a found file means the dialog was cancelled, and then the changes
        // must still count as unsaved.
        if (written.isEmpty()) {
            QVERIFY(values_modified);
            return;
        }
        QVERIFY(parse_lncv_file(written));
        QCOMPARE(lncv_file_values[4], 44);
        // The header is compared with its trailing carriage return, so a reader that trims it
        // fails here.
        QCOMPARE(lncv_file_header, QStringLiteral(" !! LocoNet-ConfigurationFile !!\r"));
        QVERIFY(!values_modified);
        // The second half lets the check pass when the window has no such menu item.
        QVERIFY(main_item_enabled(QStringLiteral("mnuDatei_10")) ||
                !main_window()->findChild<QObject *>(QStringLiteral("mnuDatei_10")));
    }

    // After a save the window shows the file's path; Save then asks no more.
    void saveAfterSaveAs()
    {
        open_s88();
        // Before the first save the caption begins with the article number, which is why the first
        // save has to ask for a name.
        QVERIFY(active_child_window()->windowTitle().startsWith(QStringLiteral("76780")));
        const QString path = p_->env->app() + QStringLiteral("/first.lcv");
        p_->answer({{}, {path}});
        run_menu_command(30, 0);
        QVERIFY(QFile::exists(path));
        // The caption is the path as spelt, so "Speichern unter" proposes its folder.
        QCOMPARE(active_child_window()->parentWidget()->windowTitle(), path);
        ui::clear_shown();
        lncv_values[4] = 44;
        update_modified_state();
        run_menu_command(20, 0);
        for (const ui::Shown &s : ui::shown())
            QVERIFY(s.kind != ui::Shown::SaveFile);
        // With a path as caption, Save writes a Vorlage file to the program's folder, as in the
        // row "save, file caption" above.
        QCOMPARE(QDir(p_->env->app()).entryList({QStringLiteral("Vorlage*.lcv")}).size(), 1);
    }

    void expertAndFormView()
    {
        open_s88();
        expert_view = true;
        run_menu_command(0, 15);
        QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frmTabelle"));
        QCOMPARE(window_name(current_editor_form), QStringLiteral("frmTabelle"));
        // The tag still names the module page while the table is on show. The form view needs it
        // to find its way back to frm76780.
        QCOMPARE(current_form_tag, QStringLiteral("76780"));
        expert_view = false;
        run_menu_command(10, 15);
        QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm76780"));
        QCOMPARE(window_name(current_editor_form), QStringLiteral("frm76780"));
        QVERIFY(article_open);
    }

    void unknownPairsDoNothing()
    {
        open_s88();
        const LncvTable before = lncv_values;
        // Most of these item numbers are valid in another group, such as 40 in the view menu or 10
        // in the file menu. Item and group must match as a pair.
        for (auto [item, group] : {std::pair{40, 0}, {10, 5}, {0, 30}, {99, 15}})
            run_menu_command(item, group);
        QCOMPARE(lncv_values, before);
        QVERIFY(ui::shown().isEmpty());
        QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm76780"));
    }

    // Showing and placing the article list, and the view menu's check marks.
    void articleList_data()
    {
        // Placement 0 is floating, 3 docked left and 4 docked right. The marks tell whether the
        // list is shown (20), docked left (25) and docked right (30), so a hidden list has none of
        // them.
        QTest::addColumn<int>("placement");
        QTest::addColumn<bool>("hiddenFirst");
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QList<bool>>("marks"); // 20, 25, 30
        QTest::addColumn<int>("placementAfter");
        QTest::newRow("20 marked: hide") << 4 << false << 20 << false << QList<bool>{false, false, false} << 4;
        QTest::newRow("20 unmarked, docked right") << 4 << true << 20 << true << QList<bool>{true, false, true} << 4;
        QTest::newRow("20 unmarked, floating") << 0 << true << 20 << true << QList<bool>{true, false, false} << 0;
        // Item 25 has two effects: on a list already docked left it hides the list, otherwise it
        // docks it there. Hiding keeps the placement, here 3.
        QTest::newRow("25 marked: hide") << 3 << false << 25 << false << QList<bool>{false, false, false} << 3;
        QTest::newRow("25, docked right: to the left")
            << 4 << false << 25 << true << QList<bool>{true, true, false} << 3;
        QTest::newRow("30, docked left: to the right")
            << 3 << false << 30 << true << QList<bool>{true, false, true} << 4;
        QTest::newRow("25, floating: docked left") << 0 << false << 25 << true << QList<bool>{true, true, false} << 3;
        // One command both shows the hidden list and moves it from 3 to 4.
        QTest::newRow("30, hidden on the left: shown, moved right")
            << 3 << true << 30 << true << QList<bool>{true, false, true} << 4;
    }
    void articleList()
    {
        QFETCH(int, placement);
        QFETCH(bool, hiddenFirst);
        QFETCH(int, item);
        QFETCH(bool, shown);
        QFETCH(QList<bool>, marks);
        QFETCH(int, placementAfter);
        dock_article_list(placement);
        QCOMPARE(article_list_placement(), placement);
        if (hiddenFirst) {
            // Hidden through the command itself, so the second command starts from a state the
            // menu can really produce.
            run_menu_command(20, 15);
            QVERIFY(!article_list_shown());
        }
        run_menu_command(item, 15);
        QCOMPARE(article_list_shown(), shown);
        const QList<bool> got{menu_checked(QStringLiteral("mnuAnsicht_20")),
                              menu_checked(QStringLiteral("mnuAnsicht_25")),
                              menu_checked(QStringLiteral("mnuAnsicht_30"))};
        QCOMPARE(got, marks);
        QCOMPARE(article_list_placement(), placementAfter);
    }

    void programmingBarToggles()
    {
        QWidget *bar = main_window()->findChild<QWidget *>(QStringLiteral("Picture1"));
        QVERIFY(bar);
        QVERIFY(bar->isHidden());
        // The mark of item 40 works the other way round from those of the article list: it is set
        // while the bar is hidden.
        QVERIFY(menu_checked(QStringLiteral("mnuAnsicht_40")));
        run_menu_command(40, 15);
        QVERIFY(!bar->isHidden());
        QVERIFY(!menu_checked(QStringLiteral("mnuAnsicht_40")));
        run_menu_command(40, 15);
        QVERIFY(bar->isHidden());
        QVERIFY(menu_checked(QStringLiteral("mnuAnsicht_40")));
    }

    void helpItems_data()
    {
        QTest::addColumn<int>("item");
        QTest::newRow("contents") << 10;
        QTest::newRow("index") << 15;
    }
    void helpItems()
    {
        QFETCH(int, item);
        run_menu_command(item, 30);
        // Both help items end in the same single message, since the test's environment has no help
        // file.
        QCOMPARE(Program::messages().size(), 1);
        QVERIFY(Program::messages().first().text.startsWith(QStringLiteral("Die Hilfedatei wurde nicht gefunden")));
    }

    void factorySettingsMessage()
    {
        // Item 30 means something else in each group: here, in group 10, it only shows text 8977.
        run_menu_command(30, 10);
        QCOMPARE(Program::messages().size(), 1);
        QCOMPARE(Program::messages().first().text, get_text(8977));
    }
};

// Supplies main() with an application object, which the widgets need. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMenuCommands)
#include "tst_menu_commands.moc"
