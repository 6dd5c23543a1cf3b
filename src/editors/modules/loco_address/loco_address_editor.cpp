/*
 * Builds the page for a table of 80 accessory addresses and ties its boxes to the LNCV values. The
 * field list pairs box i with LNCV i + 1, the constructor creates boxes under the same name and
 * then hands the list to a FieldBinder, and show_values lets that binder write the current values
 * into them. The registry entry made at the end supplies both the page and its fill function; the
 * clear button sends a module command instead of editing values.
 */
#include "editors/modules/loco_address/loco_address_editor.h"

#include "editors/framework/editor_registry.h"
#include "editors/framework/module_command.h"
#include "editors/framework/page_layout.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const std::vector<fb::Field> &loco_address_fields()
{
    // Built once on first use and shared by later calls, so the returned reference stays valid for
    // the whole run.
    static const std::vector<fb::Field> fields = [] {
        std::vector<fb::Field> f;
        // Box 0 stands for LNCV 1 and box 79 for LNCV 80; the clear command's LNCV 82 gets no box.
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
    // Name and index range must match loco_address_fields(), which refers to the boxes by exactly
    // these.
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
    // A count of 82 gives all 80 boxes, a count of 42 only 40.
    binder_->fill_fields(lncv_values, std::min(lncv_count - 2, kLocoAddressBoxes));
}

void LocoAddressEditor::clear_module()
{
    static const ModuleCommandTexts texts{1521,
                                          1522,
                                          1523,
                                          1524,
                                          1525,
                                          1526,
                                          QStringLiteral(": form 76710 cmdLoeschen --> ComPort error: "),
                                          QStringLiteral(": form 76710 cmdLoeschen --> modul error: "),
                                          QStringLiteral(": form 76710 cmdLoeschen --> rejected: ")};
    run_module_command(this, kLocoClearLncv, 1, texts);
}

void fill_loco_address_editor()
{
    // With no active page, or one of another module, the cast gives null and nothing is filled.
    if (auto *w = qobject_cast<LocoAddressEditor *>(active_editor_page()))
        w->show_values();
}

void register_loco_address_editors()
{
    register_editor({QStringLiteral("frm76710"), QStringLiteral("76710"), [] { return new LocoAddressEditor; },
                     &fill_loco_address_editor});
}
