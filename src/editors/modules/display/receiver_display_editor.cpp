/*
 * Builds the editor page for article 74340 and ties its boxes to LNCVs. The constructor lays out
 * the named controls and then gives a FieldBinder a field table that refers to them by the same
 * names. From then on values reach the page through show_values, which copies lncv_values into the
 * boxes and check boxes. fill_receiver_display_editor is the entry from outside and acts only when
 * this page is in front.
 */
#include "editors/framework/editor_registry.h"
#include "editors/framework/leading_number.h"
#include "editors/framework/page_layout.h"
#include "editors/modules/display/display_codec.h"
#include "editors/modules/display/display_editors.h"
#include "editors/modules/display/keypad_picture.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Takes the number at the start of the text as 64 bits, so the range check that follows sees the
// typed value before any narrowing to int.
std::int64_t typed_number(const QString &text)
{
    return leading_number64(text.toStdU16String());
}

// Describes one digits-only box of up to five characters. The index is -1 for the boxes that stand
// alone and 0 to 15 for the txtAdr series.
fb::Field plain_number_field(const QString &name, int index, int lncv)
{
    return {.control = name,
            .index = index,
            .lncv = lncv,
            .show = fb::Show::Address,
            .keys = fb::Keys::Digits,
            .focus = fb::Focus::EmptyIfZero,
            .max_length = 5,
            .entry =
                [](const QString &text, const LncvTable &) {
                    // An entry that stored_number turns down yields 0 together with keep. The
                    // out_of_reach test below asks the same function, so both agree on which
                    // entries count as storable.
                    const std::optional<int> v = display::stored_number(typed_number(text));
                    return fb::Entry{.value = v.value_or(0), .keep = !v};
                },
            .out_of_reach = [](const QString &text) { return !display::stored_number(typed_number(text)); }};
}

// The table is built at the first call and lives until the program ends, so the returned reference
// stays valid. Control indexes start at 0 but LNCVs at 1: txtAdr 15 belongs to LNCV 16.
const std::vector<fb::Field> &receiver_display_fields()
{
    static const std::vector<fb::Field> fields = [] {
        std::vector<fb::Field> f;
        for (int i = 0; i < 16; ++i)
            f.push_back(plain_number_field(QStringLiteral("txtAdr"), i, i + 1));
        f.push_back(plain_number_field(QStringLiteral("txtStart"), -1, 17));
        f.push_back(plain_number_field(QStringLiteral("txtDisplay"), -1, 19));
        f.push_back(plain_number_field(QStringLiteral("txtHell"), -1, 21));
        return f;
    }();
    return fields;
}

ReceiverDisplayEditor::ReceiverDisplayEditor(QWidget *parent)
    : EditorForm(QStringLiteral("frm74340"), QStringLiteral("74340"), parent)
{
    QWidget *body = fb::page_body(this);
    auto *root = new QHBoxLayout(body);
    root->setContentsMargins(0, 0, 0, 0);

    auto *receivers = fb::new_group(body, QStringLiteral("fraEmpfaenger"), 1256);
    auto *rl = new QGridLayout(receivers);
    rl->addWidget(fb::new_note(receivers, QStringLiteral("Label2"), -1, get_text(1258)), 0, 0, 1, 5);
    rl->addWidget(fb::new_label(receivers, QStringLiteral("Label10"), 0, get_text(1259)), 1, 0, 1, 2);
    rl->addWidget(fb::new_label(receivers, QStringLiteral("Label10"), 1, get_text(1260)), 1, 2, 1, 2);
    auto *boxes = new QGridLayout;
    // Same arrangement as KeypadPicture beside it, so a box and its key pair share a place. Box i
    // = 9 lands in row 1 with its label "10:" in grid column 2 and the edit in column 3.
    for (int i = 0; i < 16; ++i) {
        const int row = i % 8, col = i / 8;
        boxes->addWidget(fb::new_label(receivers, QStringLiteral("Label1"), i, QStringLiteral("%1:").arg(i + 1)), row,
                         2 * col, Qt::AlignRight);
        boxes->addWidget(fb::new_edit(receivers, QStringLiteral("txtAdr"), i), row, 2 * col + 1);
    }
    rl->addLayout(boxes, 2, 0, 1, 4);
    rl->addWidget(new KeypadPicture(receivers), 2, 4);
    rl->addWidget(fb::new_note(receivers, QStringLiteral("Label3"), -1, get_text(1257)), 3, 0, 1, 5);
    root->addWidget(receivers, 0, Qt::AlignTop);

    auto *right = new QVBoxLayout;
    right->addWidget(fb::new_value_group(body, QStringLiteral("fraStart"), 1254, QStringLiteral("txtStart"),
                                         fb::new_note(body, QStringLiteral("Label4"), -1, get_text(1255))));
    auto *mode = fb::new_group(body, QStringLiteral("fraModus"), 1249);
    auto *ml = new QGridLayout(mode);
    ml->addWidget(fb::new_note(mode, QStringLiteral("Label5"), -1, get_text(1252)), 0, 0, 1, 2);
    // The two captions are texts 1250 and 1251; the boxes take rows 1 and 2, which leaves row 3
    // for the line and row 4 for txtDisplay.
    for (int i = 0; i < 2; ++i) {
        auto *box = new QCheckBox(get_text(1250 + i), mode);
        box->setObjectName(fb::control_name(QStringLiteral("Check1"), i));
        ml->addWidget(box, 1 + i, 0, 1, 2);
    }
    auto *line = new QFrame(mode);
    line->setFrameShape(QFrame::HLine);
    ml->addWidget(line, 3, 0, 1, 2);
    ml->addWidget(fb::new_edit(mode, QStringLiteral("txtDisplay")), 4, 0);
    ml->addWidget(fb::new_note(mode, QStringLiteral("Label6"), -1, get_text(1253)), 4, 1);
    ml->setColumnStretch(1, 1);
    right->addWidget(mode);
    auto *bright = fb::new_group(body, QStringLiteral("fraHell"), 1261);
    auto *bl = new QHBoxLayout(bright);
    bl->addWidget(fb::new_label(bright, QStringLiteral("Label7"), -1, get_text(1262)));
    bl->addWidget(fb::new_edit(bright, QStringLiteral("txtHell")));
    bl->addWidget(fb::new_label(bright, QStringLiteral("Label8"), -1, get_text(1263)));
    bl->addStretch(1);
    right->addWidget(bright);
    right->addStretch(1);
    root->addLayout(right);

    // The names in the field table must match the object names given above, as they are the only
    // link between a control and its LNCV.
    binder_ = new fb::FieldBinder(this);
    binder_->add_fields(receiver_display_fields());
    // Both check boxes share LNCV 18; 3 is the largest number two on/off states can form.
    binder_->add_checks(
        {.control = QStringLiteral("Check1"), .count = 2, .lncv = 18, .max = 3, .clear_when_invalid = false});
}

void ReceiverDisplayEditor::show_values()
{
    binder_->fill_fields(lncv_values);
    binder_->fill_checks(lncv_values);
}

// The cast gives null when another page or none is in front, and then nothing happens.
void fill_receiver_display_editor()
{
    if (auto *w = qobject_cast<ReceiverDisplayEditor *>(active_editor_page()))
        w->show_values();
}
