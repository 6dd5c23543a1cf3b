#include "platform/menu_owner.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace
{

// The window a popup menu was opened from: a menu bar's menu or a submenu
// leads back to the window that holds the bar or the first menu.
QWidget *owner_of(QWidget *popup)
{
    QWidget *w = popup;
    while (w && w->windowType() == Qt::Popup)
        w = w->parentWidget();
    return w ? w->window() : nullptr;
}

bool belongs_to(const QWidget *owner, const QWidget *window)
{
    for (const QWidget *w = owner; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == window)
            return true;
    return false;
}

// The open menus of windows other than window, innermost first.
void close_menus_not_of(const QWidget *window)
{
    while (QWidget *popup = QApplication::activePopupWidget()) {
        if (!qobject_cast<QMenu *>(popup) || belongs_to(owner_of(popup), window))
            return;
        popup->close();
        if (QApplication::activePopupWidget() == popup)
            return; // it refused
    }
}

// The window of the program's own that holds the keyboard, as the window
// system says; nullptr for none and for a popup.
QWidget *keyboard_window()
{
    QWindow *focus = QGuiApplication::focusWindow();
    if (!focus)
        return nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowHandle() == focus)
            return w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip ? nullptr : w;
    return nullptr;
}

// Qt lets no window become active while a menu is open, so the window that
// took the keyboard meanwhile is known only from the window system; once the
// menus are closed it becomes the active one, as it would have without them.
void keyboard_went_to_window()
{
    QWidget *window = keyboard_window();
    if (!window || !QApplication::activePopupWidget())
        return;
    close_menus_not_of(window);
    if (!QApplication::activePopupWidget() && QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
}

// A modal window shown: the menus of the windows it blocks go, whether or not
// the window system gives it the keyboard.
class MenuOwner : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *widget = qobject_cast<QWidget *>(watched); widget && widget->isWindow() && widget->isModal())
                close_menus_not_of(widget);
        return false;
    }
};

} // namespace

void close_menus_of_other_windows()
{
    static QPointer<MenuOwner> filter;
    if (filter || !qApp)
        return;
    filter = new MenuOwner(qApp);
    qApp->installEventFilter(filter);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, filter, [] { keyboard_went_to_window(); });
}
