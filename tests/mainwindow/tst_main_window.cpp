// The main window driven as a user drives it: menus, the programming toolbar,
// docking, the article list, hints, activation, the language switch and closing.
#include "app/editor_families.h"
#include "editors/automation/core/mode_flags.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/expert_table.h"
#include "link/receiver.h"
#include "link/test_window.h"
#include "mainwindow/article_choice.h"
#include "mainwindow/article_list.h"
#include "mainwindow/docking.h"
#include "mainwindow/hint_text.h"
#include "mainwindow/main_bar.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "services/app_paths.h"
#include "services/catalogue.h"
#include "services/change_tracking.h"
#include "services/editor_state.h"
#include "services/language.h"
#include "services/pictures.h"
#include "services/programming_state.h"
#include "services/settings.h"
#include "services/system_services.h"
#include "services/working_state.h"
#include "support/page_fit.h"
#include "support/shown_dialogs.h"
#include "support/test_env.h"
#include "support/user_input.h"
#include "texts/text_table.h"
#include "texts/texts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QDialogButtonBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>
#include <QtTest>

namespace
{

// An editor page with the module-address field of the mode-selection pages.
class ModePage : public EditorForm
{
public:
    // The window name and tag match the registration in initTestCase, so
    // editor_form("frmTestMode") hands out this page. It stands in for a mode-selection page with
    // nothing on it but the one field that addressMirror reads.
    ModePage() : EditorForm(QStringLiteral("frmTestMode"), QStringLiteral("81500"))
    {
        auto *box = new QLineEdit(this);
        // The object name is the control name, an underscore and the index. addressMirror asks for
        // control_as("txtAdrSen", 0) and finds this box only under the joined name. The page owns
        // the box as its Qt parent.
        box->setObjectName(QStringLiteral("txtAdrSen_0"));
    }
};

// A page with no controls, only a tag. The window name ends in the tag, so tag "51" becomes window
// frmTestTag51. The hint tests show such a page to let show_hint_text pick its text by the tag of
// the active page.
class TaggedPage : public EditorForm
{
public:
    explicit TaggedPage(const QString &tag) : EditorForm(QStringLiteral("frmTestTag") + tag, tag) {}
};

// Collects the texts of the recorded messages in the order they were shown since the last
// ui::clear_shown. Comparing the result with a one-element list therefore checks two things at
// once: the right text came, and no second message followed it.
QStringList shown_texts()
{
    QStringList out;
    for (const ui::Shown &s : ui::shown())
        out << s.text;
    return out;
}

// Reads from the same root number and key that the tests write to, and returns the value as text
// whatever its kind. Callers that expect a number add toInt() themselves.
QString registry_text(const char *name)
{
    return read_registry_value(1, registry_key, QLatin1String(name)).toString();
}

// Answers the next modal dialog that opens: records its text and closes it.
struct DialogAnswer {
    QString text;
    // Stays false when the timer of arm() finds no frmMeldung open, which is how a test proves
    // that no hint appeared.
    bool seen = false;
    // Taken while the dialog is still open. A child of a closed dialog reports itself as not
    // visible, so asking after the call has returned would give false in every case.
    bool label_visible = false;
    // Call this before the code that opens the dialog. A modal dialog blocks its caller in an
    // event loop of its own, and the zero timer fires inside that loop. One call serves one
    // dialog, and the object has to live until the timer has fired because the lambda holds its
    // address.
    void arm()
    {
        QTimer::singleShot(0, [this] {
            // The cast yields null both when no modal window is open and when it is another kind
            // of dialog. Nothing is recorded or clicked then.
            if (auto *d = qobject_cast<frmMeldung *>(QApplication::activeModalWidget())) {
                seen = true;
                text = d->text1()->toPlainText();
                label_visible = d->label()->isVisible();
                // Comes last because the click closes the dialog: text and label state have to be
                // read before it.
                d->cmdOK()->click();
            }
        });
    }
};

} // namespace

// Qt Test runs initTestCase once, then for each slot its _data function, and for each data row
// init, the slot and cleanup. A _data function therefore sees the registered editors but neither
// the window nor the environment of its own rows. The slots share env_, ended_ and the program's
// global state, which init sets back before every row.
class TestMainWindow : public QObject
{
    Q_OBJECT
    TestEnv *env_ = nullptr;
    // Exit codes handed to the end-program hook, which records them here instead of ending the
    // test process. An empty list means that nothing asked the program to end since init.
    QList<int> ended_;

    // Asks for the window on every call instead of keeping a pointer, since several tests destroy
    // the window and build a new one halfway through. The three helpers below follow the current
    // window in the same way.
    static MainWindow *mw() { return main_window(); }
    static MainBar *bar() { return mw()->main_bar(); }
    static QLineEdit *address() { return bar()->text1(); }
    static ArticleList *list_window() { return article_list_window(); }

    // Sends key clicks rather than calling setText, so the key filter and the checks of the box
    // run for each character. '\b' and '\r' stand for Backspace and Return: "5\b\r" types a 5,
    // deletes it and presses Return in an empty box.
    void type_address(const QString &keys)
    {
        for (QChar c : keys) {
            if (c == u'\b')
                QTest::keyClick(address(), Qt::Key_Backspace);
            else if (c == u'\r')
                QTest::keyClick(address(), Qt::Key_Return);
            else
                QTest::keyClick(address(), c.toLatin1());
        }
    }

    // Where the stand-in of the restart program writes the arguments it was started with.
    QString restart_record() const { return env_->dir() + QStringLiteral("/restart-args"); }
    // Puts a shell script in the place of the restart program. It prints each argument on a line
    // of its own into a temporary file and renames that file at the end, so a record that exists
    // is also complete. The tests wait for the file to appear and then read it once.
    void install_recording_restart()
    {
        const QByteArray record = restart_record().toLocal8Bit();
        QFile script(restart_program_path());
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record + ".tmp' && mv '" + record + ".tmp' '" + record +
                     "'\n");
        script.close();
        // A file created through QFile is not executable by itself. Without this bit the program
        // could not start the script and no record would appear.
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }

    // A click on the menu in the menu bar, then on its item, as a user picks it.
    static void pick_menu_item(const QString &name) { ::pick_menu_item(menu_item(name)); }

    // Writes one line per user article, numbered upwards from kBuiltInArticles, and loads it after
    // the built-in catalogue. An empty list truncates the file to nothing and leaves the 25
    // built-in articles. Calling it again replaces the catalogue rather than adding to it: two
    // user articles give 27 entries, a later call with three gives 28.
    void load_full_catalogue(const QStringList &user_articles)
    {
        QFile f(article_file_path());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        int i = kBuiltInArticles;
        for (const QString &a : user_articles)
            f.write((a + u',' + QString::number(i++) + QStringLiteral(",20\r\n")).toLatin1());
        f.close();
        load_catalogue();
        load_article_file(article_file_path());
    }

