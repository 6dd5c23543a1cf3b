#include "editors/framework/editor_registry.h"

#include "editors/framework/control_state.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/expert_table.h"
#include "editors/framework/field_binding.h"
#include "editors/framework/input_helpers.h"
#include "platform/keyboard_rule.h"
#include "platform/main_frame.h"
#include "platform/ui_dialogs.h"
#include "services/change_tracking.h"
#include "services/programming_state.h"
#include "services/working_state.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

void editor_form_activated(EditorForm *form);
void editor_form_deactivated(EditorForm *form);

namespace
{

QHash<QString, EditorRegistration> &registrations()
{
    // The expert table is the framework's own; the families register theirs.
    static QHash<QString, EditorRegistration> regs{
        {QString::fromLatin1(kExpertTableWindow),
         EditorRegistration{QString::fromLatin1(kExpertTableWindow), QString::fromLatin1(kExpertTableTag),
                            [] { return static_cast<EditorForm *>(new ExpertTable); }, &fill_expert_grid}}};
    return regs;
}

int g_view_switches = 0;

// The LNCVs as they were when a view holding the keyboard was hidden for another view.
QHash<const EditorForm *, LncvTable> &values_when_hidden()
{
    static auto *all = new QHash<const EditorForm *, LncvTable>;
    return *all;
}

// The entry the keyboard is in, as the user has it: each control as it looks,
// whether it is shown, what keeps it in view, and what the entry's own steps
// showed, hid, enabled or disabled (a panel's tick opens its frames, a kind
// option greys the other kind's labels) and have not given way yet.
struct KeyboardEntry {
    QList<ControlState> controls;
    // Each widget's own hidden and disabled flags, not what its parents make of them.
    struct OwnFlags {
        QPointer<QWidget> widget;
        bool hidden;
        bool disabled;
    };
    QList<OwnFlags> flags;
    QList<QPointer<QWidget>> in_view; // shown again where a fill hid it
    QList<QPointer<QWidget>> in_use;  // enabled again where a fill disabled it

    static KeyboardEntry of(const QWidget *form, QWidget *keyboard)
    {
        KeyboardEntry e;
        if (!keyboard || !form->isAncestorOf(keyboard))
            return e;
        for (QWidget *w : form->findChildren<QWidget *>()) {
            if (w != keyboard && !same_entry(w, keyboard))
                continue;
            e.controls.append(state_of(w));
            e.flags.append(own_flags(w));
            QList<QPointer<QWidget>> chain;
            bool shown = !w->isHidden();
            // A stack's pages (a tab) come to the front on their own.
            for (QWidget *a = w->parentWidget(); shown && a && a != form; a = a->parentWidget())
                if (!qobject_cast<QStackedWidget *>(a->parentWidget())) {
                    shown = !a->isHidden();
                    chain.append(a);
                }
            if (shown)
                e.in_view += chain;
            if (w->isEnabled())
                for (QWidget *a = w->parentWidget(); a && a != form; a = a->parentWidget())
                    e.in_use.append(a);
        }
        for (QWidget *w : laid_out_by_entry(keyboard))
            if (form->isAncestorOf(w))
                e.flags.append(own_flags(w));
        return e;
    }

    static OwnFlags own_flags(QWidget *w) { return {w, w->isHidden(), w->testAttribute(Qt::WA_ForceDisabled)}; }

    // Whether the entry holds a choice: an option or a check box.
    bool has_choice() const
    {
        return std::any_of(controls.cbegin(), controls.cend(),
                           [](const ControlState &c) { return c.checked.has_value(); });
    }

