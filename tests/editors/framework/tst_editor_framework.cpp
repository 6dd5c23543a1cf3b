// The editor contract, the dispatch by article, the close question and the
// shared input helpers, driven through the article box as the user does.
#include "app/editor_families.h"
#include "editors/framework/editor_dispatch.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/expert_table.h"
#include "editors/framework/field_binding.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/unload_forms.h"
#include "link/link.h"
#include "link/lncv_file.h"
#include "link/lncv_protocol.h"
#include "mainwindow/article_choice.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "services/app_paths.h"
#include "services/catalogue.h"
#include "services/change_tracking.h"
#include "services/editor_state.h"
#include "services/programming_state.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "support/sim_link.h"
#include "support/test_env.h"
#include "support/toolbar_fixture.h"
#include "texts/texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QtTest>

namespace
{

// Plain globals, so that the fill function and the two capture-less hooks can reach them. init()
// sets the three counters back to zero before every test function and data row. g_tag_at_fill
// keeps its old text, so read it only after a fill has run in the same test.
int g_fills = 0;
QString g_tag_at_fill;
int g_version_queries = 0;
int g_output_resets = 0;

// Besides counting, this keeps a copy of the form tag as it is at the moment of the call.
// contractSteps() compares that copy, which proves the order of tag and fill and not just that
// both happened.
void fake_fill()
{
    ++g_fills;
    g_tag_at_fill = current_form_tag;
}

// A booster-like editor: the controls the help ids and lookups name.
class FakeBooster : public EditorForm
{
public:
    // Builds the controls by name, since the lookups and help ids find them by object name. Each
    // control has the form as its parent and is deleted with it. The window name has to match the
    // one registered in initTestCase(), because the tests check it as the page's object name.
    FakeBooster() : EditorForm(QStringLiteral("frm72140"), QStringLiteral("72140"))
    {
        // Indexed controls are named base name, underscore, index. The indices run from 0 to 13,
        // and findControl() relies on that upper end: 13 must be found and 14 must not.
        for (int i = 0; i <= 13; ++i)
            (new QRadioButton(this))->setObjectName(QStringLiteral("optBIT_0_%1").arg(i));
        // helpIds() uses the indices 1, 2 and 3 of this group, which must therefore exist here.
        for (int i = 0; i <= 6; ++i)
            (new QRadioButton(this))->setObjectName(QStringLiteral("optCV5_%1").arg(i));
        // These boxes also go through bind_numeric(), so numericBox() can type into txtWartezeit
        // and see the key filter and the focus handling at work in an editor.
        for (const char *n : {"Text1", "txtWartezeit", "txtAbschaltAdr"}) {
            auto *box = new QLineEdit(this);
            box->setObjectName(QLatin1String(n));
            bind_numeric(box);
        }
        for (const char *n : {"chkTempBel", "chkAbschalten"})
            (new QCheckBox(this))->setObjectName(QLatin1String(n));
    }
    // Public, so that contractSteps() can read how often the base class called each override:
    // captions once per load, after_activate on activation.
    int captions = 0;
    int after_activations = 0;

protected:
    void set_captions() override { ++captions; }
    void after_activate() override { ++after_activations; }
};

} // namespace

// QtTest runs the private slots. A slot named with the suffix _data supplies the rows for the slot
// of the same name, and init() and cleanup() run around every row, each with a fresh environment
// and main window. The editor registrations made in initTestCase() last for the whole run. The
// editors' state lives in globals, so a test may set it directly to reach a situation, and init()
// has to put back whatever it changes.
class TestEditorFramework : public QObject
{
    Q_OBJECT
    TestEnv *env_ = nullptr;
    // The answer given to every message box. The responder reads it when the question is asked, so
    // a test can change it at any point after init().
    int answer_ = ui::No;

    static QComboBox *combo() { return main_window()->cmbArtikel(); }
    // Chooses an article as the user would: text into the box, then the click handler.
    static void pick(const QString &article)
    {
        // An open editor leaves the box disabled. Enabling it here lets a test pick a second
        // article while the first is still open, as rapidOpenAndClose() does.
        combo()->setEnabled(true);
        set_article_text(article);
        cmbArtikel_click();
    }
    // Null when no editor is open, so a test checks the result before using it where that can
    // happen.
    static EditorForm *page() { return active_editor_page(); }

