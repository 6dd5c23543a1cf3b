// Modified state, the comparison for the close question and the article choice.
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/expert_table.h"
#include "editors/framework/unload_forms.h"
#include "mainwindow/article_choice.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "services/change_tracking.h"
#include "services/editor_state.h"
#include "services/programming_state.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QComboBox>
#include <QtTest>

using Edits = QList<QPair<int, QPair<int, int>>>; // lncv -> (edited, read)

// The tests call the article choice and change tracking much as the window would, with the
// program's global tables as input: lncv_values holds the edited values, lncv_values_read those
// read from the module. A test plants a difference between the two and then looks at
// values_modified, status panel 2 or the messages kept by ui::shown(). The globals outlive a test,
// so init sets them again before every one and no test may rely on an earlier one.
class TestChangeTracking : public QObject
{
    Q_OBJECT
    TestEnv *env_ = nullptr;

    // Both tables get the same value, so the only differences a test sees are the ones it plants
    // afterwards.
    static void equal_tables(int value)
    {
        lncv_values.fill(value);
        lncv_values_read.fill(value);
    }
    static QString panel2() { return main_window()->status_panel(2); }
    static QComboBox *combo() { return main_window()->cmbArtikel(); }
    // Setting the text alone opens nothing, as changeWithoutPickOpensNothing shows; the click
    // handler has to run after it.
    static void pick(const QString &article)
    {
        set_article_text(article);
        cmbArtikel_click();
    }
    static EditorForm *page() { return active_editor_page(); }

private slots:
    // The environment comes before the window, and the flags are reset once the window exists, so
    // whatever building it left in them is overwritten.
    void init()
    {
        env_ = new TestEnv;
        ensure_main_window();
        install_article_choice();
        programming_on = false;
        expert = false;
        lastview = false;
        article_open = false;
        values_modified = false;
        current_article_code = 0;
        // A small count puts the upper limit within easy reach: the rows of modifiedState_data
        // plant differences at 10 and 11, on either side of it.
        lncv_count = 10;
        reset_lncv_values();
        ui::clear_shown();
        // Messages are answered with No unless a test sets its own responder, so no dialog waits
        // for a user.
        ui::set_responder({[](const ui::Shown &) { return int(ui::No); }, {}});
    }
    // Taken down in the reverse order of init: the window and its forms go while the environment
    // still exists.
    void cleanup()
    {
        destroy_main_window(); // takes the editor windows with it
        forget_editor_forms();
        ui::clear_responder();
        delete env_;
    }

    // Each edit names an LNCV with its edited and its read value; all others are 0 in both tables.
    // Text 9000 is the panel's wording for changed data, 9001 for unchanged.
    void modifiedState_data()
    {
        QTest::addColumn<Edits>("edits");
        QTest::addColumn<int>("text");
        QTest::addColumn<bool>("modified");
        QTest::newRow("all equal") << Edits{{1, {5, 5}}} << 9001 << false;
        // A change to 0 counts like any other change.
        QTest::newRow("edited to 0") << Edits{{1, {4, 4}}, {5, {0, 12}}} << 9000 << true;
        QTest::newRow("edited to no value") << Edits{{3, {66666, 7}}} << 9000 << true;
        QTest::newRow("all zero and equal") << Edits{} << 9001 << false;
        // The count is an inclusive limit: with lncv_count at 10, 3 against 4 is ignored at LNCV
        // 11 but counts at LNCV 10.
        QTest::newRow("beyond lncv_count") << Edits{{11, {3, 4}}} << 9001 << false;
        QTest::newRow("at lncv_count") << Edits{{10, {3, 4}}} << 9000 << true;
        // The comparison starts at LNCV 0, so a changed module address alone marks the data as
        // modified.
        QTest::newRow("module address") << Edits{{0, {5, 6}}} << 9000 << true;
    }
    void modifiedState()
    {
        QFETCH(Edits, edits);
        QFETCH(int, text);
        QFETCH(bool, modified);
        equal_tables(0);
        for (const auto &e : edits) {
            lncv_values[e.first] = e.second.first;
            lncv_values_read[e.first] = e.second.second;
        }
        // The flag starts at the opposite of the expected result, so an update that leaves it
        // untouched fails in every row.
        values_modified = !modified;
        update_modified_state();
        QCOMPARE(values_modified, modified);
        QCOMPARE(panel2(), get_text(text));
    }