private slots:
    // Registration belongs here and not in init: everyPageFitsBesideTheDockedList_data lists the
    // registered windows, and data functions run before the init of their first row.
    void initTestCase()
    {
        // The offscreen platform cannot raise windows and says so for every floating panel.
        static QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &msg) {
                if (msg.contains(QLatin1String("does not support raise")) ||
                    msg.contains(QLatin1String("does not support setParent")) ||
                    msg.contains(QLatin1String("propagateSizeHints")))
                    return;
                // The handler found before is kept in a static, so the lambda needs no capture and
                // converts to the plain function pointer Qt asks for. The test for null covers a
                // message that arrives while the static has not been set yet.
                if (previous)
                    previous(type, context, msg);
            });
        // A request to end the program only leaves its code in ended_, so screenSizeCheck can run
        // the failing sizes and carry on.
        set_end_program_hook([this](int code) { ended_ << code; });
        register_editor_families();
        register_editor({QStringLiteral("frmTestMode"), QStringLiteral("81500"), [] { return new ModePage; }});
        // The factory runs later, when editor_form asks for the page, so each one carries its own
        // copy of the tag. "51" has a hint text and "6" has none; hintByTheActivePageTag uses
        // both.
        for (const char *tag : {"51", "6", "3"})
            register_editor({QStringLiteral("frmTestTag") + QLatin1String(tag), QLatin1String(tag),
                             [t = QString::fromLatin1(tag)] { return new TaggedPage(t); }});
    }
    // Environment first, then the global state, then the window. The window reads registry values
    // and pictures while it loads, so both have to be in their fresh state before
    // ensure_main_window.
    void init()
    {
        env_ = new TestEnv;
        ended_.clear();
        reset_run_state();
        // The closing tests leave this true. The list window refuses to close only while it is
        // false, so a leftover would change the docking tests that follow.
        app_closing = false;
        // Closing an editor stores the code of its article here, for example 7214. Left over, it
        // would be a module for reopen_last_module to open in a later test.
        xLastModule = 0;
        // Start values only. The window load takes both flags from the registry, as
        // listMarksAtLoad shows by storing them before it builds the window.
        hFormDock = false;
        hDockLeft = false;
        Mflag = false;
        lncv_count = 10;
        lncv_values_read.fill(kNoValue);
        // Emptied before the window is built, so a message shown during the load counts as a
        // message of the test and breaks the comparisons with a single text.
        ui::clear_shown();
        // Answers every message with No, so no test stops at a question nobody answers. Tests that
        // need Cancel install their own responder over this one.
        ui::set_responder({[](const ui::Shown &) { return int(ui::No); }, {}});
        ensure_main_window();
        install_article_choice();
    }
    // Takes things down in the reverse order of their use: editors while the window and a
    // responder still exist, then the window, then the forms and their pending deletions, and the
    // environment last, because closing writes to the registry and the log.
    void cleanup()
    {
        // A test may have left a responder that answers Cancel, which would keep a changed editor
        // open. With No it closes without saving.
        ui::set_responder({[](const ui::Shown &) { return int(ui::No); }, {}});
        // Ends when no page is active or when a page refuses to close. Without the break a
        // refusing page would stay the active one and the loop would never finish.
        while (EditorForm *page = active_editor_page())
            if (!close_editor_form(page))
                break;
        destroy_main_window();
        forget_editor_forms();
        // Objects given to deleteLater would otherwise wait for the next event loop and be
        // destroyed in the middle of the following test. This destroys them now, while the
        // environment they were made in still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        current_editor_form = nullptr;
        ui::clear_responder();
        delete env_;
    }

    // --- menus ---------------------------------------------------------------

    void menuItems_data()
    {
        // The text column is a number in the text table; 0 means that the caption is not compared.
        // The enabled column counts only for visible items, so the value in a hidden row has no
        // effect.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("text");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("file menu") << "mnuMain_0" << 8043 << "" << true << true;
        QTest::newRow("open, disabled by load") << "mnuDatei_10" << 8044 << "Ctrl+O" << true << false;
        QTest::newRow("save") << "mnuDatei_20" << 8045 << "Ctrl+S" << true << false;
        QTest::newRow("save as") << "mnuDatei_30" << 8046 << "" << true << false;
        QTest::newRow("print") << "mnuDatei_35" << 8047 << "Ctrl+P" << true << true;
        QTest::newRow("quit") << "mnuDatei_50" << 8048 << "Ctrl+Q" << true << true;
        QTest::newRow("options") << "mnuAllgemein_10" << 8050 << "" << true << true;
        QTest::newRow("factory settings hidden") << "mnuAllgemein_30" << 8051 << "" << false << false;
        QTest::newRow("expert view disabled") << "mnuAnsicht_0" << 8053 << "" << true << false;
        QTest::newRow("form view disabled") << "mnuAnsicht_10" << 8054 << "" << true << false;
        QTest::newRow("list shown") << "mnuAnsicht_20" << 8065 << "" << true << true;
        QTest::newRow("programming menu hidden") << "mnuAnsicht_40" << 8068 << "" << false << true;
        QTest::newRow("monitor start enabled") << "mnuMoni_10" << 8056 << "" << true << true;
        QTest::newRow("monitor stop disabled") << "mnuMoni_20" << 8057 << "" << true << false;
        QTest::newRow("German") << "mnuSpeech_10" << 8059 << "" << true << true;
        QTest::newRow("French hidden") << "mnuSpeech_30" << 8064 << "" << false << true;
        QTest::newRow("Czech hidden") << "mnuSpeech_50" << 8071 << "" << false << true;
        QTest::newRow("Dutch") << "mnuSpeech_60" << 8072 << "" << true << true;
        QTest::newRow("test menu hidden") << "mnuMain_26" << 0 << "" << false << true;
        QTest::newRow("updates") << "mnuHilfe_17" << 8073 << "" << true << true;
        QTest::newRow("about") << "mnuHilfe_20" << 8063 << "" << true << true;
    }
    void menuItems()
    {
        QFETCH(QString, name);
        QFETCH(int, text);
        QFETCH(QString, shortcut);
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        QAction *a = menu_item(name);
        QVERIFY2(a, qPrintable(name));
        if (text > 0) {
            // Checked on its own first: an empty table entry and an empty caption would compare
            // equal and the row would pass without proving anything.
            QVERIFY(!get_text(text).isEmpty());
            QCOMPARE(a->text(), get_text(text));
        }
        // toString() gives the portable form of a shortcut, "Ctrl+O" in any language, and an empty
        // string for an item without one.
        QCOMPARE(a->shortcut().toString(), shortcut);
        QCOMPARE(a->isVisible(), visible);
        if (visible) // a hidden item cannot be used anyway
            QCOMPARE(a->isEnabled(), enabled);
    }

    void menuPictures()
    {
        // Hidden items take no position: the pictures land on these items.
        for (const char *n :
             {"mnuDatei_35", "mnuDatei_50", "mnuAllgemein_10", "mnuAnsicht_0", "mnuAnsicht_10", "mnuMoni_10",
              "mnuMoni_20", "mnuSpeech_10", "mnuSpeech_20", "mnuSpeech_40", "mnuSpeech_60"})
            QVERIFY2(!menu_item(QLatin1String(n))->icon().isNull(), n);
        for (const char *n : {"mnuDatei_10", "mnuAllgemein_30", "mnuSpeech_30", "mnuSpeech_50", "mnuAnsicht_20"})
            QVERIFY2(menu_item(QLatin1String(n))->icon().isNull(), n);
        // A position that is not there is skipped.
        set_menu_item_bitmap(9, 0, QPixmap(16, 16));
        // The menu is there but has no item 99, while the call above names a menu position that
        // does not exist. Neither is followed by a check: the test is that both calls return.
        set_menu_item_bitmap(0, 99, QPixmap(16, 16));
    }

    // The hidden developer menu and buttons reach the dumps; COMPORT-LOGGING toggles.
    void developerMenuRunsTheDumps()
    {
        // Even with a count of 0 the dump holds field 0, so one value in lncv_values[0] is enough
        // for the text searched below.
        lncv_count = 0;
        lncv_values[0] = 7;
        menu_item(QStringLiteral("mnuTest_0"))->trigger();
        QVERIFY(test_output_window());
        QVERIFY(test_output_window()->text().contains(QStringLiteral("Arbeitsfeld Nr.0")));
        // The starting state is read instead of assumed, and the second trigger puts the flag
        // back, so the test leaves logging as it found it.
        const bool logging = comport_logging;
        menu_item(QStringLiteral("mnuTest_50"))->trigger();
        QCOMPARE(comport_logging, !logging);
        QCOMPARE(menu_checked(QStringLiteral("mnuTest_50")), !logging);
        menu_item(QStringLiteral("mnuTest_50"))->trigger();
        QCOMPARE(comport_logging, logging);
        auto *button = main_window()->findChild<QPushButton *>(QStringLiteral("cmdTest_3"));
        QVERIFY(button);
        // The developer buttons exist in every run and are merely hidden, which is why findChild
        // still finds this one.
        QVERIFY(!button->isVisible());
    }

    void viewMenuSetsExpertViewAndKeepsMarksForTheCommand()
    {
        QAction *expert_item = menu_item(QStringLiteral("mnuAnsicht_0"));
        // The load disables this item, and trigger() does nothing on an action that was disabled
        // explicitly. The hidden items of the developer menu need no such step, because being
        // hidden does not stop trigger().
        expert_item->setEnabled(true);
        expert_item->trigger();
        QVERIFY(expert_view);
        menu_item(QStringLiteral("mnuAnsicht_10"))->setEnabled(true);
        menu_item(QStringLiteral("mnuAnsicht_10"))->trigger();
        QVERIFY(!expert_view);
        // The click itself does not toggle the mark: the command sees the mark
        // as it was and changes it once.
        const bool before = menu_checked(QStringLiteral("mnuAnsicht_25"));
        menu_item(QStringLiteral("mnuAnsicht_25"))->trigger();
        QCOMPARE(menu_checked(QStringLiteral("mnuAnsicht_25")), !before);
    }

    void articleBoxTakesNoTyping()
    {
        QComboBox *combo = mw()->cmbArtikel();
        combo->addItems({QStringLiteral("72140"), QStringLiteral("73220")});
        // Adding entries to an empty combo box makes the first one current, so the selection is
        // taken away here. The "7" typed next is the first digit of both entries, and a box that
        // searched by key would jump to one of them.
        combo->setCurrentIndex(-1);
        QTest::keyClicks(combo, QStringLiteral("7"));
        QCOMPARE(combo->currentText(), QString());
        QVERIFY(!article_open);
    }

    // --- the load ------------------------------------------------------------

    void loadStartStates()
    {
        // The first four names are the hidden command buttons and the last four the toolbar
        // buttons that pass their clicks on to them. All eight start disabled because no article
        // is open.
        for (const char *n : {"cmdAn", "cmdAus", "cmdLNCVladen", "cmdSpeichern", "btn1", "btn2", "btn3", "btn4"})
            QVERIFY2(!main_item_enabled(QLatin1String(n)), n);
        QVERIFY(mw()->isVisible());
        QVERIFY(!mw()->picture1()->isVisible());
        // Placement 1 is docked at the top and 0 is floating; toolbarDocking goes through both.
        QCOMPARE(toolbar_placement(), 1);
        QVERIFY(!bar()->timer()->isActive());
        QCOMPARE(bar()->timer()->interval(), 500);
        QCOMPARE(bar()->windowTitle(), get_text(7127));
        QCOMPARE(bar()->button(3)->toolTip(), get_text(7130));
        QCOMPARE(address()->toolTip(), get_text(7133));
        // The contract other units look the toolbar up by.
        QWidget *found = mw()->findChild<QWidget *>(QStringLiteral("frmMainBar"));
        QVERIFY(found);
        QVERIFY(found->findChild<QLineEdit *>(QStringLiteral("Text1")));
        QVERIFY(found->findChild<QProgressBar *>(QStringLiteral("progress")));
        QVERIFY(found->findChild<QProgressBar *>(QStringLiteral("RU_ProgressBar")));
        QVERIFY(mw()->findChild<QTimer *>(QStringLiteral("tmrMainBar")));
        QVERIFY(found->findChild<QLabel *>(QStringLiteral("pbLampe")));
        // Windows show the program's picture, not the toolkit's.
        QCOMPARE(QApplication::windowIcon().pixmap(64, 44).toImage().convertToFormat(QImage::Format_ARGB32),
                 built_in_module_picture());
    }

    void firstRunOpensCentredAtAUsableSize()
    {
        // The frame, where the platform knows it, must fit on the screen too.
        const QMargins frame = mw()->windowHandle() ? mw()->windowHandle()->frameMargins() : QMargins();
        const QRect room = mw()->screen()->availableGeometry().marginsRemoved(frame);
        // The lower limit is 800 or the room on the screen, whichever is smaller, so the check
        // also holds on a screen with less than 800 pixels to spare. The height below follows the
        // same rule with 600.
        QVERIFY(mw()->width() >= std::min(800, room.width()));
        QVERIFY(mw()->height() >= std::min(600, room.height()));
        QCOMPARE(mw()->geometry().center(), room.center());
        // Raised to 800 x 600 first and cut to the room last, so the screen wins when the two
        // disagree. A wanted 700 x 900 with a room of 1280 x 800 becomes 800 x 900 and then 800 x
        // 800.
        const QSize wanted = mw()->first_run_size().expandedTo(QSize(800, 600)).boundedTo(room.size());
        QCOMPARE(mw()->size(), wanted);
    }

    // At the first run's size every editor built so far shows whole beside the
    // docked article list: no scroll bar on any of its pages.
    void firstRunSizeFitsEveryEditor()
    {
        mw()->addDockWidget(Qt::LeftDockWidgetArea, mw()->article_list_panel());
        // addDockWidget gives the panel its area but does not end a floating state, so this makes
        // sure that the list really takes its width from the editors.
        mw()->article_list_panel()->setFloating(false);
        mw()->show();
        mw()->resize(mw()->first_run_size());
        QVERIFY(mw()->width() > 800);
        for (const QString &window : registered_editor_windows()) {
            EditorForm *form = editor_form(window);
            QVERIFY2(form, qPrintable(window));
            show_editor_form(form);
            const auto check = [&] {
                // Layouts settle and scroll bars appear through posted events. Without handling
                // them first, the check would look at the state before the page was laid out.
                QCoreApplication::processEvents();
                for (QScrollArea *scroll : form->findChildren<QScrollArea *>()) {
                    // Scroll areas on tab pages at the back are skipped, since they have not been
                    // laid out for display. The loop over the tabs below brings each page to the
                    // front and checks again.
                    if (!scroll->isVisible())
                        continue;
                    QVERIFY2(!scroll->horizontalScrollBar()->isVisible() && !scroll->verticalScrollBar()->isVisible(),
                             qPrintable(window));
                }
            };
            check();
            for (QTabWidget *tabs : form->findChildren<QTabWidget *>())
                for (int i = 0; i < tabs->count(); ++i) {
                    tabs->setCurrentIndex(i);
                    check();
                }
            close_editor_form(form);
        }
    }

    // On a 1280 x 1024 screen every editor page, and each station-track page
    // once a track is in use, shows whole beside the docked article list:
    // no horizontal scroll, no tab row behind scroll arrows, a track's note
    // heading right above its text.
    void everyPageFitsBesideTheDockedList_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("use"); // clicked first, with its index
        // With an empty name nothing is clicked, and the index of -1 beside it is never used.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("article"); // 0: the window's own
        // One row for each language and each registered window. The texts differ in length from
        // language to language, so a page that fits in one may be too wide in another.
        for (const int language : kLanguageSlots)
            for (const QString &window : registered_editor_windows())
                QTest::newRow(qPrintable(window + QStringLiteral(" lng %1").arg(language)))
                    << window << QString() << -1 << language << 0;
        // The second generation's mode page takes another layout for the 814x
        // family (81490 lays out as 81410).
        for (const int language : kLanguageSlots)
            for (const int article : {8140, 8141})
                QTest::newRow(qPrintable(QStringLiteral("frm81510_0 as %1 lng %2").arg(article).arg(language)))
                    << QStringLiteral("frm81510_0") << QString() << -1 << language << article;
        // Window, control name and control index. The row for frmEinfahrmanag clicks Option1 with
        // index 23 before anything is measured, which puts the track in use and brings up the
        // parts that need the room.
        const std::tuple<const char *, const char *, int> used[] = {{"frmEinfahrmanag", "Option1", 23},
                                                                    {"frm81510_7", "Option1", 23},
                                                                    {"frmAusfahrmanag", "Check1", 20},
                                                                    {"frm81510_5", "Check1", 20}};
        for (const int language : kLanguageSlots)
            for (const auto &[window, use, index] : used)
                QTest::newRow(qPrintable(QLatin1String(window) + QStringLiteral(" in use lng %1").arg(language)))
                    << QString::fromLatin1(window) << QString::fromLatin1(use) << index << language << 0;
    }
    void everyPageFitsBesideTheDockedList()
    {
        QFETCH(QString, window);
        QFETCH(QString, use);
        QFETCH(int, index);
        QFETCH(int, language);
        QFETCH(int, article);
        language_id = int16_t(language);
        // A failed check returns from the slot at once, so the language is put back by a guard
        // rather than by a last line that might not be reached.
        const auto german_again = qScopeGuard([] { language_id = 1; });
        // A precondition rather than a result: placement 3 is the list docked left. With a
        // floating list every page would have more room and the measurement would mean nothing.
        QCOMPARE(article_list_placement(), 3);
        mw()->show();
        // Widths are measured, not pixels: painting every page of every language was most of the time.
        mw()->setUpdatesEnabled(false);
        mw()->resize(1280, 1024);
        pagefit::choose_article_of(window);
        // Has to stand between the two calls around it: choose_article_of sets the window's own
        // article, which this replaces, and the form picks its layout by the article in force when
        // it is set up.
        if (article)
            current_article_code = article;
        EditorForm *form = editor_form(window);
        QVERIFY(form);
        show_editor_form(form);
        if (!use.isEmpty())
            find_control_as<QAbstractButton>(use, index)->click();
        pagefit::for_each_tab_page(form, [&](const QString &where) {
            const pagefit::PageWidth w = pagefit::page_width(form);
            QVERIFY2(w.fits(), qPrintable(QStringLiteral("%1 needs %2 px of %3").arg(where).arg(w.needed).arg(w.room)));
            // A tab bar narrower than its size hint hides part of its tabs behind scroll arrows.
            // Bars that are not visible are passed over.
            for (QTabBar *bar : form->findChildren<QTabBar *>())
                QVERIFY2(!bar->isVisible() || bar->width() >= bar->sizeHint().width(),
                         qPrintable(where + QStringLiteral(": ") + bar->parentWidget()->objectName()));
            // The station tracks' headings and their notes: Label3 over Label4, Label5 over Label1.
            const QRegularExpression heading_name(QStringLiteral("^Label([35])_(\\d+)$"));
            for (QLabel *heading : form->findChildren<QLabel *>(heading_name)) {
                // The first group is the heading's digit and the second its index. Label3_7
                // belongs to Label4_7 and Label5_7 to Label1_7.
                const auto m = heading_name.match(heading->objectName());
                const QString note_name =
                    (m.captured(1) == u'3' ? QStringLiteral("Label4_") : QStringLiteral("Label1_"));
                auto *note = form->findChild<QLabel *>(note_name + m.captured(2));
                // Only a pair that is shown as a whole can be measured; headings without a note,
                // or with one of the two hidden, are left out.
                if (!heading->isVisible() || !note || !note->isVisible())
                    continue;
                // A label centres its text in the room its row gives it.
                const int text = heading->hasHeightForWidth() ? heading->heightForWidth(heading->width())
                                                              : heading->sizeHint().height();
                // Measures from the lower edge of the heading's text, not of its label. In a label
                // 40 px high with 16 px of text, the text ends at (40 + 16) / 2 = 28. A note that
                // starts at 36 leaves a gap of 8 and passes; one that starts at 48 leaves 20 and
                // fails the limit of 12.
                const int gap = note->mapTo(form, QPoint(0, 0)).y() -
                                heading->mapTo(form, QPoint(0, (heading->height() + text) / 2)).y();
                QVERIFY2(gap < 12,
                         qPrintable(heading->objectName() + QStringLiteral(" stands %1 px above its note").arg(gap)));
            }
        });
        close_editor_form(form);
    }

    void storedGeometryIsRestored()
    {
        destroy_main_window();
        // Positions and sizes are stored as 15 units to the pixel, so a width of 700 is written as
        // 10500. The values go in after the old window is gone and before the new one loads, which
        // is when they are read.
        write_registry_value(1, registry_key, QStringLiteral("mBreite"), 700 * 15, 3);
        write_registry_value(1, registry_key, QStringLiteral("mHoehe"), 500 * 15, 3);
        write_registry_value(1, registry_key, QStringLiteral("bStart"), 30 * 15, 3);
        write_registry_value(1, registry_key, QStringLiteral("hStart"), 20 * 15, 3);
        ensure_main_window();
        QCOMPARE(mw()->size(), QSize(700, 500));
        QCOMPARE(mw()->pos(), QPoint(30, 20));
    }

    void storedGeometryOffTheScreen_data()
    {
        QTest::addColumn<QRect>("stored");
        // Each row places at least one edge outside the screen. The last one also has to be made
        // smaller, because moving a window of 9000 x 7000 can never bring it inside.
        QTest::newRow("far left and up") << QRect(-5000, -5000, 700, 500);
        QTest::newRow("beyond the right edge") << QRect(20000, 20, 700, 500);
        QTest::newRow("larger than the screen") << QRect(0, 0, 9000, 7000);
    }
    void storedGeometryOffTheScreen()
    {
        QFETCH(QRect, stored);
        destroy_main_window();
        write_registry_value(1, registry_key, QStringLiteral("mBreite"), stored.width() * 15, 3);
        write_registry_value(1, registry_key, QStringLiteral("mHoehe"), stored.height() * 15, 3);
        write_registry_value(1, registry_key, QStringLiteral("bStart"), stored.x() * 15, 3);
        write_registry_value(1, registry_key, QStringLiteral("hStart"), stored.y() * 15, 3);
        ensure_main_window();
        const QRect avail = mw()->screen()->availableVirtualGeometry();
        // Asks for the whole window inside the area, not just a visible corner. The area spans all
        // screens of the desktop, so a window on a second screen would be accepted.
        QVERIFY(avail.contains(mw()->geometry()));
    }

    void listMarksAtLoad_data()
    {
        QTest::addColumn<bool>("dock");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("leftMark");
        QTest::addColumn<bool>("rightMark");
        // 0 is floating, 3 docked left and 4 docked right.
        QTest::addColumn<int>("placement");
        QTest::newRow("floating") << false << false << true << false << false << 0;
        // The list floats and is shown: its mark follows, whatever the stale flag said.
        QTest::newRow("stale left flag, not docked") << false << true << true << false << false << 0;
        QTest::newRow("docked left") << true << true << true << true << false << 3;
        QTest::newRow("docked right") << true << false << true << false << true << 4;
    }
    void listMarksAtLoad()
    {
        QFETCH(bool, dock);
        QFETCH(bool, left);
        QFETCH(bool, shown);
        QFETCH(bool, leftMark);
        QFETCH(bool, rightMark);
        QFETCH(int, placement);
        destroy_main_window();
        write_registry_value(1, registry_key, QStringLiteral("hFormDock"), flag_text(dock), 1);
        write_registry_value(1, registry_key, QStringLiteral("hDockLeft"), flag_text(left), 1);
        ensure_main_window();
        QCOMPARE(menu_checked(QStringLiteral("mnuAnsicht_20")), shown);
        QCOMPARE(menu_checked(QStringLiteral("mnuAnsicht_25")), leftMark);
        QCOMPARE(menu_checked(QStringLiteral("mnuAnsicht_30")), rightMark);
        QCOMPARE(article_list_placement(), placement);
        // The load corrects the flag as well as the marks. In the stale row True was stored, but
        // the list floats, so hDockLeft has to come out false.
        QCOMPARE(hDockLeft, placement == 3);
    }

    void screenSizeCheck_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("passes");
        // The two failing rows are each one pixel short in one direction and ample in the other,
        // so width and height are proved to be checked separately. 800 x 600 is the smallest size
        // that passes.
        QTest::newRow("799 x 1024") << QSize(799, 1024) << false;
        QTest::newRow("1024 x 599") << QSize(1024, 599) << false;
        QTest::newRow("800 x 600") << QSize(800, 600) << true;
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << true;
    }
    void screenSizeCheck()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, passes);
        ui::clear_shown();
        QCOMPARE(check_screen_size(screen), passes);
        // A size that is too small asks the program to end, which shows up as an entry in ended_.
        // A size that passes must leave it empty.
        QCOMPARE(ended_.isEmpty(), passes);
        if (passes) {
            QVERIFY(ui::shown().isEmpty());
            return;
        }
        QCOMPARE(ui::shown().size(), 1);
        const QString msg = ui::shown().first().text;
        // The message starts with text 8033 and an empty line, names the measured size and ends
        // with text 8034. For the first row the middle part contains "799 x 1024) .".
        QVERIFY(msg.startsWith(get_text(8033) + QStringLiteral("\r\n\r\n")));
        QVERIFY(msg.contains(QStringLiteral("%1 x %2) .").arg(screen.width()).arg(screen.height())));
        QVERIFY(msg.endsWith(get_text(8034)));
        QVERIFY(ui::shown().first().style & ui::Critical);
        QVERIFY(env_->log_text().contains(QString::fromUtf8("Korvista benötigt eine minimale")));
    }

    // --- the address box -------------------------------------------------------

    void addressBox_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("lncv0");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("message");
        QTest::newRow("65535 kept") << "65535" << 65535 << "65535" << 0;
        // The first five digits give 65535, the highest address allowed. The sixth makes it
        // 655351, so the box is emptied, LNCV 0 loses its value and text 7125 is shown.
        QTest::newRow("sixth digit") << "655351" << kNoValue << "" << 7125;
        // A lone minus is tolerated as the start of a number and counts as 0. The digit after it
        // makes the value negative, which the next row expects to be refused.
        QTest::newRow("minus alone") << "-" << 0 << "-" << 0;
        QTest::newRow("minus one") << "-1" << kNoValue << "" << 7125;
        QTest::newRow("letters are discarded") << "1a2" << 12 << "12" << 0;
        // An emptied box sets LNCV 0 to 0 and not to kNoValue; only a refused entry gives
        // kNoValue.
        QTest::newRow("backspace to empty") << "7\b" << 0 << "" << 0;
    }
    void addressBox()
    {
        QFETCH(QString, keys);
        QFETCH(int, lncv0);
        QFETCH(QString, text);
        QFETCH(int, message);
        type_address(keys);
        QCOMPARE(lncv_values[0], lncv0);
        QCOMPARE(address()->text(), text);
        if (message) {
            QCOMPARE(shown_texts(), QStringList{get_text(message)});
            QVERIFY(ui::shown().first().style & ui::Critical);
        } else {
            QVERIFY(ui::shown().isEmpty());
        }
    }

    void addressBoxEnter_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("clicks");
        QTest::newRow("address 3") << "3\r" << 1;
        QTest::newRow("empty box") << "\r" << 0;
        // Return goes by what the box holds at that moment: a digit typed and deleted again is the
        // same as an empty box.
        QTest::newRow("emptied by backspace") << "5\b\r" << 0;
    }
    void addressBoxEnter()
    {
        QFETCH(QString, keys);
        QFETCH(int, clicks);
        // Return in the address box works through the hidden switch-on button, so its clicked
        // signal is what counts here.
        QSignalSpy on(mw()->cmdAn(), &QPushButton::clicked);
        type_address(keys);
        QCOMPARE(on.size(), clicks);
        if (clicks)
            QCOMPARE(lncv_values[0], 3);
    }

    void addressBoxLeavingAboveRange()
    {
        // Pasted text passes the key filter; leaving the box still checks it.
        address()->setText(QStringLiteral("70000"));
        // A valid number is put here first, so the kNoValue at the end can only come from the
        // check made on leaving the box.
        lncv_values[0] = 5;
        // The focus event is sent by hand, which makes the test independent of whether the
        // platform lets the window become active.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(address(), &out);
        QCOMPARE(shown_texts(), QStringList{get_text(7126)});
        QCOMPARE(address()->text(), QString());
        QCOMPARE(lncv_values[0], kNoValue);
    }

    void addressBoxFocusSelects_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lncv0");
        QTest::addColumn<bool>("selected");
        // A 0 in the box is selected while LNCV 0 has no value, so typing replaces it. Once LNCV 0
        // really is 0 the digit is an entry of its own and stays unselected. Any other text is
        // selected whatever LNCV 0 holds, as the third row shows.
        QTest::newRow("0 while no value") << "0" << kNoValue << true;
        QTest::newRow("0 and LNCV 0 is 0") << "0" << 0 << false;
        QTest::newRow("address") << "12" << 0 << true;
    }
    void addressBoxFocusSelects()
    {
        QFETCH(QString, text);
        QFETCH(int, lncv0);
        QFETCH(bool, selected);
        address()->setText(text);
        address()->deselect();
        lncv_values[0] = lncv0;
        QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(address(), &in);
        QCOMPARE(address()->hasSelectedText(), selected);
    }

    void addressBoxClickedIntoSelects()
    {
        // The click that brings the focus must not undo the selection.
        address()->setText(QStringLiteral("12"));
        lncv_values[0] = 12;
        mw()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mw()));
        // Gives the focus somewhere else to go, so the click further down is the one that brings
        // it to the address box. The MDI area takes over the ownership.
        auto *elsewhere = new QLineEdit;
        mw()->mdi()->addSubWindow(elsewhere)->show();
        elsewhere->setFocus();
        QTRY_VERIFY(elsewhere->hasFocus());
        // Aimed near the left edge, on the text. A plain line edit would place the cursor there
        // and drop the selection made when the focus arrived.
        QTest::mouseClick(address(), Qt::LeftButton, {}, QPoint(5, address()->height() / 2));
        QTRY_VERIFY(address()->hasFocus());
        QTRY_COMPARE(address()->selectedText(), QStringLiteral("12"));
    }

    void addressMirror_data()
    {
        // LNCV 2 holds the mode. The typed address reaches the page's field for 8151 in mode 2 and
        // for 8372 in mode 3, but not for 8151 in mode 4 or for 7214. An empty expectation means
        // that the field must stay untouched.
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("mirrored");
        QTest::newRow("8151, mode 2") << 8151 << 2 << "12";
        QTest::newRow("8151, mode 4") << 8151 << 4 << "";
        QTest::newRow("8372, mode 3") << 8372 << 3 << "12";
        QTest::newRow("7214 has no such field") << 7214 << 2 << "";
    }
    void addressMirror()
    {
        QFETCH(int, code);
        QFETCH(int, mode);
        QFETCH(QString, mirrored);
        EditorForm *page = editor_form(QStringLiteral("frmTestMode"));
        show_editor_form(page);
        // Code and mode are set once the page is up, so these are the values in force while the
        // address is typed.
        current_article_code = code;
        lncv_values[2] = mode;
        type_address(QStringLiteral("12"));
        QCOMPARE(page->control_as<QLineEdit>(QStringLiteral("txtAdrSen"), 0)->text(), mirrored);
        // The address is stored in every row, whether or not it was also copied to the page.
        QCOMPARE(lncv_values[0], 12);
    }

    void addressMirrorIntoExpertTable()
    {
        current_article_code = 8151;
        // Mode 4 is the one in which addressMirror finds no copy in the page's own field. The
        // first line of the expert table follows the address all the same.
        lncv_values[2] = 4;
        expert_view = true;
        EditorForm *table = editor_form(QString::fromLatin1(kExpertTableWindow));
        show_editor_form(table);
        type_address(QStringLiteral("12"));
        QCOMPARE(table->control_as<QLineEdit>(QStringLiteral("txtTab"), 0)->text(), QStringLiteral("12"));
    }

    void hiddenAddressBoxUsesItsOwnTexts()
    {
        QLineEdit *hidden = mw()->text1_hidden();
        // The fifth digit takes the number from 7000 to 70000 and over the limit. The hidden box
        // reports it with text 8031, where the box on the toolbar uses 7125.
        QTest::keyClicks(hidden, QStringLiteral("70000"));
        QCOMPARE(shown_texts(), QStringList{get_text(8031)});
        QCOMPARE(lncv_values[0], kNoValue);
        QCOMPARE(hidden->text(), QString());
    }

    // --- toolbar buttons and lamp ------------------------------------------------

    void toolbarButtons_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("command");
        QTest::newRow("btn1 on") << 1 << "cmdAn";
        QTest::newRow("btn2 off") << 2 << "cmdAus";
        QTest::newRow("btn3 read") << 3 << "cmdLNCVladen";
        QTest::newRow("btn4 write") << 4 << "cmdSpeichern";
    }
    void toolbarButtons()
    {
        QFETCH(int, button);
        QFETCH(QString, command);
        auto *target = mw()->findChild<QPushButton *>(command);
        QSignalSpy clicks(target, &QPushButton::clicked);
        PictureButton *b = bar()->button(button);
        // The load leaves the toolbar buttons disabled, and click() on a disabled button emits
        // nothing. Without this line the first check would pass for the wrong reason.
        b->setEnabled(true);
        b->click();
        QCOMPARE(clicks.size(), 0); // no article open: nothing
        article_open = true;
        b->click();
        QCOMPARE(clicks.size(), 1); // the hidden button's own state does not matter
    }

    void pictureButtonStates()
    {
        PictureButton *b = bar()->button(1);
        b->setEnabled(true);
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(b, &enter);
        // Picture 0 is the button at rest, 1 with the pointer over it and 2 pressed. The enter and
        // leave events are sent by hand, so no pointer has to move.
        QCOMPARE(b->shown_picture(), 1);
        QTest::mousePress(b, Qt::LeftButton);
        QCOMPARE(b->shown_picture(), 2);
        QTest::mouseRelease(b, Qt::LeftButton);
        QCOMPARE(b->shown_picture(), 2); // stays until the pointer leaves
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(b, &leave);
        QCOMPARE(b->shown_picture(), 0);
    }

    void toolbarPicturesBuiltIn()
    {
        // The fresh pictures folder is empty: each button shows the program's own picture of that name.
        for (int button = 1; button <= 4; ++button) {
            const QString file =
                QStringLiteral("%1_48.bmp").arg(QLatin1String(std::array{"on", "off", "receive", "send"}[button - 1]));
            // Images compare equal only when their formats agree too, so both sides are brought to
            // the same one. The names run in button order, from on_48.bmp for button 1 to
            // send_48.bmp for button 4.
            const QImage own = load_picture(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // A picture that failed to load would be a null image, and two null images compare
            // equal. This keeps the comparison from passing on nothing.
            QVERIFY(!own.isNull());
            QCOMPARE(bar()
                         ->button(button)
                         ->icon()
                         .pixmap(own.size())
                         .toImage()
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     own);
        }
    }

    void lampBlinks()
    {
        // The cache key identifies the contents of a pixmap, so a different key later means that
        // another picture was set, without comparing pixels.
        const qint64 dark = bar()->lamp()->pixmap().cacheKey();
        bar()->timer()->start();
        // Connected after the lamp's own handler, and Qt calls the receivers in the order they
        // were connected. When the wait ends, the lamp has therefore already changed. The limit of
        // 10 seconds is generous for a 500 ms timer, to allow for a busy machine.
        QSignalSpy ticks(bar()->timer(), &QTimer::timeout);
        QVERIFY(ticks.wait(10000));
        QVERIFY(bar()->lamp_lit());
        QVERIFY(bar()->lamp()->pixmap().cacheKey() != dark);
        QVERIFY(ticks.wait(10000));
        QVERIFY(!bar()->lamp_lit());
        bar()->timer()->stop();
        bar()->show_dark_lamp();
        QVERIFY(!bar()->lamp_lit());
    }

    void closingAnEditorLeavesTheLampDark()
    {
        load_full_catalogue({});
        set_article_text(QStringLiteral("72140"));
        cmbArtikel_click();
        QVERIFY(article_open);
        bar()->timer()->start();
        // Called directly instead of waiting for a tick, so the editor is closed at a known point:
        // lamp lit, timer running. Merely stopping the timer would leave the lamp on.
        bar()->blink_lamp(); // stopped in its lit phase
        QVERIFY(bar()->lamp_lit());
        QVERIFY(close_editor_form(active_editor_page()));
        QVERIFY(!bar()->timer()->isActive());
        QVERIFY(!bar()->lamp_lit());
    }

    void picturesFromTheFolderWinOverBuiltIn()
    {
        QPixmap own(48, 48);
        own.fill(Qt::magenta);
        // The folder name already ends in a separator, so the file name is simply added. The name
        // has to be exactly that of the built-in picture it replaces.
        QVERIFY(own.save(pictures_dir + QStringLiteral("on_48.bmp"), "BMP"));
        // The buttons take their pictures when the window is built, so the new file shows only in
        // a new window.
        destroy_main_window();
        ensure_main_window();
        const QImage shown = bar()->button(1)->icon().pixmap(48, 48).toImage();
        QCOMPARE(shown.pixelColor(24, 24), QColor(Qt::magenta));
        // The others fall back to the built-in pictures.
        QVERIFY(!bar()->button(2)->icon().isNull());
    }

    // --- docking -------------------------------------------------------------------

    void listPlacement_data()
    {
        // Placement 3 is left, 4 is right and 0 is floating. A floating list clears both flags and
        // both side marks, but the mark for the list itself stays set in every row.
        QTest::addColumn<int>("placement");
        QTest::addColumn<bool>("dock");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("leftMark");
        QTest::addColumn<bool>("rightMark");
        QTest::newRow("left") << 3 << true << true << true << false;
        QTest::newRow("right") << 4 << true << false << false << true;
        QTest::newRow("floating") << 0 << false << false << false << false;
    }
    void listPlacement()
    {
        QFETCH(int, placement);
        QFETCH(bool, dock);
        QFETCH(bool, left);
        QFETCH(bool, leftMark);
        QFETCH(bool, rightMark);
        align_docked_list(placement == 0 ? 3 : 0); // start from the other state
        align_docked_list(placement);
        QCOMPARE(hFormDock, dock);
        QCOMPARE(hDockLeft, left);
        QVERIFY(menu_checked(QStringLiteral("mnuAnsicht_20")));
        QCOMPARE(menu_checked(QStringLiteral("mnuAnsicht_25")), leftMark);
        QCOMPARE(menu_checked(QStringLiteral("mnuAnsicht_30")), rightMark);
        QCOMPARE(article_list_placement(), placement);
        QCOMPARE(list_window()->isFloating(), !dock);
        QVERIFY(article_list_shown());
        // What is stored when the window closes.
        mw()->close();
        // The close writes the flags to the registry, and the next load reads them from there;
        // listMarksAtLoad covers that other half.
        QCOMPARE(registry_text("hFormDock"), flag_text(dock));
        QCOMPARE(registry_text("hDockleft"), flag_text(left));
    }

    void closingTheFloatingListDocksItLeft()
    {
        align_docked_list(0);
        // close() returns false because the list turns the request down and docks itself on the
        // left instead. A list that is neither docked nor visible would be out of the user's
        // reach.
        QVERIFY(!list_window()->close());
        QVERIFY(!list_window()->isFloating());
        QCOMPARE(article_list_placement(), 3);
        QVERIFY(hFormDock && hDockLeft);
        QVERIFY(menu_checked(QStringLiteral("mnuAnsicht_25")));
        QVERIFY(list_window()->isVisible());
    }

    void doubleClickingTheListWindow()
    {
        // Starts on the right on purpose: the second double click has to dock the list on the
        // left, not on the side it came from.
        align_docked_list(4);
        list_window()->double_clicked(); // the docked box's grip: floats
        QCOMPARE(article_list_placement(), 0);
        list_window()->double_clicked(); // the floating window: docks left
        QCOMPARE(article_list_placement(), 3);
        QVERIFY(menu_checked(QStringLiteral("mnuAnsicht_20")) && menu_checked(QStringLiteral("mnuAnsicht_25")));
        QVERIFY(!menu_checked(QStringLiteral("mnuAnsicht_30")));
    }

    void toolbarDocking()
    {
        align_docked_toolbar(0);
        QCOMPARE(toolbar_placement(), 0);
        QVERIFY(bar()->isVisible());
        // The user's close docks it at the top instead.
        QVERIFY(!bar()->close());
        QCOMPARE(toolbar_placement(), 1);
        bar()->double_clicked();
        QCOMPARE(toolbar_placement(), 0);
        bar()->double_clicked();
        QCOMPARE(toolbar_placement(), 1);
        QCOMPARE(mw()->dockWidgetArea(bar()), Qt::TopDockWidgetArea);
    }

    void toolbarDraggedOffLooksLikeTheFloatedOne()
    {
        // Dragged off by the user (the dock's own floating), not by a double click.
        mw()->resize(1100, 700);
        // setFloating is what a drag comes down to, and it bypasses double_clicked() and
        // align_docked_toolbar(). The look of the panel must follow the floating state itself,
        // whichever way it was reached.
        bar()->setFloating(true);
        QVERIFY(!bar()->features().testFlag(QDockWidget::DockWidgetVerticalTitleBar));
        QVERIFY(bar()->width() < mw()->width() - 200); // its own size, not the docked width
        bar()->setFloating(false);
        QVERIFY(bar()->features().testFlag(QDockWidget::DockWidgetVerticalTitleBar));
    }

    void noPanelMenuThatCouldHideTheToolbar()
    {
        // A right click on the panels' area offers no toolkit menu of them.
        const QPoint at = bar()->mapTo(mw(), QPoint(3, bar()->height() / 2));
        // A QMainWindow answers this event with a menu of its dock widgets, through which the user
        // could hide the toolbar. The point lies on the toolbar's left end.
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, mw()->mapToGlobal(at));
        QApplication::sendEvent(mw(), &click);
        // The popup is closed before the check, so a failure does not leave it open over the
        // following tests.
        QWidget *popup = QApplication::activePopupWidget();
        if (popup)
            popup->close();
        QVERIFY(!popup);
    }

    void narrowWindowClearsListMarks_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("marks");
        // The marks go at a width of 784 or a height of 584 and stay at 785 x 585. Each of the
        // first two rows has room to spare in the other direction, so one dimension is enough to
        // clear them.
        QTest::newRow("784 wide") << QSize(784, 700) << false;
        QTest::newRow("584 high") << QSize(900, 584) << false;
        QTest::newRow("785 x 585") << QSize(785, 585) << true;
    }
    void narrowWindowClearsListMarks()
    {
        QFETCH(QSize, size);
        QFETCH(bool, marks);
        // Starts well above both limits with the list docked left, so the marks are known to be
        // set before the window shrinks.
        mw()->resize(1000, 800);
        align_docked_list(3);
        mw()->resize(size);
        QCOMPARE(menu_checked(QStringLiteral("mnuAnsicht_20")), marks);
        QCOMPARE(menu_checked(QStringLiteral("mnuAnsicht_25")), marks);
    }

    void selectListItem_data()
    {
        // The index counts from 1 and the current row from 0. With five entries, index 1 gives row
        // 0, while 0, -3 and 9 are out of range and give the last row, 4. Without the select flag
        // no row becomes current, which Qt reports as -1.
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("select");
        QTest::addColumn<int>("current");
        QTest::newRow("first") << 1 << true << 0;
        QTest::newRow("zero means last") << 0 << true << 4;
        QTest::newRow("negative means last") << -3 << true << 4;
        QTest::newRow("beyond means last") << 9 << true << 4;
        QTest::newRow("scroll only") << 1 << false << -1;
    }
    void selectListItem()
    {
        QFETCH(int, index);
        QFETCH(bool, select);
        QFETCH(int, current);
        QListWidget list;
        list.addItems({"a", "b", "c", "d", "e"});
        select_list_item(&list, index, select);
        QCOMPARE(list.currentRow(), current);
        QListWidget empty;
        select_list_item(&empty, 1, true); // nothing to show, nothing breaks
    }

    // --- the article list ------------------------------------------------------------

    void articleListBuiltFromTheCatalogue()
    {
        load_full_catalogue({QStringLiteral("12340"), QStringLiteral("56780")});
        // 25 built-in articles and the two given here.
        QCOMPARE(catalogue_count, 27);
        list_window()->activate();
        QListWidget *list = list_window()->list();
        QCOMPARE(list->count(), 27);
        for (int i = 0; i < 27; ++i) {
            QCOMPARE(list->item(i)->text(), catalogue_entries[i].article);
            // The key kept with each entry is the article number with an "a" in front, for example
            // "a12340".
            QCOMPARE(list->item(i)->data(Qt::UserRole).toString(), QStringLiteral("a") + catalogue_entries[i].article);
            QVERIFY(!(list->item(i)->flags() & Qt::ItemIsEditable));
            QVERIFY(!list->item(i)->icon().isNull());
        }
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);

        // Built once; a cleared flag (the options dialog) rebuilds it with new articles.
        load_full_catalogue({QStringLiteral("12340"), QStringLiteral("56780"), QStringLiteral("99990")});
        list_window()->activate();
        // The catalogue already holds 28 articles at this point, but a list that has been filled
        // is not built again.
        QCOMPARE(list->count(), 27);
        article_list_filled = false;
        list_window()->activate();
        QCOMPARE(list->count(), 28);
        QCOMPARE(list->item(27)->text(), QStringLiteral("99990"));
    }

    void articleListBuildDocksByTheStoredFlags()
    {
        load_full_catalogue({});
        align_docked_list(0);
        // Set after the list was floated, since align_docked_list(0) clears this flag itself.
        // Docked and not left means the right side, placement 4.
        hFormDock = true;
        hDockLeft = false;
        article_list_filled = false;
        list_window()->activate();
        QCOMPARE(article_list_placement(), 4);
    }

    void articleListShownAtStartBuildsOnceTheCatalogueIsRead()
    {
        // Start-up shows the list before the catalogue is read; the build waits for the event loop.
        QVERIFY(!article_list_filled);
        load_full_catalogue({});
        QTRY_VERIFY(article_list_filled);
        QCOMPARE(list_window()->list()->count(), 25);
    }

    void pickingFromTheList_data()
    {
        // The code column is put in place directly when no editor is open; otherwise the test
        // opens 72140 itself. An article code is the article number without its last digit, so
        // picking 73220 gives 7322.
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("editorOpen");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("codeAfter");
        QTest::newRow("nothing open") << 0 << false << false << 7322;
        QTest::newRow("open, unchanged") << 7214 << true << false << 7322;
        QTest::newRow("open, changed") << 7214 << true << true << 7214;
        // While 8372 is the current article a pick is ignored even though no editor is open.
        QTest::newRow("while 8372") << 8372 << false << false << 8372;
    }
    void pickingFromTheList()
    {
        QFETCH(int, code);
        QFETCH(bool, editorOpen);
        QFETCH(bool, modified);
        QFETCH(int, codeAfter);
        load_full_catalogue({});
        list_window()->activate();
        QListWidget *list = list_window()->list();
        if (editorOpen) {
            list->setCurrentItem(list->findItems(QStringLiteral("72140"), Qt::MatchExactly).first());
            list_window()->pick_article();
            QVERIFY(article_open);
            QCOMPARE(current_article_code, 7214);
            lncv_count = 5;
            lncv_values_read.fill(1);
            // An article counts as changed when a value differs from the one read. Filling both
            // arrays with 1 makes it unchanged, and the 2 in field 3, inside the count of 5, makes
            // it changed.
            lncv_values.fill(1);
            if (modified)
                lncv_values[3] = 2;
        } else {
            current_article_code = code;
        }
        list->setCurrentItem(list->findItems(QStringLiteral("73220"), Qt::MatchExactly).first());
        list_window()->pick_article();
        QCOMPARE(current_article_code, codeAfter);
        if (codeAfter == 7322) {
            QVERIFY(article_open);
            QCOMPARE(article_text(), QStringLiteral("73220"));
        }
        // A pick with unsaved changes is dropped without the save question, so no message may
        // appear in any row.
        QVERIFY(ui::shown().isEmpty()); // an ignored pick says nothing
    }

    void pickingWithNothingSelectedIsLogged()
    {
        list_window()->activate();
        // The list is built first and emptied afterwards, which leaves it without a current entry
        // at the moment of the pick.
        list_window()->list()->clear();
        list_window()->pick_article();
        QVERIFY(!article_open);
        QVERIFY(env_->log_text().contains(QStringLiteral("lvArtikel2_dblClick -->SUB error")));
    }

    // --- hints -----------------------------------------------------------------------

    void hintTexts_data()
    {
        const QString blank = QStringLiteral("\r\n\r\n"), br = QStringLiteral("\r\n");
        auto t = [](int n) { return get_text(n); };
        // The topic decides first: topics with a hint of their own use it and, as topic 2 shows,
        // disregard the given text. Topic 0 takes the given text when there is one and goes by the
        // page's tag otherwise. A topic without a hint, such as 9, falls back to the given text.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("hint");
        QTest::newRow("1 priorities") << "x" << 1 << ""
                                      << t(8949) + br + t(8950) + blank + t(8951) + br + t(8952) + blank + t(8953) +
                                             br + t(8954);
        QTest::newRow("2 ignores the text") << "given" << 2 << "" << t(8955) + t(8956);
        QTest::newRow("3") << "" << 3 << "" << t(8957) + blank + t(8958) + br + t(8959);
        for (int topic : {4, 5, 6, 7})
            QTest::addRow("%d excluded trains", topic) << "" << topic << "" << t(8960) + blank + t(8961);
        QTest::newRow("8") << "" << 8 << "" << t(8962) + br + t(8963);
        QTest::newRow("100 order 8964 8966 8965") << "" << 100 << "" << t(8964) + blank + t(8966) + br + t(8965);
        QTest::newRow("0 with a text") << "list of values" << 0 << "51"
                                       << "list of values";
        QTest::newRow("0 by tag 51") << "" << 0 << "51" << t(8945) + blank + t(8946) + br + t(8947) + br + t(8948);
        QTest::newRow("0, tag without hint") << "" << 0 << "6"
                                             << "";
        QTest::newRow("9 falls back to the text") << "given" << 9 << ""
                                                  << "given";
    }
    void hintTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, topic);
        QFETCH(QString, tag);
        QFETCH(QString, hint);
        QCOMPARE(build_hint_text(text, topic, tag), hint);
    }

    void hintShownOnlyWithMflag()
    {
        DialogAnswer answer;
        Mflag = false;
        answer.arm();
        show_hint_text(QStringLiteral("given"), 0);
        // Lets the armed timer run although no dialog opened. Otherwise it would still be waiting
        // and fire inside the dialog of the second half.
        QCoreApplication::processEvents();
        QVERIFY(!answer.seen);

        Mflag = true;
        answer.arm();
        show_hint_text(QStringLiteral("given"), 9);
        QVERIFY(answer.seen);
        QCOMPARE(answer.text, QStringLiteral("given"));
        QVERIFY(answer.label_visible);
        QVERIFY(hint_text.isEmpty()); // the dialog empties it when it closes
    }

    void hintByTheActivePageTag()
    {
        Mflag = true;
        // Showing the page makes it the active one. With an empty text and topic 0, its tag 51
        // selects the hint that starts with text 8945 and ends with 8948.
        show_editor_form(editor_form(QStringLiteral("frmTestTag51")));
        DialogAnswer answer;
        answer.arm();
        show_hint_text(QString(), 0);
        QVERIFY(answer.seen);
        QVERIFY(answer.text.startsWith(get_text(8945)));
        QVERIFY(answer.text.contains(get_text(8948)));

        // A page without a hint still opens the dialog, empty.
        show_editor_form(editor_form(QStringLiteral("frmTestTag6")));
        DialogAnswer empty;
        empty.arm();
        show_hint_text(QString(), 0);
        QVERIFY(empty.seen);
        QVERIFY(empty.text.isEmpty());
    }

    void twoModuleHint()
    {
        Mflag = true;
        two_module_hint_pending = true;
        current_article_code = 8149;
        DialogAnswer answer;
        answer.arm();
        show_hint_text(QString(), 100);
        QVERIFY(answer.seen);
        // The flag is used up only when the dialog is actually shown. The second half relies on
        // this: with hints switched off, the call returns and the hint stays pending.
        QVERIFY(!two_module_hint_pending);
        QVERIFY(!answer.label_visible); // hidden for 8141 and 8149
        // With hints off nothing is shown and the flag stays.
        Mflag = false;
        two_module_hint_pending = true;
        show_hint_text(QString(), 100);
        QVERIFY(two_module_hint_pending);
    }

    // --- activation --------------------------------------------------------------------

    // The start re-opens the module an earlier run stored, once; an activation
    // never does, and an editor closed during the run stays closed.
    void reopenLastModuleAtTheStartOnly()
    {
        load_full_catalogue({});
        lastview = true;
        xLastModule = 72140;
        // Set before the call so that its clearing proves activate() ran. Without it, an
        // activation that did nothing at all would pass as well.
        mode_click_armed = true;
        mw()->activate();
        QVERIFY(!article_open);
        QVERIFY(!mode_click_armed);

        mw()->reopen_last_module();
        QVERIFY(mw()->last_module_reopened());
        QCOMPARE(article_text(), QStringLiteral("72140"));
        QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm72140"));
        QVERIFY(!article_pick_pending);

        QVERIFY(close_editor_form(active_editor_page()));
        // The stored value changed from an article number to a four-digit code, which
        // reopen_last_module would accept as well. What keeps the editor closed in the loop below
        // is that the start's one reopening has been used.
        QCOMPARE(xLastModule, 7214); // the code of the closed article
        for (int again = 0; again < 2; ++again) {
            mode_click_armed = true;
            mw()->activate();
            mw()->reopen_last_module();
            QVERIFY(!article_open);
            QCOMPARE(article_text(), QString());
            QVERIFY(!mode_click_armed); // the rest of the activation runs as ever
        }
    }

    // Nothing stored at the start: an editor opened and closed in the run is not
    // opened again by an activation.
    void closedEditorNotReopenedByActivation()
    {
        load_full_catalogue({});
        lastview = true;
        mw()->reopen_last_module();
        QVERIFY(!article_open);
        set_article_text(QStringLiteral("72140"));
        cmbArtikel_click();
        QVERIFY(close_editor_form(active_editor_page()));
        // A module that could be opened is now stored and lastview is on, so the checks below show
        // that activation leaves it alone.
        QCOMPARE(xLastModule, 7214);
        mw()->activate();
        QVERIFY(!article_open);
        QVERIFY(!active_editor_page());
    }

    void reopenLastModule_data()
    {
        QTest::addColumn<int>("last");
        QTest::addColumn<bool>("expertView");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        // Five digits are taken as an article number and four as a code that gets a 0 added: 72140
        // and 7214 both open 72140. 8372 is the exception, entered as four digits from either
        // form. Its code stays 0 because the test cancels the dialog that asks for more.
        QTest::newRow("article number") << 72140 << false << "72140" << 7214;
        QTest::newRow("four-digit code names its article") << 7214 << false << "72140" << 7214;
        QTest::newRow("8372 stored as 83720") << 83720 << false << "8372" << 0;
        QTest::newRow("8372 as its code") << 8372 << false << "8372" << 0;
        QTest::newRow("expert view on") << 72140 << true << "" << 0;
        QTest::newRow("no article number") << 123 << false << "" << 0;
        QTest::newRow("negative") << -72140 << false << "" << 0;
        QTest::newRow("above the highest article") << 99991 << false << "" << 0;
    }
    void reopenLastModule()
    {
        QFETCH(int, last);
        QFETCH(bool, expertView);
        QFETCH(QString, text);
        QFETCH(int, code);
        load_full_catalogue({});
        lastview = true;
        xLastModule = last;
        expert_view = expertView;
        // Records what was put into the box rather than what it holds at the end. For 8372 the
        // cancelled dialog comes in between, so only the first change tells which text was chosen.
        QSignalSpy put(mw()->cmbArtikel(), &QComboBox::currentTextChanged);
        // 8372 asks for its software version first.
        click_in_modal(QStringLiteral("frmFleischmann"), QStringLiteral("cmdAbbrechen"));
        mw()->reopen_last_module();
        QCOMPARE(put.isEmpty() ? QString() : put.first().first().toString(), text);
        QCOMPARE(current_article_code, code);
        // An empty text has two causes. With the expert view on, nothing is tried and the log is
        // not checked; with it off, the number was refused and the log has to name it, including
        // the sign of -72140.
        if (!expertView && text.isEmpty())
            QVERIFY(env_->log_text().contains(
                QStringLiteral(": Einstellung xLastModule=\"%1\" ist keine Artikelnummer").arg(last)));
    }

    // --- language switch -----------------------------------------------------------------

    void languageSwitchWithoutRestartProgram()
    {
        // The fresh environment holds no restart program, so the switch stops with a message.
        // Neither the language in use nor the settings file may have changed by then.
        menu_item(QStringLiteral("mnuSpeech_20"))->trigger();
        QCOMPARE(shown_texts(), QStringList{QStringLiteral("In dieser Version nicht nutzbar!")});
        QCOMPARE(language_id, int16_t(1));
        QVERIFY(read_ini_value(ini_path, QStringLiteral("LngPtnr"), QStringLiteral("LngId")).isEmpty());
    }

    void languageSwitchStartsTheRestartProgram_data()
    {
        // The item number is ten times the language number: item 20 is language 2 and item 60 is
        // language 6.
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("cancel"); // Qt's own button text afterwards
        QTest::newRow("English") << 20 << true << "Cancel";
        QTest::newRow("Dutch") << 60 << true << "Annuleren";
        QTest::newRow("German already") << 10 << false << "";
    }
    void languageSwitchStartsTheRestartProgram()
    {
        QFETCH(int, item);
        QFETCH(bool, started);
        QFETCH(QString, cancel);
        // Starts with Qt's own texts in German, so the changed button text at the end can only
        // come from the switch.
        load_qt_translation(1);
        const QString record = restart_record();
        install_recording_restart();
        // An open editor is closed first, whatever the language.
        load_full_catalogue({});
        set_article_text(QStringLiteral("72140"));
        cmbArtikel_click();
        QVERIFY(article_open);

        menu_item(QStringLiteral("mnuSpeech_%1").arg(item))->trigger();
        QVERIFY(!article_open);
        if (!started) {
            // Gives a program started by mistake time to leave its record before the test looks
            // for it.
            QTest::qWait(200);
            QVERIFY(!QFile::exists(record));
            QVERIFY(read_ini_value(ini_path, QStringLiteral("LngPtnr"), QStringLiteral("LngId")).isEmpty());
            return;
        }
        QCOMPARE(language_id, int16_t(item / 10));
        QCOMPARE(read_ini_value(ini_path, QStringLiteral("LngPtnr"), QStringLiteral("LngId")),
                 QString::number(item / 10));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 30000); // another process: slow when busy
        QFile f(record);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList args = QString::fromLocal8Bit(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // The script wrote one argument per line, so this checks their number and order too: first
        // the process number of the running program, then the title.
        QCOMPARE(args, (QStringList{QStringLiteral("TaskID=%1").arg(QCoreApplication::applicationPid()),
                                    QStringLiteral("TitleID=Korvista")}));
        QVERIFY(mw()->isVisible()); // the running program stays open
        // A throwaway button box gets its caption from Qt's own translation, which shows that the
        // switch reached the toolkit's texts and not only the program's.
        QCOMPARE(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(), cancel);
        // Back to the state the other tests expect: the program in German and Qt's own texts in
        // English, whatever this row switched to.
        language_id = 1;
        load_qt_translation(2);
    }

    void languageSwitchAsksTheSaveQuestionFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("switched");
        QTest::newRow("Abbrechen") << int(ui::Cancel) << false;
        QTest::newRow("Nein") << int(ui::No) << true;
    }
    void languageSwitchAsksTheSaveQuestionFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, switched);
        load_qt_translation(1);
        install_recording_restart();
        load_full_catalogue({});
        set_article_text(QStringLiteral("72140"));
        cmbArtikel_click();
        QVERIFY(article_open);
        // Turns null if the editor is deleted, so the check after Cancel tells this very page from
        // one opened anew.
        const QPointer<EditorForm> editor = active_editor_page();
        lncv_count = 5;
        lncv_values_read.fill(1);
        lncv_values.fill(1);
        lncv_values[2] = 9;
        // Changing the array is not noticed by itself; this call compares the values and marks the
        // article as changed, which brings up the save question.
        update_modified_state();
        // Written first so that the file exists and names a language. After Cancel it is compared
        // byte for byte, so even rewriting the same setting in another form would be noticed.
        write_ini_value(ini_path, QStringLiteral("LngPtnr"), QStringLiteral("LngId"), QStringLiteral("1"));
        QFile ini(ini_path);
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray ini_before = ini.readAll();
        ini.close();
        ui::clear_shown();
        ui::set_responder({[answer](const ui::Shown &) { return answer; }, {}});
        // Fetched before the switch, because get_text would give the question in the new language
        // afterwards.
        const QString question = get_text(8676); // asked in the language of the moment

        pick_menu_item(QStringLiteral("mnuSpeech_20"));
        const QStringList shown = shown_texts();
        // One message exactly: Cancel must not bring up a second one, and No goes straight on to
        // the restart.
        QCOMPARE(shown.size(), 1); // the save question, and nothing after it
        QVERIFY(shown.first().startsWith(question));
        if (!switched) {
            QVERIFY(article_open);
            QVERIFY(editor && editor->isVisible());
            QCOMPARE(lncv_values[2], 9);
            QCOMPARE(language_id, int16_t(1));
            QVERIFY(ini.open(QIODevice::ReadOnly));
            QCOMPARE(ini.readAll(), ini_before);
            QTest::qWait(300);
            QVERIFY(!QFile::exists(restart_record()));
            QCOMPARE(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(),
                     QStringLiteral("Abbrechen"));
            return;
        }
        QVERIFY(!article_open);
        QCOMPARE(language_id, int16_t(2));
        QCOMPARE(read_ini_value(ini_path, QStringLiteral("LngPtnr"), QStringLiteral("LngId")), QStringLiteral("2"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(restart_record()), 30000);
        language_id = 1;
        load_qt_translation(2);
    }

    // --- closing ---------------------------------------------------------------------------

    void closingWritesRegistryAndLog()
    {
        mw()->resize(900, 650);
        mw()->move(40, 30);
        // Only the flags are set, the list is not moved. The registry has to receive the flags as
        // they stand.
        hFormDock = true;
        hDockLeft = false;
        QVERIFY(mw()->close());
        QVERIFY(app_closing);
        // Compared with the window's actual size, not with the 900 x 650 asked for, since the
        // platform may adjust a size or position.
        QCOMPARE(registry_text("mBreite").toInt(), mw()->width() * 15);
        QCOMPARE(registry_text("mHoehe").toInt(), mw()->height() * 15);
        QCOMPARE(registry_text("bStart").toInt(), mw()->x() * 15);
        QCOMPARE(registry_text("hFormDock"), QStringLiteral("True"));
        const QString log = env_->log_text();
        QVERIFY(log.contains(get_text(8035)));
        QVERIFY(log.contains(QString(51, u'*')));
        // Once app_closing is set the list no longer refuses to close. Neither panel may be left
        // floating on its own after the main window has gone.
        QVERIFY(!list_window()->isVisible());
        QVERIFY(!bar()->isVisible() || !bar()->isFloating());
    }

    void closingWritesTheRegistryTwice()
    {
        // A value changed by the closing steps between the two writes is stored.
        QVERIFY(mw()->close());
        // Makes the stored value differ from the variable after the first close has written both.
        // Running the unload steps again has to bring the registry back in line with Mflag.
        write_registry_value(1, registry_key, QStringLiteral("Mflag"), QStringLiteral("False"), 1);
        Mflag = true;
        mw()->unload_steps();
        QCOMPARE(registry_text("Mflag"), QStringLiteral("True"));
    }

    void closingCancelledByTheSaveQuestion()
    {
        load_full_catalogue({});
        set_article_text(QStringLiteral("72140"));
        cmbArtikel_click();
        QVERIFY(article_open);
        lncv_count = 5;
        lncv_values_read.fill(1);
        lncv_values.fill(1);
        lncv_values[2] = 9;
        update_modified_state();
        // Installed after the editor was opened, so that Cancel answers nothing but the save
        // question raised by the close.
        ui::set_responder({[](const ui::Shown &) { return int(ui::Cancel); }, {}});
        QVERIFY(!mw()->close());
        QVERIFY(mw()->isVisible());
        QVERIFY(article_open);
        QVERIFY(!app_closing); // the list window still refuses to close
        // The closing entry must not be in the log: the question comes before the closing steps,
        // and Cancel leaves none of them half done.
        QVERIFY(!env_->log_text().contains(get_text(8035)));
        align_docked_list(0);
        QVERIFY(!list_window()->close());
    }
};

// Supplies main() with a QApplication and runs the slots in the order they are declared. The class
// with Q_OBJECT stands in a source file, so the generated moc code has to be included below it.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
