#pragma once
// Modules of one article on the module simulator, for the tests of what a start
// reaches and what ends programming: after every step no module is in
// programming mode that the toolbar does not show, and no module the user did
// not name has changed.
#include "command_fixture.h"
#include "mainwindow/main_window.h"
#include "platform/main_frame.h"
#include "support/user_input.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QTimer>

namespace cmdtest
{

using Lncvs = QMap<int, int>;

// The message of a stop that did not go out names the module to switch off.
inline QString stop_failed(int result, const QString &module)
{
    return get_text(8010) + QString::number(result) + QStringLiteral("\r\n\r\n") + module;
}

// The version query of 8372: the address typed into its box and Start clicked;
// a query still open then is left with Abbrechen. True where it was still open.
inline bool query_and_cancel(QWidget *query, const QString &address)
{
    auto *box = query->findChild<QLineEdit *>(QStringLiteral("txtadr"));
    QTest::mouseClick(box, Qt::LeftButton);
    if (!QTest::qWaitFor([box] { return QApplication::focusWidget() == box; }))
        return false;
    QTest::keyClicks(box, address);
    QTest::mouseClick(query->findChild<QAbstractButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    const bool open = query->isVisible();
    if (open)
        QTest::mouseClick(query->findChild<QAbstractButton *>(QStringLiteral("cmdAbbrechen")), Qt::LeftButton);
    return open;
}

inline bool toolbar_shows_programming()
{
    auto *off = main_window()->findChild<QAbstractButton *>(QStringLiteral("btn2"));
    auto *lamp = main_window()->findChild<QTimer *>(QStringLiteral("tmrMainBar"));
    return programming_on && off && off->isEnabled() && lamp && lamp->isActive();
}

struct ModulesOnSim : ProgramOnSim {

    // No module is in programming mode that the toolbar does not show, and the
    // box names one that is.
    // A stop has no answer: the simulator takes it a moment later.
    void check_toolbar_shows_every_programmed_module()
    {
        const auto shown = [this] {
            for (int i = 0; i < sim_modules_; ++i) {
                const LnSim::Module &m = link_->sim.module(i);
                if (m.programming && (!toolbar_shows_programming() || module_address_text().isEmpty()))
                    return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(shown(), 5000);
        QList<int> programmed;
        for (int i = 0; i < sim_modules_; ++i)
            if (link_->sim.module(i).programming)
                programmed << link_->sim.module(i).address;
        if (!programmed.isEmpty())
            QVERIFY2(programmed.contains(module_address_text().toInt()), qPrintable(module_address_text()));
    }
    int add_module(int code, int address, Lncvs values = {})
    {
        ++sim_modules_;
        return link_->sim.add_module(code, address, values);
    }
    // No LNCV and no address changed of a module the user did not name (-1: none).
    void check_no_other_module_changed(int named)
    {
        for (int i = 0; i < sim_modules_; ++i) {
            if (i == named)
                continue;
            const LnSim::Module &m = link_->sim.module(i);
            QCOMPARE(m.address, held_[i].address);
            QCOMPARE(m.lncvs, held_[i].lncvs);
        }
    }
    void note_modules()
    {
        held_.clear();
        for (int i = 0; i < sim_modules_; ++i)
            held_ << link_->sim.module(i);
    }
    void check_after_step(int named)
    {
        check_toolbar_shows_every_programmed_module();
        check_no_other_module_changed(named);
    }
    // Answers every message with OK, keeping the stops the simulator had heard
    // when it came: the n-th message is due after n stops. A stop has no answer,
    // so the simulator takes it a moment after it went out.
    void note_stops_at_messages(QList<QList<int>> *stops_seen)
    {
        LnSim *sim = &link_->sim;
        ui::set_responder({[sim, stops_seen](const ui::Shown &) {
                               (void)QTest::qWaitFor([&] { return heard(*sim).stops.size() > stops_seen->size(); },
                                                     2000);
                               *stops_seen << heard(*sim).stops;
                               return int(ui::Ok);
                           },
                           [](const ui::Shown &) { return QString(); }});
    }
    // The address typed into the toolbar's box and programming switched on.
    static void switch_on(const QString &address)
    {
        click_box(module_address_box());
        QTest::keyClicks(QApplication::focusWidget(), address);
        click_main_button("btn1");
    }
    static void end_program()
    {
        pick_menu_item(menu_item(QStringLiteral("mnuDatei_50")));
        QTRY_VERIFY(!main_window()->isVisible());
    }

    int sim_modules_ = 0;
    QList<LnSim::Module> held_;
};

} // namespace cmdtest