    // Laid out and usable again as it was over a fill; the controls' looks are the caller's.
    void lay_out_again() const
    {
        for (const OwnFlags &f : flags) {
            if (!f.widget)
                continue;
            if (f.widget->isHidden() != f.hidden)
                f.widget->setHidden(f.hidden);
            if (f.widget->testAttribute(Qt::WA_ForceDisabled) != f.disabled)
                f.widget->setEnabled(!f.disabled);
        }
        for (const QPointer<QWidget> &a : in_view)
            if (a && a->isHidden())
                a->show();
        for (const QPointer<QWidget> &a : in_use)
            if (a && a->testAttribute(Qt::WA_ForceDisabled))
                a->setEnabled(true);
    }
};

// The entry that held the keyboard when its view was hidden for another.
QHash<const EditorForm *, KeyboardEntry> &entries_when_hidden()
{
    static auto *all = new QHash<const EditorForm *, KeyboardEntry>;
    return *all;
}

// The text each box of a page got from the user's last change of it: a box
// still showing it holds what the user typed, not what the program set.
constexpr char kUserText[] = "kvUserText";

void remember_user_texts(const EditorForm *form)
{
    for (QLineEdit *box : form->findChildren<QLineEdit *>()) {
        if (box->property("kvUserTextKept").toBool())
            continue;
        box->setProperty("kvUserTextKept", true);
        QObject::connect(box, &QLineEdit::textEdited, box,
                         [box](const QString &text) { box->setProperty(kUserText, text); });
    }
}

bool typed_by_user(const QLineEdit *box, const QString &text)
{
    const QVariant typed = box->property(kUserText);
    return typed.isValid() && typed.toString() == text;
}

// The refill of a view shown again set the entry's controls from the LNCVs: where
// they did not change, the entry comes back whole as the user left it. Options
// are cleared before the one chosen is set.
void put_entry_back(const KeyboardEntry &entry, const LncvTable &before)
{
    entry.lay_out_again();
    for (bool chosen : {false, true})
        for (const ControlState &c : entry.controls) {
            if (!c.control || !fb::own_lncvs_unchanged(c.control, before, lncv_values))
                continue;
            c.control->setEnabled(c.enabled);
            auto *b = qobject_cast<QAbstractButton *>(c.control.data());
            if (b && c.checked && *c.checked == chosen)
                fb::set_checked(b, chosen);
            auto *box = qobject_cast<QLineEdit *>(c.control.data());
            if (!chosen && box && c.text && box->text() != *c.text) {
                if (typed_by_user(box, *c.text))
                    put_back_typed_text(box, *c.text);
                else
                    box->setText(*c.text);
            }
            auto *list = qobject_cast<QComboBox *>(c.control.data());
            if (!chosen && list && c.index && list->currentIndex() != *c.index) {
                const QSignalBlocker quiet(list);
                list->setCurrentIndex(*c.index);
            }
        }
}

// The tabs and stacked pages in front, as the user brought them there.
struct PageFronts {
    QList<std::pair<QPointer<QTabWidget>, int>> tabs;
    QList<std::pair<QPointer<QStackedWidget>, int>> stacks;

    static PageFronts of(const QWidget *form)
    {
        PageFronts f;
        for (QWidget *w : form->findChildren<QWidget *>()) {
            if (auto *strip = qobject_cast<QTabWidget *>(w))
                f.tabs.append({strip, strip->currentIndex()});
            else if (auto *stack = qobject_cast<QStackedWidget *>(w); stack && !qobject_cast<QTabWidget *>(w->parent()))
                f.stacks.append({stack, stack->currentIndex()});
        }
        return f;
    }

