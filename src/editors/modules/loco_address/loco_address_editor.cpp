#include "editors/modules/loco_address/loco_address_editor.h"

#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/page_layout.h"
#include "link/lncv_protocol.h"
#include "platform/main_frame.h"
#include "platform/ui_dialogs.h"
#include "services/change_tracking.h"
#include "services/log.h"
#include "services/programming_state.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

const std::vector<fb::Field> &loco_address_fields()
{
    static const std::vector<fb::Field> fields = [] {
        std::vector<fb::Field> f;
        for (int i = 0; i < kLocoAddressBoxes; ++i)
            f.push_back({.control = QStringLiteral("txtLok"),
                         .index = i,
                         .lncv = i + 1,
                         .show = fb::Show::NoValueOnly,
                         .invalid = fb::Invalid::DashZero,
                         .keys = fb::Keys::Digits,
                         .focus = fb::Focus::EmptyIfZero});
        return f;
    }();
    return fields;
}

LocoAddressEditor::LocoAddressEditor(QWidget *parent)
    : EditorForm(QStringLiteral("frm76710"), QStringLiteral("76710"), parent)
{
    setWindowTitle(QStringLiteral("76710"));
    QWidget *body = fb::page_body(this);
    auto *root = new QVBoxLayout(body);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(fb::new_note(body, QStringLiteral("Label1"), -1, get_text(1531)));
    auto *hint = new QHBoxLayout;
    auto *l4 = fb::new_label(body, QStringLiteral("Label4"), -1, get_text(1529));
    fb::make_bold(l4);
    hint->addWidget(l4, 0, Qt::AlignTop);
    hint->addWidget(fb::new_note(body, QStringLiteral("Label3"), -1, get_text(1530)), 1);
    root->addLayout(hint);

    auto *frame = new QGroupBox(get_text(1528), body);
    frame->setObjectName(QStringLiteral("Frame5"));
    auto *grid = new QGridLayout(frame);
    grid->setVerticalSpacing(4);
    fb::add_numbered_edits(grid, frame, QStringLiteral("txtLok"), 0, kLocoAddressBoxes, 10);
    root->addWidget(frame);
    auto *clear = new QPushButton(get_text(1527), body);
    clear->setObjectName(QStringLiteral("cmdLoeschen"));
    fb::add_button_row(root, clear);

    binder_ = new fb::FieldBinder(this);
    binder_->add_fields(loco_address_fields());
    connect(clear, &QPushButton::clicked, this, &LocoAddressEditor::clear_module);
}

// The window has 80 boxes; a catalogue count above 82 reaches no further.
void LocoAddressEditor::show_values()
{
    binder_->fill_fields(lncv_values, std::min(lncv_count - 2, kLocoAddressBoxes));
}

void LocoAddressEditor::clear_module()
{
    if (!programming_on || clearing_)
        return;
    if (ui::message_box(get_text(1521), ui::OkCancel | ui::Question) != ui::Ok)
        return;
    int32_t r = 0;
    QPointer<LocoAddressEditor> self(this);
    clearing_ = true;
    write_lncv(current_article_code, kLocoClearLncv, 1, r);
    if (self)
        self->clearing_ = false;
    // Closed while the module was asked: the close has ended the programming already,
    // and there is no window left to close or to report for.
    if (!self || !loaded_editor_forms().contains(self.data()))
        return;
    const QString code = QString::number(r);
    switch (r) {
    case 0:
        close_editor_form(this);
        return;
    case 1:
        ui::message_box(get_text(1522) + code + QStringLiteral("!\r\n") + get_text(1523), ui::Exclamation);
        write_log_line(QStringLiteral(": form 76710 cmdLoeschen --> ComPort error: ") + code);
        return;
    case 2:
        ui::message_box(get_text(1524) + code + QStringLiteral(" !\r\n") + get_text(1525) + module_address_text() +
                            get_text(1526),
                        ui::Exclamation);
        write_log_line(QStringLiteral(": form 76710 cmdLoeschen --> modul error: ") + code);
        return;
    default:
        // Rejected: reported as the write command reports a refused value.
        ui::message_box(get_text(8923) + u' ' + code + QStringLiteral(" !\r\n") + get_text(8924) +
                            QString::number(kLocoClearLncv) + get_text(8925),
                        ui::Exclamation);
        write_log_line(QStringLiteral(": form 76710 cmdLoeschen --> rejected: ") + code);
        return;
    }
}

void fill_loco_address_editor()
{
    if (auto *w = qobject_cast<LocoAddressEditor *>(active_editor_page()))
        w->show_values();
}

void register_loco_address_editors()
{
    register_editor({QStringLiteral("frm76710"), QStringLiteral("76710"), [] { return new LocoAddressEditor; },
                     &fill_loco_address_editor});
}
