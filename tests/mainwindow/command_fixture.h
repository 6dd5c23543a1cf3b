#pragma once
// A program with its catalogue, main window and article choice, for the tests
// of the programming and menu commands; dialogs answer from a script.
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "link/link.h"
#include "mainwindow/article_choice.h"
#include "mainwindow/main_window.h"
#include "mainwindow/programming_commands.h"
#include "platform/ui_dialogs.h"
#include "services/catalogue.h"
#include "services/change_tracking.h"
#include "services/editor_state.h"
#include "services/programming_state.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "support/shown_dialogs.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <QLineEdit>
#include <QtTest>
#include <memory>

namespace cmdtest
{

// Answers message boxes in order (then `fallback`), and file dialogs with the
// paths in order (then cancelled).
struct Script {
    QList<int> answers;
    QStringList paths;
    int fallback = ui::Ok;
};

class Program
{
public:
    Program()
    {
        env = std::make_unique<TestEnv>();
        reset_run_state();
        values_just_loaded = false;
        expert_table_in_use = false;
        current_form_tag.clear();
        lncv_file_path.clear();
        ensure_main_window()->show();
        load_catalogue();
        install_article_choice();
        answer(Script{});
        ui::clear_shown();
    }
    ~Program()
    {
        answer(Script{{}, {}, ui::No});
        while (EditorForm *page = active_editor_page())
            if (!close_editor_form(page))
                break;
        destroy_main_window();
        forget_editor_forms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::clear_responder();
        programming_on = false;
        current_editor_form = nullptr;
    }

    void answer(const Script &s)
    {
        script_ = std::make_shared<Script>(s);
        auto script = script_;
        ui::set_responder(
            {[script](const ui::Shown &) {
                 return script->answers.isEmpty() ? script->fallback : script->answers.takeFirst();
             },
             [script](const ui::Shown &) { return script->paths.isEmpty() ? QString() : script->paths.takeFirst(); }});
    }

    // A pick in the article box, as the user makes it.
    static EditorForm *pick(const QString &article)
    {
        set_article_text(article);
        cmbArtikel_click();
        return active_editor_page();
    }

    // The article picked, its module address typed into the toolbar and
    // programming switched on, as the user does it; false when any step fails.
    static bool pick_and_program(const QString &article, const QString &address)
    {
        QLineEdit *box = pick(article) ? module_address_box() : nullptr;
        if (!box)
            return false;
        box->setFocus();
        QTest::keyClicks(box, address);
        programming_on_command();
        return programming_on;
    }

    // The message boxes shown so far (not the file dialogs).
    static QList<ui::Shown> messages() { return shown_of_kind(ui::Shown::Message); }
    static QString panel(int n) { return main_window()->status_panel(n); }

    std::unique_ptr<TestEnv> env;

private:
    std::shared_ptr<Script> script_;
};

// A fresh program and the module simulator on a pseudo-terminal for each test:
// a test class derives from it, its init() calls start() and its cleanup() stop().
// The commands open the link themselves.
struct ProgramOnSim {
    std::unique_ptr<Program> p_;
    std::unique_ptr<SimLink> link_;

    void start()
    {
        p_ = std::make_unique<Program>();
        link_ = std::make_unique<SimLink>();
        QVERIFY2(link_->ok(), qPrintable(link_->error()));
        close_port();
    }
    // start() with the main window active, as the desktop shows it.
    void start_active()
    {
        start();
        QApplication::setActiveWindow(main_window());
        QVERIFY(QTest::qWaitForWindowActive(main_window()));
    }
    void stop()
    {
        p_.reset();
        link_.reset();
    }
};

// The stop requests and the LNCV 0 writes the simulator has received since its log was cleared.
struct Heard {
    QList<int> starts;         // the address of each start
    QList<int> stops;          // the address of each stop
    QList<int> address_writes; // the value of each write of LNCV 0
};

inline Heard heard(const LnSim &sim)
{
    Heard h;
    for (const QByteArray &m : sim.received()) {
        if (m.size() != 15)
            continue;
        const int op = static_cast<unsigned char>(m[0]);
        if (op == 0xE5 && (LnSim::field_byte(m, 13) & 0x40))
            h.stops << LnSim::field_word(m, 11);
        else if (op == 0xED && m[5] == 0x21 && (LnSim::field_byte(m, 13) & 0x80))
            h.starts << LnSim::field_word(m, 11);
        else if (op == 0xED && m[5] == 0x20 && LnSim::field_word(m, 9) == 0)
            h.address_writes << LnSim::field_word(m, 11);
    }
    return h;
}

template <class T = QWidget> T *page_control(const QString &name, int index = -1)
{
    return find_control_as<T>(name, index);
}

} // namespace cmdtest
