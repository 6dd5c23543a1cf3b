#include "platform/keyboard_rule.h"

#include "platform/main_frame.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QShortcutEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace
{

int g_quiet = 0;
// Qt moves the keyboard on as Tab does when the widget holding it is hidden or
// disabled: the program's doing, not the user's. Set from that leaving to the entering.
bool g_moved_on = false;
// The widget that got the keyboard without a move last: the program may put it back.
QPointer<QWidget> g_quiet_holder;
// The box a click moved the keyboard out of, until the press reaches the widget clicked.
QPointer<QWidget> g_mouse_left;
// The box last left for a command, and the text it showed then.
QPointer<QWidget> g_let_go;
QString g_let_go_text;
// The box whose leaving step a command is running: it keeps the keyboard after.
QPointer<QWidget> g_letting_go;
// Widgets whose leaving step Qt is delivering: they are told when it is over.
QList<QPointer<QWidget>> g_leaving;
// Boxes whose leaving step is run here and not over: a message it shows turns
// the event loop, in which the window may come back.
QList<QPointer<QWidget>> g_stepping;
bool (*g_skipped)(const QWidget *) = nullptr;

// The step is over: the widget is told unless the step kept the keyboard there.
void leaving_done(QWidget *widget)
{
    if (!widget || widget->window()->focusWidget() == widget)
        return;
    QEvent left(left_event());
    QCoreApplication::sendEvent(widget, &left);
}

// The widget each window held the keyboard with when it last went without a
// move: a window's address may come again with a new window, whose widgets then
// match no entry.
QHash<const QWidget *, QPointer<QWidget>> &left_with()
{
    static auto *all = new QHash<const QWidget *, QPointer<QWidget>>;
    return *all;
}

void held_without_move(QWidget *widget)
{
    left_with().insert(widget->window(), widget);
}

// The widget where it can still take the keyboard in that window.
QWidget *still_in(QWidget *w, const QWidget *window)
{
    return w && w->window() == window && w->isVisible() && w->isEnabled() ? w : nullptr;
}

// The widget a window held the keyboard with when it went, where it can still take it back.
QWidget *left_holder(QWidget *window)
{
    return still_in(left_with().value(window), window);
}

// The keyboard back on a widget without its steps; an inactive window returns to it.
// Not where the window went with another widget that can still take it: the
// program put the keyboard on this one while the window was away (a box a
// message asked for), a move Qt tells only on the window's return, with the
// box's entering steps, whatever a refill gave back meanwhile.
void give_quietly(QWidget *w)
{
    const QuietFocus quiet;
    w->setFocus(Qt::OtherFocusReason);
    QWidget *window = w->window();
    if (window->isActiveWindow() || !left_holder(window))
        held_without_move(w);
}

// Keys that came before a modal window of the program could take them: until
// it is active, Qt still hands shortcuts to the window beneath. At a typist's
// pace they would have reached the modal window, where they do nothing of the
// window beneath.
bool blocked_by_modal(QObject *target)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    QWidget *w = nullptr;
    if (auto *action = qobject_cast<QAction *>(target)) {
        for (QObject *o : action->associatedObjects())
            if ((w = qobject_cast<QWidget *>(o)))
                break;
    } else {
        for (QObject *o = target; o && !w; o = o->parent())
            w = qobject_cast<QWidget *>(o);
    }
    // A popup of the modal window (a combo box's list) is the modal window's too.
    for (QWidget *p = w; p; p = p->parentWidget())
        if (p == modal)
            return false;
    return w != nullptr;
}

// The widget each menu bar took the keyboard from for its keyboard mode.
QHash<const QMenuBar *, QPointer<QWidget>> &before_menu_bar()
{
    static auto *all = new QHash<const QMenuBar *, QPointer<QWidget>>;
    return *all;
}

