// The about box and the hint dialog.
#include "dialogs/about_box.h"
#include "dialogs/hint_dialog.h"
#include "editors/framework/editor_form.h"
#include "mainwindow/command_fixture.h"
#include "mainwindow/hint_text.h"
#include "mainwindow/menu_commands.h"
#include "platform/system_info.h"
#include "texts/texts.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

using namespace cmdtest;

// Opens the about box, the hint dialog and two further dialogs as the program does, by menu
// command or by direct call, and reads the result off the live widgets. QtTest runs init and
// cleanup around each test function and each data row, so every row starts with a new Program.
// Modal dialogs are handled by a callback set before the call that opens them, because the checks
// run only after that call has returned. PATH, the article code and Mflag belong to the whole
// process; of these, cleanup puts back PATH.
class TestSmallDialogs : public QObject
{
    Q_OBJECT
    std::unique_ptr<Program> p_;
    // PATH as found at the start, kept because system_information replaces it for the whole
    // process.
    QByteArray saved_path_;

    void set_path(const QString &dir) { qputenv("PATH", QFile::encodeName(dir)); }

private slots:
    void initTestCase()
    {
        saved_path_ = qgetenv("PATH");
        // Registered once for the run; the block-section row of hint fetches this form by its
        // name.
        register_editor({QStringLiteral("frmTestBlock"), QStringLiteral("3"),
                         [] { return new EditorForm(QStringLiteral("frmTestBlock"), QStringLiteral("3")); }});
    }
    void init() { p_ = std::make_unique<Program>(); }
    void cleanup()
    {
        // Runs after a failed row too, so the next one does not inherit a PATH that holds nothing
        // but the bin folder.
        qputenv("PATH", saved_path_);
        p_.reset();
    }

    // The menu items that open the dialogs.
    void menu_commands()
    {
        run_menu_command(10, 10);
        // A child of the main window is the fallback; a visible top-level window of that name
        // takes precedence.
        auto *options = main_window()->findChild<QWidget *>(QStringLiteral("frmOptionen"));
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmOptionen") && w->isVisible())
                options = w;
        QVERIFY(options);
        // Modal, not disabling: the main window takes no input and keeps its keyboard.
        QCOMPARE(QApplication::activeModalWidget(), options);
        QVERIFY(main_window()->isEnabled());
        // Asked for again, the open one comes to the front: one at a time.
        run_menu_command(10, 10);
        // Each comparison adds 0 or 1, and a hidden window of the same name adds 0, so two open
        // dialogs would give 2.
        int open = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            open += w->objectName() == QLatin1String("frmOptionen") && w->isVisible();
        QCOMPARE(open, 1);
        options->close();
        QTRY_VERIFY(!QApplication::activeModalWidget());

        bool update_shown = false;
        // Set before the command, since the flag is checked as soon as run_menu_command returns.
        when_modal_shown(QStringLiteral("frmLive"), [&update_shown](QWidget *w) {
            update_shown = true;
            w->close();
        });
        run_menu_command(17, 30);
        QVERIFY(update_shown);

        run_menu_command(20, 30);
        // While a box is open this call returns that same box, which gives the test a pointer to
        // close.
        QWidget *about = show_about_box();
        QVERIFY(about->isVisible());
        about->close();
    }

    void version_line_data()
    {
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("line");
        // The revision becomes the fourth part behind a fixed 0 and is not padded: 1, 6 and 12
        // give 1.6.0.12.
        QTest::newRow("one digit") << 2 << "Version 1.6.0.2";
        QTest::newRow("two digits") << 12 << "Version 1.6.0.12";
    }
    void version_line()
    {
        QFETCH(int, revision);
        QFETCH(QString, line);
        QCOMPARE(about_version_line(1, 6, revision), line);
    }

