#include "platform/keyboard_kept.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QList>
#include <QWidget>
#include <memory>

namespace
{

// The widget's own focus handling (caret, selection) without the filters that
// carry its leaving and entering steps: the keyboard moving aside and back.
class FocusUnfiltered : public QObject
{
public:
    explicit FocusUnfiltered(QWidget *w) : w_(w) { w_->installEventFilter(this); }
    ~FocusUnfiltered() override
    {
        if (w_)
            w_->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != w_ || (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut))
            return false;
        static_cast<QObject *>(w_.data())->event(event);
        return true;
    }

private:
    QPointer<QWidget> w_;
};

// After the keyboard came back: the window changes that follow (its window
// activated once the other window has gone, by the platform and the window
// manager, maybe more than once) are no leaving and entering either, until the
// user acts again or moves the keyboard elsewhere.
class QuietReturn : public QObject
{
public:
    // The keyboard is in one place: a return ends the one before it.
    explicit QuietReturn(QWidget *w) : QObject(w), w_(w)
    {
        if (current())
            current()->end();
        current() = this;
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            end();
            return false;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            if (watched != w_)
                return false;
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason) {
                end();
                return false;
            }
            static_cast<QObject *>(w_)->event(event);
            return true;
        default:
            return false;
        }
    }

private:
    static QPointer<QuietReturn> &current()
    {
        static QPointer<QuietReturn> return_under_way;
        return return_under_way;
    }

    void end()
    {
        if (current() == this)
            current() = nullptr;
        qApp->removeEventFilter(this);
        deleteLater();
    }

    QWidget *w_;
};

// The windows whose keyboard waits with them, one entry a borrowing under way.
QList<QPointer<QWidget>> &waiting_windows()
{
    static auto *all = new QList<QPointer<QWidget>>;
    return *all;
}

bool keyboard_waits_with(const QWidget *window)
{
    for (const QPointer<QWidget> &w : waiting_windows())
        if (w == window)
            return true;
    return false;
}

// The keyboard waits with the window itself: its focus widget is the window, so
// that no activation meanwhile hands it to the first control in the tab order.
void park_with_window(QWidget *window)
{
    const FocusUnfiltered quiet(window);
    window->setFocus(Qt::ActiveWindowFocusReason);
}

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

} // namespace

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

void give_keyboard_back(const KeyboardPlace &place)
{
    QWidget *w = place.widget;
    if (!w || w->isWindow())
        return;
    QWidget *window = w->window();
    QWidget *now = window->focusWidget();
    // The program or the user put it somewhere else meanwhile.
    if (now && now != window && now != w)
        return;
    if (!w->isVisible() || !w->isEnabled()) {
        // Hidden or disabled meanwhile: the next control that can take it, as
        // when a widget holding the keyboard is disabled.
        for (QWidget *next = w->nextInFocusChain(); next && next != w; next = next->nextInFocusChain())
            if (next->window() == window && next->isVisible() && next->isEnabled() &&
                (next->focusPolicy() & Qt::TabFocus)) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
        return;
    }
    if (now == w)
        return; // put back there meanwhile, as whoever did it wanted it
    new QuietReturn(w);
    w->setFocus(Qt::ActiveWindowFocusReason);
    // Caret and selection stayed with the box, unless its text was rewritten.
    auto *box = qobject_cast<QLineEdit *>(w);
    if (box && box->text() != place.text)
        box->selectAll();
}

void keep_caret(const KeyboardPlace &place)
{
    if (auto *box = qobject_cast<QLineEdit *>(place.widget.data()); box && box->hasFocus())
        restore_caret(box, place);
}

KeyboardKept::KeyboardKept(QWidget *window)
{
    QWidget *holder = window ? window->focusWidget() : QApplication::focusWidget();
    if (!holder || holder->isWindow())
        return; // nothing held, or it waits with its window already
    place_ = KeyboardPlace::of(holder);
    window_ = holder->window();
    borrowed_ = true;
    waiting_windows().append(window_);
    {
        const FocusUnfiltered aside(holder);
        park_with_window(window_);
    }
}

KeyboardKept::~KeyboardKept()
{
    if (!borrowed_)
        return;
    waiting_windows().removeOne(window_);
    waiting_windows().removeAll(QPointer<QWidget>());
    give_keyboard_back(place_);
}

namespace
{

// Borrows the keyboard each time the window shows, gives it back when it hides.
class WhileOpen : public QObject
{
public:
    explicit WhileOpen(QWidget *window) : QObject(window), window_(window)
    {
        window->installEventFilter(this);
        if (window->isVisible())
            borrow();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Show)
            borrow();
        else if (watched == window_ && event->type() == QEvent::Hide)
            kept_.reset();
        return false;
    }

private:
    void borrow()
    {
        // Not from the window itself: a second show while it holds the keyboard.
        QWidget *focus = QApplication::focusWidget();
        if (!kept_ && !(focus && window_->isAncestorOf(focus)) && focus != window_)
            kept_ = std::make_unique<KeyboardKept>();
    }

    QWidget *window_;
    std::unique_ptr<KeyboardKept> kept_;
};

QList<std::pair<QPointer<QWidget>, std::shared_ptr<KeyboardKept>>> &kept_while_disabled()
{
    static auto *all = new QList<std::pair<QPointer<QWidget>, std::shared_ptr<KeyboardKept>>>;
    return *all;
}

} // namespace

void keep_keyboard_while_open(QWidget *window)
{
    if (!window || window->property("kvKeyboardKeptWhileOpen").toBool())
        return;
    window->setProperty("kvKeyboardKeptWhileOpen", true);
    new WhileOpen(window);
}

void set_enabled_keeping_keyboard(QWidget *widget, bool enabled)
{
    if (!widget)
        return;
    QWidget *window = widget->window();
    auto &kept = kept_while_disabled();
    if (!enabled) {
        if (!widget->isEnabled())
            return;
        QWidget *focus = window->focusWidget();
        if (focus && focus != window && (focus == widget || widget->isAncestorOf(focus)))
            kept.append({widget, std::make_shared<KeyboardKept>(window)});
        // Disabling a window that holds the keyboard itself would hand it to its
        // first control and take it away again, running that control's steps.
        if (widget == window && window->focusWidget() == window) {
            const FocusUnfiltered quiet(window);
            window->clearFocus();
        }
        widget->setEnabled(false);
        return;
    }
    if (widget->isEnabled())
        return;
    widget->setEnabled(true);
    if (widget->isEnabled() && keyboard_waits_with(window) && !window->focusWidget())
        park_with_window(window);
    for (int i = kept.size() - 1; i >= 0; --i)
        if (kept[i].first == widget || !kept[i].first) {
            const std::shared_ptr<KeyboardKept> done = kept[i].second;
            kept.removeAt(i);
        }
}
