/*
 * Looks back at the dialogs asked for and acts on windows as they appear. Opening a modal window
 * usually holds up its caller, so the action must be arranged beforehand; a timer then finds the
 * window from within the running event loop.
 */
#include "shown_dialogs.h"

QList<ui::Shown> shown_of_kind(ui::Shown::Kind kind)
{
    QList<ui::Shown> r;
    for (const ui::Shown &s : ui::shown())
        if (s.kind == kind)
            r << s;
    return r;
}

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

void when_modal_shown(const QString &window, std::function<void(QWidget *)> act)
{
    auto *timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, window, act] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && modal->objectName() == window) {
            // Stopped before act, which may run an event loop of its own in which the timer would
            // fire again.
            timer->deleteLater();
            timer->stop();
            act(modal);
        } else if (clock->elapsed() > 60000) {
            // After a minute the wait ends without a word, and act is not called.
            timer->deleteLater();
            timer->stop();
        }
    });
    timer->start(5);
}

void click_in_modal(const QString &window, const QString &button)
{
    when_modal_shown(window, [button](QWidget *modal) {
        if (auto *b = modal->findChild<QAbstractButton *>(button))
            b->click();
    });
}

QWidget *shown_window(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}