// The classic text box gets no character from a key held with Alt: a menu's
// access key is taken before the box sees the key, any other one types nothing.
bool typed_with_alt(const QObject *receiver, const QKeyEvent *key)
{
    const Qt::KeyboardModifiers m = key->modifiers();
    if (!(m & (Qt::AltModifier | Qt::MetaModifier)) || (m & Qt::ControlModifier))
        return false;
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    if (qobject_cast<const QLineEdit *>(receiver))
        return true;
    const auto *combo = qobject_cast<const QComboBox *>(receiver);
    return combo && combo->isEditable();
}

// A widget that takes the keyboard on a click but does nothing with it: the
// frame around controls, a page, a label. A click there is on nothing.
bool takes_nothing(const QWidget *w)
{
    if (!w || w->isWindow())
        return true;
    if (const auto *group = qobject_cast<const QGroupBox *>(w))
        return !group->isCheckable();
    if (qobject_cast<const QMdiSubWindow *>(w) || qobject_cast<const QMdiArea *>(w) ||
        qobject_cast<const QScrollArea *>(w) || qobject_cast<const QDockWidget *>(w) ||
        qobject_cast<const QStackedWidget *>(w) || qobject_cast<const QSplitter *>(w) ||
        qobject_cast<const QTabWidget *>(w) || qobject_cast<const QLabel *>(w) ||
        qobject_cast<const QMainWindow *>(w) || w->inherits("EditorForm"))
        return true;
    const QMetaObject *type = w->metaObject();
    return type == &QWidget::staticMetaObject || type == &QFrame::staticMetaObject;
}

// The leaving step of a box the user moved away from where Qt sends none (its
// window was inactive when the move came).
void run_leaving_step(QWidget *box, Qt::FocusReason reason)
{
    // Once per leave: asked again while it runs, it is still deciding, and what
    // it decides (the keyboard kept or let go) follows when it is over.
    if (g_stepping.contains(box))
        return;
    QFocusEvent out(QEvent::FocusOut, reason);
    QPointer<QWidget> left = box;
    g_stepping.append(left);
    QCoreApplication::sendEvent(box, &out);
    g_stepping.removeAll(left);
    g_stepping.removeAll(nullptr);
    g_leaving.removeAll(left);
    leaving_done(left);
    g_mouse_left = nullptr; // no click of the user's moved it
}

// The keyboard moved from holder to target as the user moves it: holder's
// leaving step runs once, by Qt where the keyboard is in holder, else here (Qt
// tells no widget of a move in a window that is not active). Returns where the
// keyboard is in that window then: holder where its step kept it.
QWidget *move_keyboard(QWidget *holder, QWidget *target, Qt::FocusReason reason)
{
    if (QApplication::focusWidget() == holder) {
        target->setFocus(reason);
    } else {
        {
            const QuietFocus quiet;
            target->setFocus(reason);
        }
        run_leaving_step(holder, reason);
    }
    return target->window()->focusWidget();
}

// A press Qt hands on to the parents of the widget under the mouse is one click.
bool first_delivery(const QMouseEvent *mouse)
{
    static quint64 last = 0;
    static bool any = false;
    if (any && mouse->timestamp() == last)
        return false;
    any = true;
    last = mouse->timestamp();
    return true;
}

// The user moves the keyboard into a control (a tab bar's tab, a button's access
// key) that Qt would act on without taking the keyboard: the move comes first.
// False where the box being left kept the keyboard: the control does nothing.
bool move_first(QWidget *control, Qt::FocusReason reason)
{
    QWidget *holder = QApplication::focusWidget();
    if (!holder || holder == control || holder->window() != control->window() || !control->isEnabled() ||
        !(control->focusPolicy() & Qt::TabFocus))
        return true;
    return move_keyboard(holder, control, reason) == control;
}