    // The MDI frame of article 72140's editor in a main window of 1200 x 900.
    static QMdiSubWindow *editor_frame_72140()
    {
        main_window()->resize(1200, 900);
        main_window()->show();
        pick(QStringLiteral("72140"));
        return qobject_cast<QMdiSubWindow *>(page()->parentWidget());
    }
    // Looks at the edited, the read and the file values together. A close that cleared just one or
    // two of the tables would otherwise go unnoticed. The last index is included in the loop.
    static bool all_tables_empty()
    {
        for (int i = 0; i <= kLncvMaxIndex; ++i)
            if (lncv_values[i] != kNoValue || lncv_values_read[i] != kNoValue || lncv_file_values[i] != kNoValue)
                return false;
        return true;
    }
    // A module read of 10 LNCVs, then an edit of LNCV 3.
    static void edit_values()
    {
        lncv_count = 10;
        for (int i = 0; i <= 10; ++i)
            lncv_values[i] = lncv_values_read[i] = 100 + i;
        lncv_file_values[2] = 5;
        lncv_values[3] = 99;
        // Has to come last: the modified flag follows from comparing the tables, so it would be
        // out of date if values were written after this call.
        update_modified_state();
    }

private slots:
    // Runs once, before the first init(). Nothing takes the registrations back between the tests.
    void initTestCase()
    {
        // As at start-up the families register first; the stand-ins replace theirs.
        register_editor_families();
        register_editor(
            {QStringLiteral("frm72140"), QStringLiteral("72140"), [] { return new FakeBooster; }, &fake_fill});
        // The light and signal decoder's overview and its one-output page.
        for (const char *tag : {"74310", "743102"}) {
            // The factory captures this name by value, because it is called long after the loop
            // variable has gone.
            const QString window = QStringLiteral("frm") + QLatin1String(tag);
            register_editor(
                {window, QLatin1String(tag), [window] { return new EditorForm(window, QString()); }, &fake_fill});
        }
    }
    // The order matters on the way down too: cleanup() destroys the window before it deletes the
    // environment created first here.
    void init()
    {
        env_ = new TestEnv;
        ensure_main_window();
        toolbar_address_box();
        install_article_choice();
        // These globals outlive a test. Without the reset, a test that failed halfway would hand
        // its open article, expert option or programming state to the next one.
        programming_on = expert = lastview = article_open = values_modified = expert_view = false;
        expert_table_in_use = queried_module_mismatch = false;
        current_article_code = 0;
        lncv_count = 10;
        reset_lncv_values();
        g_fills = g_version_queries = g_output_resets = 0;
        // Both hooks just count, so a test can tell that the version query or the output reset was
        // asked for without any window opening.
        show_version_query_hook = [] { ++g_version_queries; };
        reset_output_table_hook = [] { ++g_output_resets; };
        answer_ = ui::No;
        ui::clear_shown();
        // The first function answers message boxes, the second file dialogs. The second is left
        // empty here, and closeQuestion(), which needs a path from the save dialog, installs its
        // own pair.
        ui::set_responder({[this](const ui::Shown &) { return answer_; }, {}});
    }
    // The responder and the hooks stay installed while the window is destroyed and are taken away
    // afterwards. The responder captures this test object and must not outlive it.
    void cleanup()
    {
        destroy_main_window();
        forget_editor_forms();
        ui::clear_responder();
        show_version_query_hook = nullptr;
        reset_output_table_hook = nullptr;
        delete env_;
    }