    void modifiedStateNeverReadsBeyondTheTables()
    {
        // The count of 5000 lies far above the last LNCV used here, and the single difference, 2
        // against 1 at index 2048, must still be found.
        equal_tables(1);
        lncv_count = 5000;
        lncv_values[2048] = 2;
        update_modified_state();
        QVERIFY(values_modified);
    }

    // values_unchanged can clear the flag passed to it but not set it, and with article code 0 it
    // leaves the flag alone even where the tables differ.
    void valuesUnchanged_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("differs");
        QTest::addColumn<bool>("flagIn");
        QTest::addColumn<bool>("flagOut");
        QTest::newRow("no article keeps a set flag") << 0 << true << true << true;
        QTest::newRow("no article keeps a clear flag") << 0 << false << false << false;
        QTest::newRow("difference clears") << 7214 << true << true << false;
        QTest::newRow("equal keeps") << 7214 << false << true << true;
        QTest::newRow("never sets") << 7214 << false << false << false;
    }
    void valuesUnchanged()
    {
        QFETCH(int, code);
        QFETCH(bool, differs);
        QFETCH(bool, flagIn);
        QFETCH(bool, flagOut);
        equal_tables(66666);
        current_article_code = code;
        if (differs)
            lncv_values[4] = 0; // 0 against no value is a difference too
        bool flag = flagIn;
        values_unchanged(flag);
        QCOMPARE(flag, flagOut);
    }

    void clickOpensTheArticle()
    {
        pick(QStringLiteral("99990"));
        QVERIFY(page());
        QCOMPARE(page()->objectName(), QStringLiteral("frmTabelle"));
        // The article code is the number without its last digit: 99990 gives 9999.
        QCOMPARE(current_article_code, 9999);
        QVERIFY(article_open);
        // The choice is locked while an article is open, which is why later tests enable the combo
        // by hand before they pick again.
        QVERIFY(!combo()->isEnabled());
        QVERIFY(main_window()->cmdAn()->isEnabled());
    }

    void changeWithoutPickOpensNothing()
    {
        set_article_text(QStringLiteral("72140"));
        cmbArtikel_change();
        QVERIFY(!page());
        QVERIFY(!article_open);
        QVERIFY(combo()->isEnabled());
    }

    // cmbArtikel_key returns true for a key it swallows. An arrow key also drops a pending pick,
    // while a letter is let through.
    void arrowKeysAreDiscardedAndDisarm()
    {
        article_pick_pending = true;
        QVERIFY(cmbArtikel_key(Qt::Key_Down));
        QVERIFY(!article_pick_pending);
        article_pick_pending = true;
        QVERIFY(cmbArtikel_key(Qt::Key_Up));
        QVERIFY(!article_pick_pending);
        QVERIFY(!cmbArtikel_key(Qt::Key_A));

        // On the box itself: the selection stays and nothing opens.
        combo()->addItems({QStringLiteral("72140"), QStringLiteral("73220"), QStringLiteral("99990")});
        // The middle of three items leaves room both ways: an arrow key that got through would
        // move the index to 2 or 0.
        combo()->setCurrentIndex(1);
        for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}) {
            article_pick_pending = true;
            QTest::keyClick(combo(), k);
            QVERIFY(!article_pick_pending);
            QCOMPARE(combo()->currentIndex(), 1);
        }
        QVERIFY(!page());
        QVERIFY(!article_open);
    }

    void anotherArticleClosesTheOpenOne()
    {
        pick(QStringLiteral("99990"));
        // A QPointer turns null when the form is deleted, which may happen only after the pick has
        // returned, so the check below waits for it.
        QPointer<EditorForm> first = page();
        QVERIFY(first);
        // The editor's close re-enables and empties the combo; the user picks again.
        combo()->setEnabled(true);
        pick(QStringLiteral("12340"));
        QVERIFY(page());
        QCOMPARE(current_article_code, 1234);
        QVERIFY(page() != first.data());
        QTRY_VERIFY(!first);
        // Nothing was edited, so the change of article must not ask anything.
        QVERIFY(ui::shown().isEmpty());
    }

    void cancelledCloseKeepsTheOldEditor()
    {
        pick(QStringLiteral("99990"));
        EditorForm *first = page();
        lncv_values[3] = 9;
        update_modified_state();
        // Cancel replaces the No from init: the save question then stops the change of article,
        // and the edited 9 has to survive.
        ui::set_responder({[](const ui::Shown &) { return int(ui::Cancel); }, {}});
        combo()->setEnabled(true);
        pick(QStringLiteral("12340"));
        QCOMPARE(page(), first);
        QCOMPARE(current_article_code, 9999);
        QCOMPARE(ui::shown().last().text, get_text(7985));
        QVERIFY(!combo()->isEnabled());
        QCOMPARE(lncv_values[3], 9);
        // The box names the module still open, so its save question and file name do too.
        QCOMPARE(combo()->currentText(), QStringLiteral("99990"));
        // The earlier question is dropped so that first() is the one asked by the close that
        // follows.
        ui::clear_shown();
        QVERIFY(!close_editor_form(first));
        QVERIFY(ui::shown().first().text.contains(QStringLiteral("[99990]")));
    }

    void emptyPickClosesAndOpensNothing()
    {
        pick(QStringLiteral("99990"));
        QVERIFY(page());
        combo()->setEnabled(true);
        pick(QString());
        QTRY_VERIFY(!page());
        QVERIFY(!article_open);
        QVERIFY(combo()->isEnabled());
        QVERIFY(!main_window()->cmdAn()->isEnabled());
    }

    void panelFollowsEdits()
    {
        pick(QStringLiteral("99990"));
        // The values held after opening become the read ones, so the panel starts from no
        // difference whatever the opening filled in.
        lncv_values_read = lncv_values;
        update_modified_state();
        QCOMPARE(panel2(), QStringLiteral("DATEN NICHT GEÄNDERT"));
        lncv_values[7] = 1;
        update_modified_state();
        QCOMPARE(panel2(), QStringLiteral("DATEN GEÄNDERT"));
        // Putting the old value back returns the panel to unchanged: the state follows from
        // comparing values, not from an edit having happened.
        lncv_values[7] = lncv_values_read[7];
        update_modified_state();
        QCOMPARE(panel2(), QStringLiteral("DATEN NICHT GEÄNDERT"));
    }

    // The close question goes by the tables as panel 2 then shows them, not by
    // a flag that a store without refresh or an earlier answer left behind.
    void closeQuestionGoesByTheTables_data()
    {
        // In both rows the flag contradicts the tables, so a close that trusted the flag would
        // fail either way.
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("flag");
        QTest::newRow("edit not refreshed") << true << false;
        QTest::newRow("flag left set") << false << true;
    }
    void closeQuestionGoesByTheTables()
    {
        QFETCH(bool, edited);
        QFETCH(bool, flag);
        pick(QStringLiteral("99990"));
        lncv_values_read = lncv_values;
        update_modified_state();
        if (edited)
            lncv_values[7] = 1;
        // Set after update_modified_state, which would otherwise overwrite the stale flag this
        // test needs.
        values_modified = flag;
        ui::set_responder({[](const ui::Shown &) { return int(ui::Cancel); }, {}});
        // The program end asks about the open editor; Cancel keeps the program.
        QCOMPARE(main_window()->close(), !edited);
        QCOMPARE(ui::shown().size(), edited ? 1 : 0);
        // No update is called after the edit, so the close itself must have compared the tables
        // and refreshed the panel.
        QCOMPARE(panel2(), get_text(edited ? 9000 : 9001));
    }
};

QTEST_MAIN(TestChangeTracking)
#include "tst_change_tracking.moc"