class KeyboardRule : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            if (!watched->isWidgetType())
                return false;
            const auto *focus = static_cast<QFocusEvent *>(event);
            auto *widget = static_cast<QWidget *>(watched);
            const bool tab = focus->reason() == Qt::TabFocusReason || focus->reason() == Qt::BacktabFocusReason;
            bool moved_on = false;
            if (tab && event->type() == QEvent::FocusOut) {
                moved_on = !widget->isVisible() || !widget->isEnabled();
            } else if (tab) {
                moved_on = g_moved_on;
            }
            g_moved_on = moved_on && event->type() == QEvent::FocusOut;
            if (focus->reason() == Qt::MenuBarFocusReason && event->type() == QEvent::FocusOut)
                if (auto *bar = qobject_cast<QMenuBar *>(QApplication::focusWidget()); bar && bar != widget)
                    before_menu_bar().insert(bar, widget);
            if (!g_quiet && focus->reason() == Qt::MouseFocusReason && event->type() == QEvent::FocusOut &&
                clicked_on_nothing(widget)) {
                return true;
            }
            if (!g_quiet && focus->reason() == Qt::ActiveWindowFocusReason && event->type() == QEvent::FocusIn &&
                menu_bar_left_behind(widget)) {
                return true;
            }
            if (g_quiet > 0 || moved_on) {
                // As if its window had been deactivated and activated again.
                QFocusEvent quiet(event->type(), Qt::ActiveWindowFocusReason);
                held_without_move(widget);
                if (event->type() == QEvent::FocusIn)
                    g_quiet_holder = widget;
                watched->event(&quiet);
                return true;
            }
            if (moves_keyboard(focus)) {
                if (event->type() == QEvent::FocusIn)
                    g_quiet_holder = nullptr;
                else if (focus->reason() == Qt::MouseFocusReason)
                    g_mouse_left = widget;
                // Qt tells of the move once the widget has had its leaving step.
                if (event->type() == QEvent::FocusOut && QApplication::focusWidget() != widget)
                    g_leaving.append(widget);
                g_let_go = nullptr;
                if (event->type() == QEvent::FocusOut && g_skipped && g_skipped(widget)) {
                    watched->event(event);
                    return true;
                }
                return false;
            }
            if (moved_while_away(widget, event->type(), focus)) {
                g_quiet_holder = nullptr;
                // A leaving step that kept the keyboard in its box: this widget never got it.
                return QApplication::focusWidget() != widget;
            }
            if (event->type() == QEvent::FocusIn)
                g_quiet_holder = widget;
            // The widget's own handling (caret, painting), not the steps of its
            // filters; the menu bar's keyboard mode as a window change, which
            // leaves a text box's selection as it is.
            if (focus->reason() == Qt::MenuBarFocusReason) {
                QFocusEvent as_window(event->type(), Qt::ActiveWindowFocusReason);
                watched->event(&as_window);
            } else {
                watched->event(event);
            }
            return true;
        }
        case QEvent::KeyPress:
            return typed_with_alt(watched, static_cast<QKeyEvent *>(event));
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
            // A wheel moves the keyboard too, and a click is over with its release.
            g_mouse_left = nullptr;
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!watched->isWidgetType() || !event->spontaneous() || !first_delivery(static_cast<QMouseEvent *>(event)))
                return false;
            return !pressed(static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event));
        case QEvent::Shortcut:
            if (blocked_by_modal(watched))
                return true;
            // An access key presses a button or picks a tab without moving the keyboard there.
            if (!(qobject_cast<QAbstractButton *>(watched) || qobject_cast<QTabBar *>(watched)) ||
                static_cast<QShortcutEvent *>(event)->isAmbiguous())
                return false;
            return !move_first(static_cast<QWidget *>(watched), Qt::ShortcutFocusReason);
        default:
            return false;
        }
    }

