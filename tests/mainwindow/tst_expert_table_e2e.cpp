// The expert table while new values come in (a read, a write, a file opened
// through the menu), against the module simulator on a pseudo-terminal, with
// Qt's own dialogs answered by mouse and keys: the cell the user was at keeps
// the keyboard with its new value selected, so the next digit replaces the
// value; the write leaves the number being typed as it is.
// And the toolbar after "Abbrechen" at a save question: programming on is
// offered only while programming is off, and the lamp blinks while it is on.
#include "command_fixture.h"
#include "editors/framework/expert_table.h"
#include "link/link.h"
#include "mainwindow/main_bar.h"
#include "mainwindow/main_window.h"
#include "support/dialog_answers.h"
#include "support/sim_link.h"
#include "support/user_input.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QTableWidget>
#include <QTimer>

using namespace cmdtest;

namespace
{

// The booster 72140 at address 3.
const QMap<int, int> kModuleValues{{1, 200}, {2, 17}};

bool programming_on_offered()
{
    return main_item_enabled(QStringLiteral("btn1")) && main_item_enabled(QStringLiteral("cmdAn"));
}

bool programming_on_withheld()
{
    return !main_item_enabled(QStringLiteral("btn1")) && !main_item_enabled(QStringLiteral("cmdAn"));
}

} // namespace

class TestExpertTableE2E : public QObject, ProgramOnSim
{
    Q_OBJECT
    int module_ = -1;
    ExpertTable *table_ = nullptr;

    QLineEdit *cell_box() const { return table_->cell_editor(); }
    QString cell(int lncv) const
    {
        QTableWidgetItem *it = table_->grid()->item(lncv / table_->lncvs_per_row(), lncv % table_->lncvs_per_row());
        return it ? it->text() : QString();
    }
    // Whatever of the main window has the keyboard (where a key goes, active or not).
    static QWidget *keyboard() { return main_window()->focusWidget(); }

    // 72140 picked, address 3 typed into the toolbar, programming on and the
    // module read, all as the user does it.
    void program_and_read()
    {
        QVERIFY(Program::pick(QStringLiteral("72140")));
        QLineEdit *address = module_address_box();
        QVERIFY(address);
        QTest::mouseClick(address, Qt::LeftButton);
        QTest::keyClicks(address, QStringLiteral("3"));
        click_main_button("btn1");
        QVERIFY(programming_on);
        click_main_button("btn3");
        QCOMPARE(lncv_values[2], 17);
    }
    // "Ansicht" > "Expertenansicht", then a click on the cell of the LNCV.
    void open_table_at(int lncv)
    {
        pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_0")));
        table_ = qobject_cast<ExpertTable *>(active_editor_page());
        QVERIFY(table_);
        const int n = table_->lncvs_per_row();
        click_table_cell(table_->grid(), lncv / n, lncv % n);
        QCOMPARE(table_->current_lncv(), lncv);
        QCOMPARE(keyboard(), cell_box());
    }
    QString lcv_file(const QByteArray &entries)
    {
        const QString path = p_->env->app() + QStringLiteral("/booster.lcv");
        put_file(path, "// booster //\r\n!:  !! LocoNet-ConfigurationFile !!\r\n7214:\r\n" + entries + "\r\n");
        return path;
    }

private slots:
    void init()
    {
        start();
        QApplication::setActiveWindow(main_window());
        QVERIFY(QTest::qWaitForWindowActive(main_window()));
        module_ = link_->sim.add_module(7214, 3, kModuleValues);
        expert10 = true;
        table_ = nullptr;
    }
    void cleanup()
    {
        stop();
        expert10 = false;
    }

