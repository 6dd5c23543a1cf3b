/*
 * Builds the frame that the aid windows share, swaps one panel window for another, and supplies
 * the small field helpers the aids use. Activating an aid runs fill, which empties the page and
 * calls load_switch_panel_form; that function finds the active child window and calls its load, so
 * a page has to be the active one to be filled. hideEvent keeps a copy of the LNCVs, which the
 * next fill compares with the current ones. The guards are global flags, one for each aid, raised
 * while code rather than the user changes a field.
 */
#include "editors/modules/switchpanel/switchpanel_frame.h"

#include "editors/framework/editor_registry.h"
#include "editors/framework/field_binding.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/page_layout.h"
#include "platform/ui_dialogs.h"
#include "services/editor_state.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

bool aid1_update_guard = false;
bool aid2_update_guard = false;
bool aid3_update_guard = false;
bool aid4_update_guard = false;

namespace sp
{

namespace
{

// The box is the parent, so Qt deletes the filter together with it. The guard is held by reference
// and must outlive the box, as the global flags above do.
class AddressFocus : public QObject
{
public:
    AddressFocus(QLineEdit *box, bool &guard) : QObject(box), box_(box), guard_(guard) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // The guard goes up before the text changes, because clear and setText emit the box's
            // change signals and a writer connected to them would take the placeholder swap for an
            // entry.
            GuardOn on(guard_);
            if (box_->text() == QLatin1String("-"))
                box_->clear();
        } else if (event->type() == QEvent::FocusOut) {
            GuardOn on(guard_);
            if (box_->text().isEmpty())
                box_->setText(QStringLiteral("-"));
        }
        // Passing the event on lets the box do its own focus handling, such as showing the cursor.
        return false;
    }

private:
    QLineEdit *box_;
    bool &guard_;
};

} // namespace

int field_number(const QString &text)
{
    return fb::leading_number(text);
}

bool blank_or_dash(const QString &text)
{
    return text.isEmpty() || text == QLatin1String("-");
}

void install_digit_box(QLineEdit *box)
{
    fb::FieldBinder::install_key_filter(box, fb::Keys::Digits);
}

void install_address_box(QLineEdit *box, bool &guard)
{
    install_digit_box(box);
    box->installEventFilter(new AddressFocus(box, guard));
}

void show_aid_message(const std::string &text, int title)
{
    ui::message_box(QString::fromStdString(text), ui::OkOnly, get_text(title));
}

void show_aid_message(const AidMessage &m)
{
    ui::message_box(get_text(m.text), ui::OkOnly, get_text(m.title));
}

void fill_key_list(QComboBox *list)
{
    list->clear();
    list->addItem(QStringLiteral(" "));
    for (int n = 1; n <= 10; ++n)
        list->addItem(QString::number(n));
}

void clear_button_group(QButtonGroup *group)
{
    // Exclusive mode has to come back afterwards, or later clicks could leave several buttons
    // checked. Unchecking a checked button emits toggled, so handlers on that signal run during
    // this loop.
    group->setExclusive(false);
    for (QAbstractButton *b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

void apply_captions(EditorForm *form, const std::vector<Caption> &captions)
{
    for (const Caption &c : captions) {
        const QString text = get_text(c.text);
        fb::set_caption(form->control(QString::fromStdString(c.control), c.index), text);
    }
}

void show_panel_window(const QString &name)
{
    EditorForm *page = editor_form(name);
    // An unknown name leaves the present window shown, since nothing has been hidden yet.
    if (!page)
        return;
    hide_editor_form(qobject_cast<EditorForm *>(current_editor_form.data()));
    // The new page becomes the current one before it is shown, so code that runs during showing
    // already finds it there.
    current_editor_form = page;
    show_editor_form(page);
}

void stored()
{
    fb::refresh_modified_state();
}

} // namespace sp

// A derived page adds its fields to content_ after this constructor has run. They still land above
// the back button, because content_ has its own place in the frame's layout ahead of the button
// row.
SwitchPanelAid::SwitchPanelAid(const QString &window, const QString &tag) : EditorForm(window, tag)
{
    setWindowTitle(QStringLiteral("74300"));
    QWidget *body = fb::page_body(this);
    auto *root = new QVBoxLayout(body);
    root->setContentsMargins(0, 0, 0, 0);
    frame_ = fb::new_group(body, QStringLiteral("Frame1"), 0);
    auto *inner = new QVBoxLayout(frame_);
    content_ = new QVBoxLayout;
    inner->addLayout(content_);
    auto *back = new QPushButton(frame_);
    back->setObjectName(QStringLiteral("cmdZurueck"));
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(back);
    inner->addLayout(row);
    root->addWidget(frame_);
    root->addStretch(1);
    connect(back, &QPushButton::clicked, this, [] { sp::show_panel_window(QStringLiteral("frm74300")); });
}

QTabWidget *SwitchPanelAid::add_tab_strip()
{
    auto *strip = new QTabWidget(frame_);
    strip->setObjectName(QStringLiteral("SSTab1"));
    content_->addWidget(strip);
    return strip;
}

// Activated, the page is cleared and loaded, as showing it afresh shows it. Only
// a page that lays its functions out anew stays as the user left it over the
// expert view and back: its reload would move what the user works on to
// another tab.
void SwitchPanelAid::fill()
{
    // All four conditions must hold to keep the page as it is. For example, an LNCV changed in the
    // expert view makes the tables differ, and the page is loaded again. hidden_ only tells that a
    // snapshot has been taken; it stays true after the first hiding.
    if (hidden_ && values_when_hidden_ == lncv_values && fill_lays_out() && view_switch_under_way())
        return;
    // The reset comes first, as it would otherwise wipe what the loader has just filled in.
    reset_fields();
    load_switch_panel_form();
}

void SwitchPanelAid::hideEvent(QHideEvent *event)
{
    values_when_hidden_ = lncv_values;
    hidden_ = true;
    EditorForm::hideEvent(event);
}

void load_switch_panel_form()
{
    // The cast gives null for a window of another kind and when no child window is active, so
    // commands can call this whatever is shown.
    auto *aid = qobject_cast<SwitchPanelAid *>(active_child_window());
    if (!aid)
        return;
    static const QStringList tags{QStringLiteral("743001"), QStringLiteral("743002"), QStringLiteral("743003"),
                                  QStringLiteral("743004")};
    if (tags.contains(aid->tag()))
        aid->load();
}