private:
    // A click moved the keyboard from the widget to one that does nothing with it:
    // no move. The widget keeps it, with caret and selection, and no step runs.
    static bool clicked_on_nothing(QWidget *widget)
    {
        QWidget *to = QApplication::focusWidget();
        if (!to || to == widget || to->window() != widget->window() || !takes_nothing(to))
            return false;
        QFocusEvent quiet(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        static_cast<QObject *>(widget)->event(&quiet);
        give_quietly(widget);
        return true;
    }

    // A window comes back to its menu bar, which another window took the keyboard
    // from in the bar's keyboard mode (a window of the program's own opening over
    // a menu asked for meanwhile). Qt ends that mode then, but leaves the keyboard
    // on the bar: it goes back to the widget that had it before the bar.
    static bool menu_bar_left_behind(QWidget *widget)
    {
        auto *bar = qobject_cast<QMenuBar *>(widget);
        if (!bar || bar->activeAction())
            return false;
        QWidget *before = still_in(before_menu_bar().value(bar), bar->window());
        if (!before)
            return false;
        give_quietly(before);
        return true;
    }

    // A mouse press, before the widget under it handles it. False: the widget gets
    // none of it (the box left kept the keyboard, so nothing the click would do happens).
    static bool pressed(QWidget *widget, const QMouseEvent *mouse)
    {
        // Qt moved the keyboard for this press just before: where the box left took it back.
        QWidget *left = g_mouse_left;
        g_mouse_left = nullptr;
        QWidget *window = widget->window();
        if (!window->isActiveWindow()) {
            // Without a window manager the click that brings the window back
            // reaches it before its activation: Qt has put the keyboard where
            // the click goes without telling the box that held it.
            QWidget *old = left_holder(window);
            QWidget *now = window->focusWidget();
            // A tab takes no keyboard on a click: the box holding it is left all the same.
            if (auto *bar = qobject_cast<QTabBar *>(widget); bar && clicks_tab(bar, mouse)) {
                QWidget *holder = old ? old : now;
                if (!holder || holder == bar || takes_nothing(holder))
                    return true;
                if (move_keyboard(holder, bar, Qt::MouseFocusReason) != bar)
                    return false;
                held_without_move(bar);
                return true;
            }
            if (old && now != old) {
                if (takes_nothing(now)) {
                    give_quietly(old);
                    return true;
                }
                run_leaving_step(old, Qt::MouseFocusReason);
                if (window->focusWidget() != now)
                    return false;
                // The window comes back to the widget clicked: its entering steps run then.
                left_with().remove(window);
            }
            return true;
        }
        // The click moved the keyboard out of a box whose leaving step kept it there:
        // the widget clicked does nothing.
        if (left && left != widget && !left->isAncestorOf(widget) && QApplication::focusWidget() == left)
            return false;
        if (auto *bar = qobject_cast<QTabBar *>(widget); bar && clicks_tab(bar, mouse))
            return move_first(bar, Qt::MouseFocusReason);
        return true;
    }

    static bool clicks_tab(const QTabBar *bar, const QMouseEvent *mouse)
    {
        const int tab = bar->tabAt(mouse->position().toPoint());
        return mouse->button() == Qt::LeftButton && tab >= 0 && bar->isTabEnabled(tab);
    }

    // The window comes back to a widget that did not hold the keyboard when it
    // went: the program put it there meanwhile (Qt delivers that move only now).
    static bool moved_while_away(QWidget *widget, QEvent::Type type, const QFocusEvent *focus)
    {
        if (type == QEvent::FocusOut) {
            held_without_move(widget);
            return false;
        }
        if (focus->reason() != Qt::ActiveWindowFocusReason)
            return false;
        QWidget *window = widget->window();
        const auto it = left_with().constFind(window);
        if (it != left_with().constEnd() && it.value() == widget)
            return false;
        // The widget it went with is left now, as it would have been then.
        QWidget *old = left_holder(window);
        left_with().remove(window);
        if (old && old != widget)
            run_leaving_step(old, Qt::OtherFocusReason);
        return true;
    }
};