    void bring_back() const
    {
        for (const auto &[strip, index] : tabs)
            if (strip && strip->currentIndex() != index)
                strip->setCurrentIndex(index);
        for (const auto &[stack, index] : stacks)
            if (stack && stack->currentIndex() != index)
                stack->setCurrentIndex(index);
    }
};

// The one door into a page shown: it shows what showing it afresh shows for what
// the LNCVs hold, but for the tabs in front and the entry the keyboard is in,
// which stays whole as the user has it where its own LNCVs still hold what they
// held before (a value the module refused shows). No step runs on the way, and
// what was reported when the values were first shown is not said again.
// A page shown afresh keeps the keyboard: where the fill hides or disables the
// control holding it, the keyboard goes to the page's next control.
class KeyboardStaysOnPage
{
public:
    KeyboardStaysOnPage(EditorForm *page, QWidget *holder) : page_(page), holder_(holder) {}
    ~KeyboardStaysOnPage()
    {
        if (!page_ || !holder_ || page_ != active_editor_page())
            return;
        QWidget *now = page_->window()->focusWidget();
        if (now && page_->isAncestorOf(now))
            return;
        if (holder_->isVisible() && holder_->isEnabled() && holder_->focusPolicy() != Qt::NoFocus)
            return; // the command gives it back
        const QuietFocus quiet;
        for (QWidget *w = holder_->nextInFocusChain(); w && w != holder_; w = w->nextInFocusChain())
            if (page_->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
    }
    KeyboardStaysOnPage(const KeyboardStaysOnPage &) = delete;
    KeyboardStaysOnPage &operator=(const KeyboardStaysOnPage &) = delete;

private:
    QPointer<EditorForm> page_;
    QPointer<QWidget> holder_;
};

void refill_keeping_entry(QWidget *form, QWidget *holder, const LncvTable &before, const std::function<void()> &fill)
{
    const PageFronts fronts = PageFronts::of(form);
    const KeyboardEntry entry = KeyboardEntry::of(form, holder);
    const LncvTable values = lncv_values;
    const KeyboardPlace place = KeyboardPlace::of(holder);
    {
        const QuietFocus quiet;
        const ui::QuietMessages silent;
        // Given back once all is set back: a holder the fill disabled is enabled again first.
        const KeyboardKept kept(form->window(), KeyboardKept::Redisplay);
        // What an entry's choice lays out follows that choice, not a number its keys
        // stored on the way (an address emptied while typing is no track out of use):
        // such an entry is laid out from what its LNCVs held when the number began.
        if (entry.has_choice())
            if (const auto *box = qobject_cast<const QLineEdit *>(holder))
                for (const auto &[lncv, value] : held_before_typed_number(box))
                    lncv_values[lncv] = value;
        fill();
        if (!(lncv_values == values)) {
            lncv_values = values;
            update_modified_state();
        }
        fronts.bring_back();
        entry.lay_out_again();
        QList<ControlState> kept_controls;
        for (const ControlState &c : entry.controls)
            if (c.control && fb::own_lncvs_unchanged(c.control, before, lncv_values))
                kept_controls.append(c);
        set_back(kept_controls);
    }
    if (auto *box = qobject_cast<QLineEdit *>(holder); box && form->isAncestorOf(box))
        keep_caret(place);
}

// The keyboard left an entry of the page.
void refill_left_entry(QWidget *control)
{
    static bool refilling = false;
    EditorForm *form = active_editor_page();
    if (refilling || !form || qobject_cast<ExpertTable *>(form) || !form->isAncestorOf(control) || !form->isVisible())
        return;
    const QScopedValueRollback<bool> once(refilling, true);
    if (form->fill_lays_out()) {
        const QuietFocus quiet;
        const ui::QuietMessages silent;
        form->refill_entry(control);
        return;
    }
    refill_keeping_entry(form, form->window()->focusWidget(), lncv_values, &fill_current_editor);
}

QHash<QString, QPointer<EditorForm>> &instances()
{
    static QHash<QString, QPointer<EditorForm>> map;
    return map;
}

QPointer<EditorForm> g_active;

QMdiSubWindow *sub_window_of(const EditorForm *form)
{
    return form ? qobject_cast<QMdiSubWindow *>(form->parentWidget()) : nullptr;
}

bool is_shown(const EditorForm *form)
{
    if (!form || form->isHidden())
        return false;
    const QMdiSubWindow *sub = sub_window_of(form);
    return !sub || !sub->isHidden();
}

void watch_mdi_area(QMdiArea *mdi)
{
    if (mdi->property("kvEditorsWatched").toBool())
        return;
    mdi->setProperty("kvEditorsWatched", true);
    QObject::connect(mdi, &QMdiArea::subWindowActivated, mdi, [](QMdiSubWindow *sub) {
        if (!sub)
            return;
        if (auto *form = qobject_cast<EditorForm *>(sub->widget()))
            if (form->loaded())
                editor_form_activated(form);
    });
}

} // namespace

// Called when a window becomes the active editor page: the previous page is
// deactivated, the new one runs its activate step.
void editor_form_activated(EditorForm *form)
{
    if (!form || form == g_active)
        return;
    QPointer<EditorForm> previous = g_active;
    g_active = form;
    if (previous)
        previous->run_deactivate();
    if (form == g_active)
        form->run_activate();
}

void editor_form_deactivated(EditorForm *form)
{
    if (form && form == g_active) {
        g_active = nullptr;
        form->run_deactivate();
    }
}

void register_editor(const EditorRegistration &reg)
{
    set_entry_refill(&refill_left_entry);
    registrations().insert(reg.window, reg);
}

const EditorRegistration *editor_registration(const QString &window)
{
    auto &regs = registrations();
    auto it = regs.constFind(window);
    return it == regs.constEnd() ? nullptr : &it.value();
}

QStringList registered_editor_windows()
{
    QStringList names = registrations().keys();
    names.sort();
    return names;
}

QSize largest_editor_size()
{
    // The windows do not change during a run; only a registration does.
    static QSize largest;
    static qsizetype measured = -1;
    if (measured == registrations().size())
        return largest;
    measured = registrations().size();
    largest = QSize(0, 0);
    for (const EditorRegistration &reg : registrations()) {
        const std::unique_ptr<EditorForm> form(reg.create ? reg.create() : nullptr);
        if (!form)
            continue;
        // Controls never shown take no room in a layout: shown off the screen,
        // they do. A page in a scroll area would take any room: its content
        // says what it needs.
        form->setAttribute(Qt::WA_DontShowOnScreen);
        form->show();
        QSize natural = form->sizeHint();
        for (const QScrollArea *scroll : form->findChildren<QScrollArea *>())
            if (scroll->widget())
                natural = natural.expandedTo(scroll->widget()->sizeHint());
        form->hide();
        largest = largest.expandedTo(natural);
    }
    return largest;
}

bool editor_registered(const QString &window)
{
    return editor_registration(window) != nullptr;
}

EditorForm *loaded_editor_form(const QString &window)
{
    return instances().value(window).data();
}

QList<EditorForm *> loaded_editor_forms()
{
    QList<EditorForm *> out;
    for (const auto &p : std::as_const(instances()))
        if (p)
            out.append(p.data());
    return out;
}

EditorForm *editor_form(const QString &window)
{
    if (EditorForm *f = loaded_editor_form(window))
        return f;
    const EditorRegistration *reg = editor_registration(window);
    if (!reg || !reg->create)
        return nullptr;
    EditorForm *form = reg->create();
    if (!form)
        return nullptr;
    if (form->objectName().isEmpty())
        form->setObjectName(window);
    if (form->tag().isEmpty())
        form->set_tag(reg->tag);
    instances().insert(window, form);
    form->run_load();
    return form;
}

void forget_editor_forms()
{
    auto &map = instances();
    const auto copy = map;
    map.clear();
    for (const QPointer<EditorForm> &p : copy) {
        if (!p || is_shown(p))
            continue;
        if (p == g_active)
            g_active = nullptr;
        if (QMdiSubWindow *sub = sub_window_of(p))
            sub->deleteLater();
        else
            p->deleteLater();
    }
}

void show_editor_form(EditorForm *form)
{
    if (!form)
        return;
    // A view shown again after another one gets the keyboard where the user left
    // it: no box of it is entered or left on the way. Its refill shows what the
    // LNCVs hold; where the box's own LNCVs did not change meanwhile, it keeps
    // what the user typed there and has not left yet.
    const KeyboardPlace typed = view_keyboard_place(form);
    // Nor is a page shown for the first time: the focus the window system and
    // the area hand around while it comes up is no user's move, and leaves no entry.
    const QuietFocus coming_up;
    const bool values_kept = typed.widget && values_when_hidden().contains(form) &&
                             fb::own_lncvs_unchanged(typed.widget, values_when_hidden().value(form), lncv_values);
    // The box's LNCVs changed meanwhile (an expert cell): the number typed there
    // is replaced, and its leave has nothing of it to put back.
    if (auto *box = qobject_cast<QLineEdit *>(typed.widget.data()); box && !values_kept)
        forget_typed_number(box);
    const auto keyboard_back = qScopeGuard([form, typed, values_kept] {
        if (values_kept)
            put_entry_back(entries_when_hidden().value(form), values_when_hidden().value(form));
        entries_when_hidden().remove(form);
        auto *box = qobject_cast<QLineEdit *>(typed.widget.data());
        if (give_view_keyboard_back(form) && box && values_kept && box->text() != typed.text) {
            // The box's leaving and the commands that take the values out see the
            // user's text as typed again; its key steps stored it already.
            if (typed_by_user(box, typed.text))
                put_back_typed_text(box, typed.text);
            else
                box->setText(typed.text);
            keep_caret(typed);
        }
        values_when_hidden().remove(form);
    });
    remember_user_texts(form);
    form->run_load();
    QMdiArea *mdi = ensure_main_frame().mdi_area();
    if (!mdi) {
        // No main window to hold it (a test without one): a window of its own.
        form->show();
        editor_form_activated(form);
        return;
    }
    watch_mdi_area(mdi);
    QMdiSubWindow *sub = sub_window_of(form);
    if (!sub) {
        sub = mdi->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(form->windowTitle());
        QObject::connect(form, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
    }
    form->show();
    sub->showMaximized();
    mdi->setActiveSubWindow(sub);
    // Offscreen or under a modal dialog the area may not report the change.
    editor_form_activated(form);
}

void hide_editor_form(EditorForm *form)
{
    if (!form)
        return;
    // The view comes back with what was typed, but for a number nothing completes any more.
    if (g_view_switches > 0)
        show_held_for_refused_numbers();
    hide_view_keeping_keyboard(form);
    values_when_hidden().remove(form);
    entries_when_hidden().remove(form);
    if (g_view_switches > 0 && view_keyboard_place(form).widget) {
        values_when_hidden().insert(form, lncv_values);
        entries_when_hidden().insert(form, KeyboardEntry::of(form, view_keyboard_place(form).widget));
    }
    if (QMdiSubWindow *sub = sub_window_of(form))
        sub->hide();
    else
        form->hide();
    editor_form_deactivated(form);
}

bool close_editor_form(EditorForm *form)
{
    if (!form)
        return true;
    if (QMdiSubWindow *sub = sub_window_of(form))
        return sub->close();
    return form->close();
}

ViewSwitch::ViewSwitch()
{
    ++g_view_switches;
}

ViewSwitch::~ViewSwitch()
{
    --g_view_switches;
}

bool view_switch_under_way()
{
    return g_view_switches > 0;
}

EditorForm *active_editor_page()
{
    if (g_active && is_shown(g_active))
        return g_active;
    return nullptr;
}

QWidget *active_child_window()
{
    if (EditorForm *page = active_editor_page())
        return page;
    QMdiSubWindow *sub = active_sub_window();
    return sub ? sub->widget() : nullptr;
}

void set_active_child_enabled(bool enabled)
{
    QWidget *child = active_child_window();
    if (!child)
        return;
    set_enabled_keeping_keyboard(child, enabled);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(child->parentWidget()))
        set_enabled_keeping_keyboard(sub, enabled);
}

QWidget *find_control(const QString &name, int index)
{
    EditorForm *page = active_editor_page();
    return page ? page->control(name, index) : nullptr;
}

void fill_current_editor()
{
    EditorForm *page = active_editor_page();
    if (!page)
        return;
    if (qobject_cast<ExpertTable *>(page)) {
        fill_expert_grid();
        return;
    }
    // The family routine, which may do more than the page's own activation fill.
    const EditorRegistration *reg = editor_registration(page->objectName());
    page->run_refill(reg ? reg->fill : nullptr);
}

void refill_current_editor(const LncvTable *before)
{
    EditorForm *form = active_editor_page();
    QWidget *holder = form ? form->window()->focusWidget() : nullptr;
    if (!holder || !form->isAncestorOf(holder) || qobject_cast<ExpertTable *>(form)) {
        fill_current_editor();
        return;
    }
    if (!before) {
        const KeyboardStaysOnPage on_page(form, holder);
        fill_current_editor();
        return;
    }
    if (form->fill_lays_out()) {
        // Its fill lays the page out anew: only values that changed call for it.
        if (!(lncv_values == *before)) {
            const KeyboardKept kept(form->window(), KeyboardKept::Redisplay);
            fill_current_editor();
        }
        return;
    }
    refill_keeping_entry(form, holder, *before, &fill_current_editor);
}

void refill_page_window(QWidget *window, const std::function<void()> &fill, const LncvTable &before)
{
    QWidget *holder = window ? window->focusWidget() : nullptr;
    if (!holder || !window->isAncestorOf(holder)) {
        fill();
        return;
    }
    refill_keeping_entry(window, holder, before, fill);
}

void refill_editors_on_activation()
{
    for (EditorForm *form : loaded_editor_forms())
        form->refill_on_activation();
}
