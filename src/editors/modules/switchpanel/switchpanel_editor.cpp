/*
 * Provides the panel's start window and makes it and the four programming aids known to the editor
 * registry. The window has one button for each aid and one that sends the clear command to the
 * module. An aid is opened by its form name, so the names in the button list must match those
 * registered at the end. All five forms share the loader load_switch_panel_form.
 */
#include "editors/modules/switchpanel/switchpanel_editor.h"

#include "editors/framework/editor_registry.h"
#include "editors/framework/expert_table.h"
#include "editors/framework/field_binding.h"
#include "editors/framework/module_command.h"
#include "editors/framework/page_layout.h"
#include "editors/modules/switchpanel/address_row_aid.h"
#include "editors/modules/switchpanel/key_function_aid.h"
#include "editors/modules/switchpanel/lamp_aid.h"
#include "editors/modules/switchpanel/switchpanel_frame.h"
#include "services/programming_state.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SwitchPanelStart::SwitchPanelStart() : EditorForm(QStringLiteral("frm74300"), QStringLiteral("74300"))
{
    setWindowTitle(QStringLiteral("74300"));
    QWidget *body = fb::page_body(this);
    auto *root = new QVBoxLayout(body);
    root->setContentsMargins(0, 0, 0, 0);
    auto *frame = fb::new_group(body, QStringLiteral("Frame1"), 0);
    auto *inner = new QVBoxLayout(frame);
    inner->addWidget(fb::new_note(frame, QStringLiteral("Label2"), -1, QString()));
    // The position is the button's index, and start_window_captions labels the buttons by that
    // index. A change of order here needs the same change there.
    static const char *const aids[] = {"frm743001", "frm743002", "frm743003", "frm743004"};
    for (int i = 0; i < 4; ++i) {
        auto *open = new QPushButton(frame);
        open->setObjectName(fb::control_name(QStringLiteral("Command1"), i));
        open->setMinimumHeight(40);
        inner->addWidget(open);
        // The lambda keeps its own copy of the name, as it runs long after the loop has ended.
        const QString target = QLatin1String(aids[i]);
        connect(open, &QPushButton::clicked, this, [target] { sp::show_panel_window(target); });
    }
    auto *clear = new QPushButton(frame);
    clear->setObjectName(QStringLiteral("cmdLoeschen"));
    fb::add_button_row(inner, clear);
    root->addWidget(frame);
    root->addStretch(1);
    connect(clear, &QPushButton::clicked, this, &SwitchPanelStart::clear_module);
}

void SwitchPanelStart::set_captions()
{
    sp::apply_captions(this, sp::start_window_captions());
}

// The grid is filled only in expert view, and only after loading, when there are values to show.
void SwitchPanelStart::after_load()
{
    if (expert_view)
        fill_expert_grid();
}

void SwitchPanelStart::clear_module()
{
    // Static, so the texts are built on the first click and used again for later ones. The numbers
    // refer to the program's texts, while the log strings are fixed.
    static const ModuleCommandTexts texts{.question = 417,
                                          .port_error = 418,
                                          .port_hint = 419,
                                          .module_error = 420,
                                          .module_address = 421,
                                          .module_absent = 422,
                                          .log_port = QStringLiteral(": form 74300 cmdLoeschen -->comport error: "),
                                          .log_module = QStringLiteral(": form 74300 cmdLoeschen -->modul error: "),
                                          .log_rejected = QStringLiteral(": form 74300 cmdLoeschen -->rejected: "),
                                          .code_sign_blank = true};
    // The command is a write of value 11 to LNCV 6, not a reset of the single LNCVs.
    run_module_command(this, sp::kClearLncv, sp::kClearValue, texts);
}

// Each entry holds a factory, so registering creates no window; a form is constructed when its
// factory is called. It must run before a start window button can find its target.
void register_switchpanel_editors()
{
    register_editor({QStringLiteral("frm74300"), QStringLiteral("74300"), [] { return new SwitchPanelStart; },
                     &load_switch_panel_form});
    register_editor({QStringLiteral("frm743001"), QStringLiteral("743001"),
                     [] {
                         // The first two aids are one class with different data: the RowAid table
                         // sets rows, LNCVs and texts. Each has its own update guard, so filling
                         // one does not block input in the other.
                         return new AddressRowAid(sp::key_pair_aid(), QStringLiteral("frm743001"),
                                                  QStringLiteral("743001"), aid1_update_guard);
                     },
                     &load_switch_panel_form});
    register_editor({QStringLiteral("frm743002"), QStringLiteral("743002"),
                     [] {
                         return new AddressRowAid(sp::single_key_aid(), QStringLiteral("frm743002"),
                                                  QStringLiteral("743002"), aid2_update_guard);
                     },
                     &load_switch_panel_form});
    register_editor({QStringLiteral("frm743003"), QStringLiteral("743003"), [] { return new KeyFunctionAid; },
                     &load_switch_panel_form});
    register_editor(
        {QStringLiteral("frm743004"), QStringLiteral("743004"), [] { return new LampAid; }, &load_switch_panel_form});
}