void install_keyboard_rule()
{
    static QPointer<KeyboardRule> rule;
    if (rule || !QCoreApplication::instance())
        return;
    rule = new KeyboardRule(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(rule);
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        QObject::connect(app, &QApplication::focusChanged, rule, [](QWidget *old, QWidget *) {
            g_leaving.removeAll(nullptr);
            if (old && g_leaving.removeAll(old) > 0)
                leaving_done(old);
        });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(install_keyboard_rule)

QEvent::Type left_event()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool moves_keyboard(const QFocusEvent *event)
{
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        return true;
    }
}

void set_leaving_step_skipped(bool (*skipped)(const QWidget *widget))
{
    g_skipped = skipped;
}

QuietFocus::QuietFocus()
{
    ++g_quiet;
}

QuietFocus::~QuietFocus()
{
    --g_quiet;
}

KeyboardPlace KeyboardPlace::of(QWidget *widget)
{
    KeyboardPlace place;
    place.widget = widget;
    if (const auto *box = qobject_cast<const QLineEdit *>(widget)) {
        place.text = box->text();
        place.cursor = box->cursorPosition();
        if (box->hasSelectedText()) {
            place.selection_start = box->selectionStart();
            place.selection_length = box->selectionLength();
        }
    }
    return place;
}

namespace
{

void restore_caret(QLineEdit *box, const KeyboardPlace &place)
{
    if (box->text() != place.text) {
        box->selectAll();
    } else if (place.selection_start >= 0) {
        // The caret stays at the end where the user put it.
        if (place.cursor == place.selection_start)
            box->setSelection(place.selection_start + place.selection_length, -place.selection_length);
        else
            box->setSelection(place.selection_start, place.selection_length);
    } else {
        box->deselect();
        box->setCursorPosition(place.cursor);
    }
}

bool takes_keyboard(const QWidget *w)
{
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

// Commands under way that keep the keyboard: what they rewrite is compared with
// what the user left when the outermost one ends.
int g_commands = 0;

// The widget that held the keyboard in its window has it again, unless the
// program or the user put it elsewhere meanwhile.
void give_keyboard_back(const KeyboardPlace &place, bool wherever = false)
{
    QWidget *w = place.widget;
    if (!w || w->isWindow())
        return;
    QWidget *window = w->window();
    QWidget *now = window->focusWidget();
    // Where the program or the user put it meanwhile, it stays; not where it
    // went as a side effect (a widget disabled or hidden under it).
    if (now && now != window && now != w && now != g_quiet_holder && !wherever)
        return;
    if (now != w) {
        if (!w->isVisible() || !w->isEnabled()) {
            // Hidden or disabled meanwhile: the next control that can take it,
            // as when a widget holding the keyboard is disabled.
            for (QWidget *next = w->nextInFocusChain(); next && next != w; next = next->nextInFocusChain())
                if (next->window() == window && takes_keyboard(next)) {
                    next->setFocus(Qt::TabFocusReason);
                    break;
                }
            return;
        }
        // Without activating the window: where another application is active,
        // the keyboard waits here until the user comes back.
        give_quietly(w);
    }
    // Caret and selection stayed with the box, unless its text was rewritten.
    auto *box = qobject_cast<QLineEdit *>(w);
    if (box && box->text() != place.text && g_commands == 0)
        box->selectAll();
}

// What a view that is hidden remembers of its keyboard.
class ViewKeyboard : public QObject
{
public:
    ViewKeyboard(QWidget *view, const KeyboardPlace &place) : QObject(view), place(place)
    {
        setObjectName(QStringLiteral("kvViewKeyboard"));
    }
    KeyboardPlace place;
};

ViewKeyboard *view_keyboard(QWidget *view)
{
    return view->findChild<ViewKeyboard *>(QStringLiteral("kvViewKeyboard"), Qt::FindDirectChildrenOnly);
}

QList<std::pair<QPointer<QWidget>, KeyboardPlace>> &kept_while_disabled()
{
    static auto *all = new QList<std::pair<QPointer<QWidget>, KeyboardPlace>>;
    return *all;
}

QWidget *holder_in(QWidget *widget)
{
    QWidget *focus = widget->window()->focusWidget();
    return focus && focus != widget->window() && (focus == widget || widget->isAncestorOf(focus)) ? focus : nullptr;
}

} // namespace

void keep_caret(const KeyboardPlace &place)
{
    if (auto *box = qobject_cast<QLineEdit *>(place.widget.data()))
        restore_caret(box, place);
}

KeyboardKept::KeyboardKept(QWidget *window, Moves moves) : moves_(moves)
{
    QWidget *holder = window ? window->focusWidget() : QApplication::focusWidget();
    if (!holder && !window)
        if (QWidget *main = main_frame().window())
            holder = main->focusWidget();
    if (holder && !holder->isWindow())
        place_ = KeyboardPlace::of(holder);
    ++g_commands;
}

KeyboardKept::~KeyboardKept()
{
    --g_commands;
    give_keyboard_back(place_, moves_ == Redisplay);
}

bool box_lets_go(QWidget *box)
{
    if (!box || box->isWindow())
        return true;
    const KeyboardPlace place = KeyboardPlace::of(box);
    if (box == g_let_go && place.text == g_let_go_text)
        return true;
    // A move to the window itself: the box's leaving step runs as on any move.
    QWidget *window = box->window();
    QWidget *now = nullptr;
    {
        const QScopedValueRollback<QPointer<QWidget>> letting(g_letting_go, box);
        now = move_keyboard(box, window, Qt::OtherFocusReason);
    }
    if (now == box) {
        keep_caret(place);
        return false;
    }
    // A step that moved the keyboard on leaves it there.
    if (now && now != window && still_in(now, window))
        return true;
    give_quietly(box);
    keep_caret(place);
    g_let_go = box;
    g_let_go_text = KeyboardPlace::of(box).text;
    return true;
}

QWidget *box_let_go_for_command()
{
    return g_letting_go;
}

void keyboard_placed_while_inactive(QWidget *window)
{
    if (!window || window->isActiveWindow())
        return;
    if (QWidget *w = window->focusWidget())
        held_without_move(w);
}

void set_enabled_keeping_keyboard(QWidget *widget, bool enabled)
{
    if (!widget)
        return;
    auto &kept = kept_while_disabled();
    if (!enabled) {
        if (!widget->isEnabled())
            return;
        if (QWidget *holder = holder_in(widget))
            kept.append({widget, KeyboardPlace::of(holder)});
        // The windows it owns (a position table) are disabled with it and lose theirs too.
        for (QWidget *owned : QApplication::topLevelWidgets()) {
            QWidget *owner = owned->parentWidget();
            while (owner && owner != widget)
                owner = owner->parentWidget();
            if (owner && owned->isVisible())
                if (QWidget *holder = holder_in(owned))
                    kept.append({owned, KeyboardPlace::of(holder)});
        }
        const QuietFocus quiet;
        widget->setEnabled(false);
        return;
    }
    if (widget->isEnabled())
        return;
    {
        const QuietFocus quiet;
        widget->setEnabled(true);
    }
    // Where a part and its window were both disabled, the keyboard comes back
    // once the last of them takes input again.
    for (int i = 0; i < kept.size();) {
        QWidget *w = kept[i].first;
        if (w && !w->isEnabled()) {
            ++i;
            continue;
        }
        const KeyboardPlace place = kept.takeAt(i).second;
        if (w)
            give_keyboard_back(place);
    }
}

void hide_view_keeping_keyboard(QWidget *view)
{
    if (!view)
        return;
    delete view_keyboard(view);
    QWidget *holder = holder_in(view);
    if (!holder)
        return;
    new ViewKeyboard(view, KeyboardPlace::of(holder));
    // Else hiding it hands the keyboard to the next control in the window.
    const QuietFocus quiet;
    holder->clearFocus();
}

KeyboardPlace view_keyboard_place(QWidget *view)
{
    ViewKeyboard *memory = view ? view_keyboard(view) : nullptr;
    return memory ? memory->place : KeyboardPlace();
}

bool give_view_keyboard_back(QWidget *view)
{
    ViewKeyboard *memory = view ? view_keyboard(view) : nullptr;
    if (!memory)
        return false;
    const KeyboardPlace place = memory->place;
    delete memory;
    QWidget *w = place.widget;
    if (!w || !view->isAncestorOf(w) || !w->isVisible() || !w->isEnabled())
        return false;
    give_quietly(w);
    keep_caret(place);
    return true;
}