    void about_box()
    {
        frmAbout *box = show_about_box();
        QCOMPARE(box->windowTitle(), QStringLiteral("Info zu Korvista"));
        QCOMPARE(box->version_label()->text(), QStringLiteral("Version 1.6.0.2"));
        QVERIFY(!box->isModal());
        QCOMPARE(show_about_box(), box); // opened again while open: the same box
        box->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        // The left side runs first, so box is read only when show_about_box has just returned that
        // pointer; a box deleted on closing is not touched.
        QTRY_VERIFY(show_about_box() != box || !box->isVisible());
    }

    void system_information_data()
    {
        QTest::addColumn<bool>("tool");
        QTest::newRow("a tool on the path") << true;
        QTest::newRow("none") << false;
    }
    void system_information()
    {
        QFETCH(bool, tool);
        const QString bin = p_->env->dir() + QStringLiteral("/bin");
        QDir().mkpath(bin);
        const QString started = p_->env->dir() + QStringLiteral("/started");
        if (tool) {
            const QString script = bin + QStringLiteral("/hardinfo");
            // The script names touch by its full path because PATH will hold only the bin folder;
            // the quotes keep a path with blanks in one piece.
            put_file(script, QStringLiteral("#!/bin/sh\n/usr/bin/touch '%1'\n").arg(started).toUtf8());
            QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // PATH is replaced, not extended, so a tool installed on the machine cannot turn up in the
        // row that expects none.
        set_path(bin);
        QCOMPARE(system_info_program().isEmpty(), !tool);

        frmAbout *box = show_about_box();
        box->findChild<QPushButton *>(QStringLiteral("cmdSysInfo"))->click();
        const QList<ui::Shown> shown = Program::messages();
        const QString none = get_text(4903);
        if (tool) {
            QVERIFY(shown.isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(started), 30000); // another process: slow when busy
        } else {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown[0].text, none);
            QCOMPARE(shown[0].style, int(ui::OkOnly));
            // The log holds the message text after a colon and a blank, with one more blank before
            // the line end.
            QVERIFY(p_->env->log_text().contains(QStringLiteral(": ") + none + QStringLiteral(" \r\n")));
            QVERIFY(box->isVisible());
        }
        box->close();
    }

    void hint_data()
    {
        QTest::addColumn<int>("article");
        QTest::addColumn<bool>("block_page");
        QTest::addColumn<bool>("label");
        QTest::addColumn<int>("topic");
        QTest::newRow("8141 without the options line") << 8141 << false << false << 900;
        QTest::newRow("8149 without the options line") << 8149 << false << false << 900;
        QTest::newRow("8151 with it") << 8151 << false << true << 900;
        // Same article as the row above; the open block-section page alone moves the help topic
        // from 900 to 991.
        QTest::newRow("block-section page") << 8151 << true << true << 991;
    }
    void hint()
    {
        QFETCH(int, article);
        QFETCH(bool, block_page);
        QFETCH(bool, label);
        QFETCH(int, topic);
        if (block_page)
            show_editor_form(editor_form(QStringLiteral("frmTestBlock")));
        current_article_code = article;
        Mflag = true;
        struct Seen {
            QString text;
            bool label = false;
            int topic = 0;
        };
        // Shared with the callback, so the record stays valid even if the callback outlives this
        // function.
        auto seen = std::make_shared<Seen>();
        when_modal_shown(QStringLiteral("frmMeldung"), [seen](QWidget *w) {
            auto *dialog = static_cast<frmMeldung *>(w);
            seen->text = dialog->text1()->toPlainText();
            // Read while the dialog is open: a child of a closed window reports itself as not
            // visible whatever its own state.
            seen->label = dialog->label()->isVisible();
            seen->topic = dialog->help_topic();
            dialog->close(); // the close box empties the hint as OK does
        });
        show_hint_text(QStringLiteral("ein Hinweis"), 0);
        QCOMPARE(seen->text, QStringLiteral("ein Hinweis"));
        QCOMPARE(seen->label, label);
        QCOMPARE(seen->topic, topic);
        QVERIFY(hint_text.isEmpty());
    }
};

QTEST_MAIN(TestSmallDialogs)
#include "tst_small_dialogs.moc"