    void newValuesKeepTheKeyboardOnTheCell_data()
    {
        QTest::addColumn<QString>("refresh");
        QTest::addColumn<int>("lncv");      // the cell the user is at
        QTest::addColumn<QString>("shown"); // its value after the refresh
        QTest::addColumn<bool>("typing");   // the user's number goes on: no new value came
        QTest::newRow("read") << "read" << 2 << "18" << false;
        QTest::newRow("write") << "write" << 2 << "5" << true;
        QTest::newRow("write refused, value set back") << "refused write" << 2 << "17" << false;
        QTest::newRow("file opened") << "file" << 2 << "42" << false;
        QTest::newRow("file opened after Nein") << "file after Nein" << 2 << "42" << false;
        // Programming is on: the module keeps its address, whatever the file's LNCV 0.
        QTest::newRow("file opened, LNCV 0") << "file" << 0 << "3" << false;
    }
    void newValuesKeepTheKeyboardOnTheCell()
    {
        QFETCH(QString, refresh);
        QFETCH(int, lncv);
        QFETCH(QString, shown);
        QFETCH(bool, typing);
        program_and_read();
        open_table_at(lncv);
        if (QTest::currentTestFailed())
            return;
        ui::clear_responder(); // Qt's own dialogs from here on
        DialogAnswers answers;
        answers.path = lcv_file("   0=   4 ;   1=  200 ;   2=   42 ;");
        if (refresh == QLatin1String("read")) {
            link_->sim.set_value(module_, 2, 18);
            click_main_button("btn3");
        } else if (refresh.endsWith(QLatin1String("write"))) {
            if (refresh == QLatin1String("refused write"))
                link_->sim.reject(module_, 2);
            QTest::keyClicks(keyboard(), QStringLiteral("5"));
            QCOMPARE(lncv_values[2], 5);
            click_main_button("btn4");
            if (refresh == QLatin1String("refused write"))
                QVERIFY(!answers.seen.isEmpty()); // the refusal was told
        } else {
            if (refresh == QLatin1String("file after Nein")) {
                QTest::keyClicks(keyboard(), QStringLiteral("5"));
                answers.buttons = {QMessageBox::No};
            }
            pick_menu_item(menu_item(QStringLiteral("mnuDatei_10")));
            if (refresh == QLatin1String("file after Nein"))
                QVERIFY(answers.seen.value(0).startsWith(get_text(8978)));
            QCOMPARE(lncv_values[2], 42);
        }
        // Right after the command, with no further event: the box over the
        // cell has the keyboard and the new value is selected; the number
        // being typed keeps its caret.
        QCOMPARE(active_editor_page(), table_);
        QCOMPARE(cell(lncv), shown);
        QCOMPARE(keyboard(), cell_box());
        QVERIFY(cell_box()->isVisible());
        QCOMPARE(cell_box()->text(), shown);
        QCOMPARE(cell_box()->selectedText(), typing ? QString() : shown);

        const QString next = typing ? shown + u'8' : QStringLiteral("8");
        QTest::keyClick(keyboard(), Qt::Key_8);
        QCOMPARE(lncv_values[lncv], next.toInt());
        QCOMPARE(cell(lncv), next);
        if (lncv == 0) // the module in programming mode, until a write moves it
            QCOMPARE(module_address_text(), QStringLiteral("3"));
    }

    void cancelAtTheSaveQuestionLeavesProgrammingAsItIs_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("save_first"); // "Ja", then the file dialog cancelled
        QTest::addColumn<bool>("on");
        for (const char *q : {"close box", "main window", "Sprache", "LNCV-Datei öffnen"})
            for (bool save_first : {false, true})
                for (bool on : {true, false})
                    QTest::newRow(
                        qPrintable(QStringLiteral("%1, %2, programming %3")
                                       .arg(QString::fromUtf8(q),
                                            save_first ? QStringLiteral("Ja and no file") : QStringLiteral("Abbrechen"),
                                            on ? QStringLiteral("on") : QStringLiteral("off"))))
                        << QString::fromUtf8(q) << save_first << on;
    }
    void cancelAtTheSaveQuestionLeavesProgrammingAsItIs()
    {
        QFETCH(QString, question);
        QFETCH(bool, save_first);
        QFETCH(bool, on);
        program_and_read();
        if (!on) {
            click_main_button("btn2");
            QVERIFY(!programming_on);
        }
        open_table_at(2);
        if (QTest::currentTestFailed())
            return;
        QTest::keyClicks(keyboard(), QStringLiteral("5"));
        QCOMPARE(lncv_values[2], 5);
        QVERIFY(on ? programming_on_withheld() : programming_on_offered());
        QTimer *lamp = main_window()->main_bar()->timer();
        QCOMPARE(lamp->isActive(), on);
        const int starts = p_->env->log_text().count(QStringLiteral(": Prog-MODE 7214 On"));

        ui::clear_shown();
        p_->answer(save_first ? Script{{ui::Yes}, {}} : Script{{ui::Cancel}, {}});
        if (question == QLatin1String("close box")) {
            click_editor_close_box();
        } else if (question == QLatin1String("main window")) {
            QVERIFY(!main_window()->close());
        } else {
            pick_menu_item(menu_item(question == QLatin1String("Sprache") ? QStringLiteral("mnuSpeech_20")
                                                                          : QStringLiteral("mnuDatei_10")));
        }
        QVERIFY2(!Program::messages().isEmpty(), "the save question was not asked");
        QCOMPARE(Program::messages().size(), 1);
        if (save_first)
            QCOMPARE(shown_of_kind(ui::Shown::SaveFile).size(), 1);

        // The window and its values stay, and so does the module's programming mode.
        QCOMPARE(active_editor_page(), table_);
        QVERIFY(article_open);
        QCOMPARE(lncv_values[2], 5);
        QCOMPARE(programming_on, on);
        QCOMPARE(link_->sim.module(module_).programming, on);
        QVERIFY(on ? programming_on_withheld() : programming_on_offered());
        QVERIFY(main_item_enabled(QStringLiteral("btn2")) == on);
        QCOMPARE(lamp->isActive(), on); // the lamp blinks while programming is on
        QCOMPARE(p_->env->log_text().count(QStringLiteral(": Prog-MODE 7214 On")), starts);
    }
};

QTEST_MAIN(TestExpertTableE2E)
#include "tst_expert_table_e2e.moc"