    // Each row gives article, code and window. The code is the first four digits of the five-digit
    // article, and several codes may share one window, as 7211 to 7218 share frm72140.
    void dispatchTable_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("code"); // 0: not in the table
        QTest::addColumn<QString>("window");
        const char *rows[][3] = {
            {"72110", "7211", "frm72140"},       {"72120", "7212", "frm72140"},   {"72130", "7213", "frm72140"},
            {"72140", "7214", "frm72140"},       {"72170", "7217", "frm72140"},   {"72180", "7218", "frm72140"},
            {"73220", "7322", "frm73220"},       {"73230", "7323", "frm73230"},   {"73240", "7324", "frm73240"},
            {"73250", "7325", "frm73250"},       {"74300", "7430", "frm74300"},   {"74310", "7431", "frm74310"},
            {"74340", "7434", "frm74340"},       {"74350", "7435", "frm74350"},   {"75400", "7540", "frm75400"},
            {"76710", "7671", "frm76710"},       {"76730", "7673", "frm76730"},   {"76780", "7678", "frm76780"},
            {"81500", "8150", "frmBetriebsart"}, {"81510", "8151", "frm81510_0"}, {"81400", "8140", "frm81510_0"},
            {"81410", "8141", "frm81510_0"},     {"81490", "8149", "frm81510_0"},
        };
        for (const auto &r : rows)
            QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]).toInt()
                                << QString::fromLatin1(r[2]);
        // Near misses, to pin down that the table wants the exact text: a blank before or after,
        // one digit too few or too many, or a letter behind the number all find no row.
        for (const char *other : {"72140 ", " 72140", "7214", "721400", "8372", "8372 ", "", "73220x"})
            QTest::newRow(qPrintable(QStringLiteral("not listed: \"%1\"").arg(QLatin1String(other))))
                << QString::fromLatin1(other) << 0 << QString();
    }
    void dispatchTable()
    {
        QFETCH(QString, article);
        QFETCH(int, code);
        QFETCH(QString, window);
        const DispatchRow *row = dispatch_row(article);
        // A row must be found exactly when a code is expected. The fields are then compared under
        // a null check, since the unlisted articles yield no row at all.
        QCOMPARE(row != nullptr, code != 0);
        if (row) {
            QCOMPARE(row->code, code);
            QCOMPARE(QLatin1String(row->window), window);
        }
    }

    // The code is the number at the start of the first four characters. "72140 " is cut to "7214"
    // and gives 7214, "12ab9" is cut to "12ab" and gives 12, and text without a leading number
    // gives 0.
    void articleCode_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("code");
        QTest::newRow("five digits") << "72140 " << 7214;
        QTest::newRow("short") << "12" << 12;
        QTest::newRow("letters after") << "12ab9" << 12;
        QTest::newRow("no number") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("only the first four count") << "123456" << 1234;
    }
    void articleCode()
    {
        QFETCH(QString, article);
        QFETCH(int, code);
        QCOMPARE(article_code_from_text(article), code);
    }

    void dispatch_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<bool>("expertOption");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("outputResets");
        // window: the dispatch table's window; articles whose editor is not
        // registered (not built yet) go to the expert table.
        QTest::newRow("booster") << "72140" << false << 7214 << "frm72140" << 0;
        // The window is shared with 72140, yet the current article code must be that of the
        // article picked, 7211.
        QTest::newRow("same window, other code") << "72110" << false << 7211 << "frm72140" << 0;
        // The code and the window are found by different rules. The code uses the first four
        // characters and is still 7214, but the table wants the exact text, so the blank sends the
        // article to the expert table.
        QTest::newRow("trailing blank") << "72140 " << false << 7214 << "frmTabelle" << 0;
        QTest::newRow("feedback") << "73250" << false << 7325 << "frm73250" << 0;
        // The one article in these rows that resets the output table when its editor opens.
        QTest::newRow("signal decoder") << "74310" << false << 7431 << "frm74310" << 1;
        QTest::newRow("servo") << "75400" << false << 7540 << "frm75400" << 0;
        QTest::newRow("automation") << "81410" << false << 8141 << "frm81510_0" << 0;
        QTest::newRow("user article") << "99990" << false << 9999 << "frmTabelle" << 0;
        QTest::newRow("no number") << "abc" << false << 0 << "frmTabelle" << 0;
        // The expert option wins over a matching table row, while the code is still taken from the
        // article.
        QTest::newRow("expert option") << "72140" << true << 7214 << "frmTabelle" << 0;
        // With the expert option the decoder's own window is not opened, and the output table is
        // not reset either: 0 here against 1 in the row without the option.
        QTest::newRow("expert option, decoder") << "74310" << true << 7431 << "frmTabelle" << 0;
    }
    void dispatch()
    {
        QFETCH(QString, article);
        QFETCH(bool, expertOption);
        QFETCH(int, code);
        QFETCH(QString, window);
        QFETCH(int, outputResets);
        expert = expertOption;
        // Keeps the rows valid whichever editors are registered: an expected window without a
        // registration becomes the expert table, and the check of expert_table_in_use below
        // follows the corrected name.
        if (!editor_registered(window))
            window = QStringLiteral("frmTabelle");
        pick(article);
        QVERIFY(page());
        QCOMPARE(page()->objectName(), window);
        QCOMPARE(current_editor_form.data(), static_cast<QWidget *>(page()));
        QCOMPARE(current_article_code, code);
        QCOMPARE(expert_table_in_use, window == QLatin1String("frmTabelle"));
        QCOMPARE(g_output_resets, outputResets);
        QVERIFY(article_open);
        QVERIFY(!combo()->isEnabled());

        // The form is deleted some time after the close returns, so the guarded pointer is polled
        // until it turns null. The global state checked below must be back to its empty values by
        // then.
        QPointer<EditorForm> form = page();
        QVERIFY(close_editor_form(form));
        QTRY_VERIFY(!form);
        QCOMPARE(current_article_code, 0);
        QVERIFY(!current_editor_form);
        QVERIFY(!article_open);
        QVERIFY(!expert_table_in_use);
        QVERIFY(combo()->isEnabled());
        QVERIFY(combo()->currentText().isEmpty());
        QVERIFY(ui::shown().isEmpty()); // nothing changed, nothing asked
    }

    // The third field of an entry is the LNCV count, and the second, 25, is the catalogue index
    // under which the test finds the entry again. A count of 90 or 2047 is taken as it stands,
    // while 4000 is cut to 2048.
    void lncvCountNeverBeyondTheTables_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("raised"); // the count put into the catalogue in memory; 0: as read
        QTest::addColumn<int>("count");
        QTest::newRow("ordinary") << "99990,25,90" << 0 << 90;
        QTest::newRow("the highest an entry takes") << "99990,25,2047" << 0 << 2047;
        // The file holds no such entry (its reader refuses it); the tables bound the count all the same.
        QTest::newRow("beyond the tables") << "99990,25,90" << 4000 << 2048;
    }
    void lncvCountNeverBeyondTheTables()
    {
        QFETCH(QString, entry);
        QFETCH(int, raised);
        QFETCH(int, count);
        load_catalogue();
        QFile f(article_file_path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(entry.toLatin1() + "\r\n");
        f.close();
        load_article_file(article_file_path());
        // The count is held twice, as text in the entry and as a number in its own table, so both
        // are raised. 4000 fits into the 16 bits of the second one.
        if (raised) {
            catalogue_entries[25].max_lncv = QString::number(raised);
            catalogue_lncv_counts[25] = int16_t(raised);
        }
        // Cleared first, so the count compared below can only have been set by the pick.
        lncv_count = 0;
        pick(QStringLiteral("99990"));
        QCOMPARE(page()->objectName(), QStringLiteral("frmTabelle"));
        QCOMPARE(lncv_count, count);
    }

    void versionQueryArticle_data()
    {
        QTest::addColumn<QString>("article");
        QTest::newRow("plain") << "8372";
        QTest::newRow("with blank") << "8372 ";
    }
    // Calls the opening function directly instead of going through the click handler. With or
    // without the blank, the box ends up showing "8372 ". The generation flag starts out true, so
    // that its reset can be seen.
    void versionQueryArticle()
    {
        QFETCH(QString, article);
        queried_module_gen2 = true;
        set_article_text(article);
        open_editor_for_article();
        QCOMPARE(combo()->currentText(), QStringLiteral("8372 "));
        QVERIFY(!queried_module_gen2);
        QCOMPARE(g_version_queries, 1); // the tables still hold no values
    }

    // Until the version query window exists, the module is edited in the table.
    void versionQueryArticleWithoutTheQuery()
    {
        load_catalogue();
        QFile user(article_file_path()); // a user catalogue, as start-up always reads one
        QVERIFY(user.open(QIODevice::WriteOnly));
        user.write("99990,25,90\r\n");
        user.close();
        load_article_file(article_file_path());
        show_version_query_hook = nullptr;
        lncv_count = 0;
        pick(QStringLiteral("8372"));
        QCOMPARE(page()->objectName(), QStringLiteral("frmTabelle"));
        QCOMPARE(current_article_code, 8372);
        QCOMPARE(combo()->currentText(), QStringLiteral("8372 "));
        QVERIFY(expert_table_in_use);
        QCOMPARE(lncv_count, 119); // the catalogue's count, though the box shows "8372 "
    }

    // The queried module has address 7 and version 201. LNCV 0 is compared with the address and
    // LNCV 16 with the version, and one difference is enough: 5 against 7 in the third row, 150
    // against 201 in the fourth.
    void identityCheck_data()
    {
        QTest::addColumn<int>("lncv0");
        QTest::addColumn<int>("lncv16");
        QTest::addColumn<bool>("matches");
        QTest::newRow("no values yet") << 66666 << 66666 << true;
        QTest::newRow("same module") << 7 << 201 << true;
        QTest::newRow("other address") << 5 << 66666 << false;
        QTest::newRow("other version") << 66666 << 150 << false;
    }
    void identityCheck()
    {
        QFETCH(int, lncv0);
        QFETCH(int, lncv16);
        QFETCH(bool, matches);
        pick(QStringLiteral("72140"));
        QPointer<EditorForm> form = page();
        // Set by hand after opening a booster editor. This gives the check an open form to keep or
        // close, without going through the version query.
        current_article_code = 8372;
        queried_module_address = 7;
        queried_sw_version = 201;
        lncv_values[0] = lncv0;
        lncv_values[16] = lncv16;
        check_module_identity();
        // The two outcomes exclude each other: a match asks for the version query and keeps the
        // form, a mismatch sets the flag and closes it.
        QCOMPARE(g_version_queries, matches ? 1 : 0);
        QCOMPARE(queried_module_mismatch, !matches);
        if (matches)
            QVERIFY(form);
        else
            QTRY_VERIFY(!form); // unchanged values: closed without a question
    }

    // The module read has address 5 and the queried one 7. As LNCV 3 is edited too, closing has to
    // ask first. On Cancel the editor stays, LNCV 0 and the toolbar go back to 7, and the mismatch
    // flag is cleared, so the values and the queried module agree again.
    void mismatchQuestionAndCancelRollsBackTheAddress()
    {
        pick(QStringLiteral("72140"));
        QPointer<EditorForm> form = page();
        edit_values();
        current_article_code = 8372;
        queried_module_address = 7;
        queried_sw_version = 201;
        lncv_values[0] = 5;
        answer_ = ui::Cancel;
        check_module_identity();
        QCOMPARE(ui::shown().size(), 1);
        const QString nl = QStringLiteral("\r\n");
        QCOMPARE(ui::shown().first().text, get_text(8659) + nl + get_text(8660) + nl + get_text(8661) + nl +
                                               get_text(8662) + nl + get_text(8678));
        QCOMPARE(ui::shown().first().style, ui::YesNoCancel | ui::Question);
        QVERIFY(form);
        QCOMPARE(lncv_values[0], 7);
        QCOMPARE(module_address_text(), QStringLiteral("7"));
        QVERIFY(!queried_module_mismatch);
    }

    // Follows one editor through load, activation, hiding and showing again, counting which steps
    // run once and which run each time.
    void contractSteps()
    {
        pick(QStringLiteral("72140"));
        // The cast is unchecked and holds because initTestCase() registered FakeBooster for this
        // window.
        auto *form = static_cast<FakeBooster *>(page());
        QCOMPARE(form->captions, 1);
        QCOMPARE(current_form_tag, QStringLiteral("72140"));
        QCOMPARE(g_fills, 1);
        QCOMPARE(g_tag_at_fill, QStringLiteral("72140")); // the tag is stored before the fill
        QCOMPARE(form->after_activations, 1);
        QCOMPARE(main_window()->status_panel(2), get_text(9001));
        QVERIFY(form->windowState() & Qt::WindowMaximized);
        QVERIFY(env_->log_text().contains(QStringLiteral(": my_form_load Artnr: 7214")));

        // Another page in front and back again: activation repeats, load does not.
        hide_editor_form(form);
        // A wrong tag planted on purpose: finding "72140" again afterwards shows that activation
        // writes the tag anew. The fill count goes from 1 to 2, while the captions stay at 1
        // because the form is not loaded a second time.
        current_form_tag = QStringLiteral("x");
        show_editor_form(form);
        QCOMPARE(g_fills, 2);
        QCOMPARE(form->captions, 1);
        QCOMPARE(current_form_tag, QStringLiteral("72140"));

        // Runs the fill alone, without an activation, which brings the count to 3.
        fill_current_editor();
        QCOMPARE(g_fills, 3);
    }

    // The overview is hidden rather than closed, so its pointer stays valid. The tag changes to
    // the page's 743102, but the article code stays 7431, because both windows belong to the same
    // article.
    void outputPageReplacesTheOverview()
    {
        pick(QStringLiteral("74310"));
        QPointer<EditorForm> overview = page();
        QCOMPARE(overview->objectName(), QStringLiteral("frm74310"));
        show_frm743102();
        QCOMPARE(page()->objectName(), QStringLiteral("frm743102"));
        QCOMPARE(current_editor_form.data(), static_cast<QWidget *>(page()));
        QCOMPARE(current_form_tag, QStringLiteral("743102"));
        QVERIFY(overview);
        QVERIFY(!overview->isVisible());
        QCOMPARE(current_article_code, 7431);
    }

    // An index is appended to the name with an underscore, so "optCV5" with 2 finds optCV5_2. An
    // unknown name, an index out of range, a control of another class or no open editor all give
    // null.
    void findControl()
    {
        QVERIFY(!find_control(QStringLiteral("txtWartezeit"))); // no editor open
        pick(QStringLiteral("72140"));
        QVERIFY(find_control_as<QRadioButton>(QStringLiteral("optBIT_0"), 13));
        QCOMPARE(find_control(QStringLiteral("optCV5"), 2)->objectName(), QStringLiteral("optCV5_2"));
        QVERIFY(find_control_as<QLineEdit>(QStringLiteral("txtWartezeit")));
        QVERIFY(!find_control(QStringLiteral("optBIT_0"), 14));
        QVERIFY(!find_control(QStringLiteral("nothing")));
        QVERIFY(!find_control_as<QLineEdit>(QStringLiteral("chkTempBel"))); // wrong kind

        // A control made later is found; a destroyed one is not.
        auto *late = new QLineEdit(page());
        late->setObjectName(QStringLiteral("txtLate_0"));
        QCOMPARE(find_control(QStringLiteral("txtLate"), 0), late);
        delete late;
        QVERIFY(!find_control(QStringLiteral("txtLate"), 0));

        // Under a modal dialog the editor page is still the one answering.
        QWidget *found = nullptr;
        QDialog dialog(main_window());
        // The timer fires inside the dialog's own event loop, while the dialog is modal. The
        // result is carried out through a variable and checked after exec() returns. Without the
        // reject() the test would hang here.
        QTimer::singleShot(0, &dialog, [&] {
            found = find_control(QStringLiteral("Text1"));
            dialog.reject();
        });
        dialog.exec();
        QVERIFY(found);
    }

    // Covers every answer to the save question. Yes closes the editor only if the file was really
    // written; a cancelled dialog or a folder that does not exist counts as not saved, and the
    // editor stays open.
    void closeQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveTo"); // what the save dialog returns: "" cancelled
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("article");
        const QString booster = QStringLiteral("72140");
        QTest::newRow("yes, saved") << int(ui::Yes) << "module.lcv" << true << true << booster;
        QTest::newRow("yes, save dialog cancelled") << int(ui::Yes) << "" << false << false << booster;
        // A file that cannot be written keeps the window and the edited values.
        QTest::newRow("yes, folder missing") << int(ui::Yes) << "missing/module.lcv" << false << false << booster;
        // This text has no leading number, so the article code is 0 even while the editor is open.
        // The test therefore compares with the remembered code instead of a fixed 7214.
        QTest::newRow("yes, folder missing, no article number")
            << int(ui::Yes) << "missing/module.lcv" << false << false << "abc";
        QTest::newRow("no") << int(ui::No) << "" << true << false << booster;
        QTest::newRow("cancel") << int(ui::Cancel) << "" << false << false << booster;
    }
    void closeQuestion()
    {
        QFETCH(int, answer);
        QFETCH(QString, saveTo);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        QFETCH(QString, article);
        pick(article);
        QPointer<EditorForm> form = page();
        // Remembered before the close, to show that a refused close leaves the code and the tag as
        // they were.
        const int code = current_article_code;
        const QString tag = current_form_tag;
        edit_values();
        QVERIFY(values_modified);
        answer_ = answer;
        // An empty path is what a cancelled save dialog returns. The other paths lie in the test's
        // own folder, where no subfolder "missing" has been made.
        const QString path = saveTo.isEmpty() ? QString() : env_->dir() + u'/' + saveTo;
        ui::set_responder({[this](const ui::Shown &) { return answer_; }, [&](const ui::Shown &) { return path; }});
        QCOMPARE(close_editor_form(form), closes);
        QCOMPARE(ui::shown().first().text,
                 get_text(8676) + article + get_text(8677) + QStringLiteral("\r\n") + get_text(8678));
        QCOMPARE(ui::shown().first().style, ui::YesNoCancel | ui::Question);
        // Yes leads on to the save dialog, which is then the second entry in the list of things
        // shown.
        if (answer == ui::Yes)
            QCOMPARE(ui::shown().at(1).kind, ui::Shown::SaveFile);
        QCOMPARE(QFile::exists(path), saved);
        // Reads the file back: LNCV 3 must hold the edited 99, not the 103 read from the module,
        // and the untouched LNCV 4 its 104.
        if (saved) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const LncvFileContent content = parse_lncv_bytes(f.readAll());
            QCOMPARE(content.article_code, 7214);
            QCOMPARE(content.values[3], 99);
            QCOMPARE(content.values[4], 104);
        }
        if (closes) {
            QTRY_VERIFY(!form);
            QVERIFY(all_tables_empty());
            QVERIFY(!values_modified);
            QCOMPARE(current_article_code, 0);
            QVERIFY(current_form_tag.isEmpty());
            QVERIFY(combo()->currentText().isEmpty());
            QVERIFY(combo()->isEnabled());
            QVERIFY(main_window()->status_panel(2).isEmpty());
        } else {
            // After a refused close nothing may be lost: the edit (99), the value read (103) and
            // the file value (5) are each still in their own table, and the article box stays
            // locked.
            QVERIFY(form);
            QCOMPARE(page(), form.data());
            QCOMPARE(lncv_values[3], 99);
            QCOMPARE(lncv_values_read[3], 103);
            QCOMPARE(lncv_file_values[2], 5);
            QVERIFY(values_modified);
            QCOMPARE(current_article_code, code);
            QCOMPARE(current_form_tag, tag);
            QVERIFY(main_window()->cmdAn()->isEnabled());
            QVERIFY(!combo()->isEnabled());
        }
    }

    // The module address for the stop comes from the toolbar; the port stays
    // open while the monitor window keeps it.
    void closingEndsProgramming_data()
    {
        QTest::addColumn<bool>("monitorOpen");
        QTest::addColumn<bool>("portGone"); // the interface was unplugged meanwhile
        QTest::addColumn<bool>("portOpenAfter");
        QTest::newRow("monitor keeps the port") << true << false << true;
        QTest::newRow("port closed with the editor") << false << false << false;
        // A failed stop is reported; the editor still closes and the program goes on.
        QTest::newRow("interface gone") << true << true << false;
    }
    // Closes an editor while a simulated module is in programming mode. The close has to stop the
    // module, clear the state and, unless the monitor window is open, close the port as well.
    void closingEndsProgramming()
    {
        QFETCH(bool, monitorOpen);
        QFETCH(bool, portGone);
        QFETCH(bool, portOpenAfter);
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        const int m = link.sim.add_module(7214, 5, {{1, 12}});
        // Put back at the end, because init() does not reset this flag.
        const bool saved_monitor = monitor_window_open;
        monitor_window_open = monitorOpen;
        pick(QStringLiteral("72140"));
        QPointer<EditorForm> form = page();
        int address = 5;
        LncvCallResult r = 1;
        start_module_programming(7214, address, r);
        QCOMPARE(r, kLncvDone);
        QVERIFY(link.sim.module(m).programming);
        // The start above was sent directly and not through the editor, so the flag has to be set
        // by hand for the close to know that there is something to stop.
        programming_on = true;
        toolbar_address_box()->setText(QStringLiteral("5"));
        edit_values();
        // Takes the one edit back, 99 to 103. The tables are then filled but unmodified: the close
        // has values to clear, yet asks no save question that would disturb the count of messages
        // below.
        lncv_values[3] = lncv_values_read[3];
        update_modified_state();
        if (portGone)
            link.sim.hang_up();

        QVERIFY(close_editor_form(form));
        QTRY_VERIFY(!form);
        QVERIFY(!programming_on);
        QCOMPARE(port_is_open(), portOpenAfter);
        QVERIFY(all_tables_empty());
        QCOMPARE(current_article_code, 0);
        QVERIFY(combo()->isEnabled());
        QVERIFY(toolbar_address_box()->text().isEmpty());
        if (portGone) {
            // Exactly one message, although both the stop and the port fail. It gives the error
            // number and names the modules that may still be in programming mode.
            QCOMPARE(ui::shown().size(), 1);
            QCOMPARE(ui::shown().first().text,
                     get_text(8010) + QString::number(kLncvPortFailure) +
                         // Marked on with no start known: the stop went to every module of the article.
                         QStringLiteral("\r\n\r\nAlle Module 72140 (Adresse 65535) sind womöglich noch im "
                                        "Programmiermodus."));
            QCOMPARE(ui::shown().first().style, ui::OkOnly | ui::Critical);
            QVERIFY(env_->log_text().contains(QStringLiteral(": my_form_unload Cancel: 0")));
            // The stop never reached the simulated module, so the warning in the message is true.
            QVERIFY(link.sim.module(m).programming);
        } else {
            QVERIFY(ui::shown().isEmpty());
            // Polled, since the simulator may handle the stop a little after the close has
            // returned.
            QTRY_VERIFY(!link.sim.module(m).programming);
        }
        monitor_window_open = saved_monitor;
    }

    // With the option on, closing stores the article text in the registry and its code 7214 in
    // xLastModule. With it off, closing writes "0" over the stored article, so an old one is not
    // remembered by accident.
    void lastModuleRemembered()
    {
        lastview = true;
        pick(QStringLiteral("72140"));
        QVERIFY(close_editor_form(page()));
        QCOMPARE(read_registry_value(1, registry_key, QStringLiteral("xLastModule")).toString(),
                 QStringLiteral("72140"));
        QCOMPARE(xLastModule, 7214);
        lastview = false;
        pick(QStringLiteral("72140"));
        QVERIFY(close_editor_form(page()));
        QCOMPARE(read_registry_value(1, registry_key, QStringLiteral("xLastModule")).toString(), QStringLiteral("0"));
    }

    // Articles picked one after the other faster than windows are deleted, edited or
    // not, the save question answered in turn: always one editor, never a crash.
    void rapidOpenAndClose()
    {
        const QStringList articles{QStringLiteral("72140"), QStringLiteral("99990"), QStringLiteral("74310"),
                                   QStringLiteral("72140"), QStringLiteral("72110"), QStringLiteral("99990"),
                                   QStringLiteral("73250"), QStringLiteral("81410"), QStringLiteral("76710")};
        // Five answers against nine articles, and the turn counter runs on through all three
        // rounds, so an article meets a different answer each time round.
        const int answers[] = {ui::No, ui::Cancel, ui::No, ui::Cancel, ui::No};
        int turn = 0;
        for (int round = 0; round < 3; ++round) {
            for (const QString &article : articles) {
                const int answer = answers[turn++ % 5];
                answer_ = answer;
                // Must be worked out before the pick, which changes both flags. A Cancel counts
                // only when there is an open article with changes; otherwise no question is asked
                // and the new editor opens.
                const bool cancels = article_open && values_modified && answer == ui::Cancel;
                QPointer<EditorForm> before = page();
                pick(article);
                QVERIFY(page());
                if (cancels) {
                    // A refused change keeps the very same form, not a new one for the same
                    // article.
                    QCOMPARE(page(), before.data());
                    continue;
                }
                QCOMPARE(current_editor_form.data(), static_cast<QWidget *>(page()));
                // The counter has already moved on, so the first pick has turn 1 and is edited.
                // The second pick is then answered with Cancel and stays on 72140, and the third,
                // answered with No, opens 74310 and is edited in turn.
                if (turn % 2)
                    edit_values();
                // Leaves a cell with typed text still open, so the next pick or close comes in the
                // middle of an entry.
                if (auto *table = qobject_cast<ExpertTable *>(page())) {
                    table->click_cell(1, 2);
                    QTest::keyClicks(table->cell_editor(), QStringLiteral("7"));
                }
            }
            answer_ = ui::No;
            QPointer<EditorForm> last = page();
            QVERIFY(close_editor_form(last));
            // No page may be active as soon as the close returns, even though the window itself is
            // deleted later; the count of windows is therefore polled after the last round.
            QVERIFY(!page());
            QVERIFY(!article_open);
            QVERIFY(all_tables_empty());
        }
        QTRY_COMPARE(main_window()->mdi()->subWindowList().size(), 0);
    }

    // A window already closed may get another close request before it is gone
    // (closing every window of the area): it must not end the article opened since.
    void secondCloseOfAClosedEditorChangesNothing()
    {
        pick(QStringLiteral("72140"));
        QPointer<EditorForm> old = page();
        QVERIFY(close_editor_form(old));
        pick(QStringLiteral("99990"));
        edit_values();
        // Guards the test itself: the first form must still exist here, otherwise the second close
        // would not be tested at all.
        QVERIFY(old);
        // The repeated close reports success but must leave the new article alone. LNCV 3 is
        // modified at this point, so a close acting on the current article would also have shown
        // the save question.
        QVERIFY(close_editor_form(old));
        QCOMPARE(current_article_code, 9999);
        QVERIFY(article_open);
        QCOMPARE(lncv_values[3], 99);
        QCOMPARE(page()->objectName(), QStringLiteral("frmTabelle"));
        QVERIFY(ui::shown().isEmpty());
    }

    // The ids follow the article code and not the form, so neighbouring options may be grouped
    // differently: for 7214 optCV5_1 and optCV5_2 share 721420, while for 7212 optCV5_1 and
    // optCV5_3 share 72110421.
    void helpIds_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("expertView");
        QTest::addColumn<QList<int>>("ids"); // window, optBIT_0_5, optCV5_1, optCV5_2, optCV5_3, chkTempBel, Text1,
                                             // txtWartezeit, chkAbschalten, txtAbschaltAdr
        QTest::newRow("7212") << 7212 << false << QList<int>{721100,  7211042,  72110421, 72110422, 72110421,
                                                             7211044, 72110412, 7211063,  7211043,  7211043};
        QTest::newRow("7214") << 7214 << false << QList<int>{7214,   721419, 721420, 721420, 721421,
                                                             721425, 721422, 721422, 721424, 721424};
        QTest::newRow("7218") << 7218 << false << QList<int>{7218,   721821, 721822, 721822, 721823,
                                                             721827, 721824, 721824, 721826, 721826};
        QTest::newRow("expert view") << 7214 << true << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("other code") << 7322 << false << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    }
    void helpIds()
    {
        QFETCH(int, code);
        QFETCH(bool, expertView);
        QFETCH(QList<int>, ids);
        pick(QStringLiteral("72140"));
        EditorForm *f = page();
        // The same booster form serves all rows; changing the code under it is enough, because
        // set_editor_help_ids() goes by the code.
        current_article_code = code;
        expert_view = expertView;
        set_editor_help_ids();
        // In the same order as the ids of the data rows. The two lists are compared by position,
        // so a control added here needs an id at the same place in each row.
        const QList<QWidget *> ws{f,
                                  f->control(QStringLiteral("optBIT_0"), 5),
                                  f->control(QStringLiteral("optCV5"), 1),
                                  f->control(QStringLiteral("optCV5"), 2),
                                  f->control(QStringLiteral("optCV5"), 3),
                                  f->control(QStringLiteral("chkTempBel")),
                                  f->control(QStringLiteral("Text1")),
                                  f->control(QStringLiteral("txtWartezeit")),
                                  f->control(QStringLiteral("chkAbschalten")),
                                  f->control(QStringLiteral("txtAbschaltAdr"))};
        for (int i = 0; i < ws.size(); ++i)
            QCOMPARE(help_context_id(ws[i]), ids[i]);
        // Without an article the main window takes its own id.
        current_article_code = 0;
        set_editor_help_ids();
        // The expert view suppresses this id as well, so that row expects 0 here too.
        QCOMPARE(help_context_id(main_window()), expertView ? 0 : 1910);
        expert_view = false;
    }

    void restoredWindowSize()
    {
        QMdiSubWindow *sub = editor_frame_72140();
        QVERIFY(sub);
        sub->showNormal();
        sub->resize(300, 200);
        // The size asked for, 300 x 200, is replaced by the editor's fixed one. The integer
        // divisions drop the remainder: 12544 / 15 is 836 and 9344 / 15 is 622.
        QTRY_COMPARE(sub->size(), QSize(12544 / 15, 9344 / 15));
    }

    // A maximised editor keeps filling the area when the main window's layout
    // changes (bars, docked list, a resize).
    void maximizedWindowFollowsArea()
    {
        QMdiSubWindow *sub = editor_frame_72140();
        QVERIFY(sub);
        QVERIFY(sub->isMaximized());
        main_window()->resize(1000, 760);
        // Compared with the viewport, the part of the area the frames really fill. The new layout
        // arrives through events, so the size is polled.
        QTRY_COMPARE(sub->size(), main_window()->mdi()->viewport()->size());
        QVERIFY(sub->isMaximized());
    }

    // Blanks are dropped first and then the longest number at the start is read: " 1 2" gives 12,
    // "2.5x" gives 2.5 and "12-3" stops at the dash and gives 12. Text without a number at the
    // start, a lone dash included, gives 0.
    void numericValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("dash") << "-" << 0.0;
        QTest::newRow("number") << "123" << 123.0;
        QTest::newRow("leading number") << "12abc" << 12.0;
        QTest::newRow("negative") << "-45" << -45.0;
        QTest::newRow("blanks ignored") << " 1 2" << 12.0;
        QTest::newRow("decimal") << "2.5x" << 2.5;
        QTest::newRow("dash inside") << "12-3" << 12.0;
        QTest::newRow("letters") << "abc" << 0.0;
    }
    void numericValue()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(numeric_value(text), value);
    }

    // The filter changes the key in place, and 0 means that the key is swallowed. Digits, minus
    // and backspace pass; Enter and the decimal point do not, although numeric_value() can read
    // decimals.
    void keyFilter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("digit") << int('7') << int('7');
        QTest::newRow("minus") << int('-') << int('-');
        QTest::newRow("backspace") << 8 << 8;
        QTest::newRow("letter") << int('a') << 0;
        QTest::newRow("blank") << int(' ') << 0;
        QTest::newRow("enter") << 13 << 0;
        QTest::newRow("point") << int('.') << 0;
    }
    void keyFilter()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        filter_numeric_key(key);
        QCOMPARE(key, result);
    }

    void numericBox()
    {
        pick(QStringLiteral("72140"));
        auto *box = find_control_as<QLineEdit>(QStringLiteral("txtWartezeit"));
        // The letters and the blank are swallowed, but the minus passes even behind digits, so
        // "1a2 -x" leaves "12-". The filter looks at single keys and does not check the number as
        // a whole.
        QTest::keyClicks(box, QStringLiteral("1a2 -x"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), QStringLiteral("12-"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("12"));

        // Focus events are sent by hand, so the test does not depend on the window system giving
        // the focus to the box.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason), out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &in);
        QCOMPARE(box->selectedText(), QStringLiteral("12"));
        // A zero is shown as "-" once the box is left. Entering the box empties a "-", so typing
        // starts afresh, and leaving it empty brings the "-" back.
        box->setText(QStringLiteral("0"));
        QApplication::sendEvent(box, &out);
        QCOMPARE(box->text(), QStringLiteral("-"));
        QApplication::sendEvent(box, &in);
        QCOMPARE(box->text(), QString());
        QApplication::sendEvent(box, &out);
        QCOMPARE(box->text(), QStringLiteral("-"));
    }

    // The context menu takes the focus only for a moment: a "-" put in then would
    // end up in front of the number pasted from that menu.
    void contextMenuLeavesTheBoxAsItIs_data()
    {
        QTest::addColumn<bool>("bound"); // a box of a field binding, else a plain numeric box
        QTest::newRow("numeric box") << false;
        QTest::newRow("bound field") << true;
    }
    void contextMenuLeavesTheBoxAsItIs()
    {
        QFETCH(bool, bound);
        QWidget form;
        auto *box = new QLineEdit(QStringLiteral("0"), &form);
        box->setObjectName(QStringLiteral("txtA"));
        // The binder has the form as its parent and is deleted with it. The bound box must behave
        // exactly like the plain one, so both variants run through the same checks.
        if (bound)
            (new fb::FieldBinder(&form))->add_fields({{QStringLiteral("txtA"), -1, 5}});
        else
            install_numeric_box(box);
        form.show();
        // The three events differ in their reason, and that decides the outcome: "0" is emptied on
        // entry, stays empty when the popup takes the focus, and turns into "-" when the user tabs
        // away.
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason), popup(QEvent::FocusOut, Qt::PopupFocusReason),
            out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &in);
        QCOMPARE(box->text(), QString());
        QApplication::sendEvent(box, &popup);
        QCOMPARE(box->text(), QString());
        QApplication::sendEvent(box, &out);
        QCOMPARE(box->text(), QStringLiteral("-"));
    }

    // A message box taking the focus and giving it back leaves a refused entry's
    // "?" selected for the next key, in plain and bound boxes alike.
    void windowChangeKeepsARefusedEntry_data() { contextMenuLeavesTheBoxAsItIs_data(); }
    // Uses the same two rows as the context menu test, plain and bound.
    void windowChangeKeepsARefusedEntry()
    {
        QFETCH(bool, bound);
        QWidget form;
        auto *box = new QLineEdit(QStringLiteral("?"), &form);
        box->setObjectName(QStringLiteral("txtA"));
        if (bound)
            (new fb::FieldBinder(&form))->add_fields({{QStringLiteral("txtA"), -1, 5}});
        else
            install_numeric_box(box);
        box->selectAll();
        // Both directions carry the window change as their reason. Handled as an ordinary leave
        // and entry, the "?" could be replaced or lose its selection, and the next key would then
        // be added to it instead of replacing it.
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason),
            back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(box, &away);
        QCOMPARE(box->text(), QStringLiteral("?"));
        QApplication::sendEvent(box, &back);
        QCOMPARE(box->text(), QStringLiteral("?"));
        QCOMPARE(box->selectedText(), QStringLiteral("?"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestEditorFramework)
#include "tst_editor_framework.moc"
