#pragma once
// Commands over the real link as the user gives them while an entry is being
// made: the toolbar write, Save As, the print preview, programming on and off
// and the save question cancelled, the keyboard in an editor box.
#include "entry_track_fixture.h"
#include "mainwindow/article_choice.h"
#include "support/shown_dialogs.h"
#include "texts/texts.h"
#include "track_link_fixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace commandroad
{
using namespace entrytest;
using namespace tracklink;

enum class Command {
    Write,
    SaveAs,
    PrintPreview,
    ProgrammingOn,
    ProgrammingOff,
    SaveQuestionCancelled,
    CloseBoxCancelled
};

// Every command that leaves the keyboard where it is, by the name of its rows.
inline const std::pair<const char *, Command> kCommandRoads[]{{"write", Command::Write},
                                                              {"Save As", Command::SaveAs},
                                                              {"print preview", Command::PrintPreview},
                                                              {"close box cancelled", Command::CloseBoxCancelled},
                                                              {"programming off", Command::ProgrammingOff},
                                                              {"programming on", Command::ProgrammingOn}};

inline void command_rows()
{
    QTest::addColumn<int>("command");
    QTest::newRow("toolbar write") << int(Command::Write);
    QTest::newRow("Save As") << int(Command::SaveAs);
    QTest::newRow("print preview closed") << int(Command::PrintPreview);
    QTest::newRow("programming off") << int(Command::ProgrammingOff);
    QTest::newRow("save question cancelled") << int(Command::SaveQuestionCancelled);
}

struct CommandRoads : LinkedProgram {
    QString lcv_path_;

    // A program on the link, its main window active, the answers of a plain Ok.
    void start_roads()
    {
        start_active();
        Mflag = false;
        lcv_path_ = p_->env->dir() + QStringLiteral("/saved.lcv");
        p_->answer(cmdtest::Script{{}, {}, ui::Ok});
    }

    // The command as the user gives it; the keyboard is in an editor box.
    void run_command(Command command)
    {
        ui::clear_shown();
        switch (command) {
        case Command::Write:
            if (!programming_on)
                click_main_button("btn1");
            click_main_button("btn4");
            break;
        case Command::SaveAs:
            p_->answer(cmdtest::Script{{}, {lcv_path_}, ui::Ok});
            pick_menu_item(menu_item(QStringLiteral("mnuDatei_30")));
            QVERIFY(QFile::exists(lcv_path_));
            break;
        case Command::PrintPreview: {
            // The watch may outlive this step: what it sets outlives it too.
            auto shown = std::make_shared<bool>(false);
            when_modal_shown(QStringLiteral("frmDruck"), [shown](QWidget *w) {
                *shown = true;
                QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
            });
            pick_menu_item(menu_item(QStringLiteral("mnuDatei_35")));
            QVERIFY(*shown);
            break;
        }
        case Command::ProgrammingOn:
            QVERIFY(!programming_on);
            click_main_button("btn1");
            QVERIFY(programming_on);
            break;
        case Command::ProgrammingOff:
            QVERIFY(programming_on);
            click_main_button("btn2");
            QVERIFY(!programming_on);
            break;
        case Command::SaveQuestionCancelled:
        case Command::CloseBoxCancelled: {
            // "Sprache" > English and the maximised editor's close box (the last
            // button in the menu bar's corner) ask the save question of the changed values first.
            p_->answer(cmdtest::Script{{ui::Cancel}, {}, ui::Cancel});
            const EditorForm *page = active_editor_page();
            if (command == Command::SaveQuestionCancelled) {
                pick_menu_item(menu_item(QStringLiteral("mnuSpeech_20")));
            } else {
                click_editor_close_box();
            }
            QCOMPARE(messages().size(), 1);
            QCOMPARE(active_editor_page(), page);
            break;
        }
        }
        p_->answer(cmdtest::Script{{}, {}, ui::Ok});
        // Offscreen no window manager hands the main window back once the
        // preview or the menu is gone: the test does what it would.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *menu = qobject_cast<QMenu *>(w); menu && menu->isVisible())
                menu->close();
        if (QApplication::activeWindow() != main_window())
            QApplication::setActiveWindow(main_window());
        QTRY_COMPARE(QApplication::activeWindow(), main_window());
    }

    // The command, after which the box keeps the keyboard and the number typed, the caret after it.
    void command_keeps_the_number(Command command, QLineEdit *box, const QString &typed)
    {
        run_command(command);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->text(), typed);
        QVERIFY(!box->hasSelectedText());
        QCOMPARE(box->cursorPosition(), typed.size());
    }

    // The toolbar write as the last step, with programming switched on first where it is off.
    void write_at_the_end()
    {
        ui::clear_shown();
        if (!programming_on)
            click_main_button("btn1");
        click_main_button("btn4");
        QVERIFY2(messages().isEmpty(), qPrintable(messages().join(u'\n')));
    }
};

} // namespace commandroad
