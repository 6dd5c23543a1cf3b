// The program's windows on a real X server: the size each comes up at, as X
// reports it, and the keyboard in the version query after its own message.
#include "support/x_window_rows.h"

#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "link/lncv_protocol.h"
#include "mainwindow/main_window.h"
#include "platform/main_frame.h"
#include "platform/ui_dialogs.h"
#include "services/programming_state.h"
#include "services/working_state.h"
#include "support/lnsim.h"
#include "support/program_run.h"
#include "support/shown_dialogs.h"
#include "support/test_env.h"
#include "support/x_program.h"
#include "support/x_user.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QWindow>
#include <QtTest>

#include <xcb/xcb.h>

using namespace xuser;

namespace
{

// Whether the session has a window manager that activates and closes windows.
bool window_manager = true;

constexpr int kAddress = 3;      // the 8372 on the layout
constexpr int kWrongAddress = 9; // no module answers there
constexpr int kOpenings = 8;     // of each window, in a row

QString text_of(QSize s)
{
    return s.isValid() ? QStringLiteral("%1x%2").arg(s.width()).arg(s.height()) : QStringLiteral("-");
}

// What X reports of the program's windows: the size each top-level window has
// when it is mapped, and any other it is given later; and, for the module
// windows inside the main window, where X sees nothing, the size of their
// first painting.
class WindowWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    struct Showing {
        QString name;
        QSize made;   // as the program made the X window
        QSize mapped; // as X had it when it mapped it
        QSize least;  // the least its layout asks for, then
        QList<QSize> later;
    };
    struct Painted {
        QString name;
        QSize size;
        QSize area; // the window area it is maximised in
    };

    WindowWatch()
    {
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
    }
    ~WindowWatch() override
    {
        qApp->removeNativeEventFilter(this);
        qApp->removeEventFilter(this);
    }
    WindowWatch(const WindowWatch &) = delete;
    WindowWatch &operator=(const WindowWatch &) = delete;

    const QList<Showing> &showings() const { return showings_; }
    const QList<Painted> &first_paints() const { return paints_; }
    int mapped(const QString &name) const
    {
        return int(
            std::count_if(showings_.cbegin(), showings_.cend(), [&](const Showing &s) { return s.name == name; }));
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::PlatformSurface) {
            auto *window = qobject_cast<QWindow *>(o);
            QWidget *widget = window ? widget_of(window) : nullptr;
            if (!widget || (widget->windowType() != Qt::Window && widget->windowType() != Qt::Dialog))
                return false;
            if (static_cast<QPlatformSurfaceEvent *>(e)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated)
                windows_.insert(quint32(window->winId()), {widget, window->geometry().size()});
            else
                windows_.remove(quint32(window->winId()));
        } else if (e->type() == QEvent::Paint) {
            // A maximised window's page covers all of it, and its controls the page.
            QMdiSubWindow *sub = nullptr;
            for (QObject *w = o; w && !sub && w->isWidgetType() && !static_cast<QWidget *>(w)->isWindow();
                 w = w->parent())
                sub = qobject_cast<QMdiSubWindow *>(w);
            if (sub && sub->widget() && sub->parentWidget() && !painted_.contains(sub)) {
                painted_.insert(sub);
                connect(sub, &QObject::destroyed, this, [this, sub] { painted_.remove(sub); });
                paints_ << Painted{sub->widget()->objectName(), sub->size(), sub->parentWidget()->size()};
            }
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & 0x7f) {
        case XCB_CONFIGURE_NOTIFY: {
            const auto *c = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
            const auto it = windows_.find(c->window);
            if (c->event != c->window || it == windows_.end())
                break;
            const QSize size(c->width, c->height);
            if (it->showing < 0)
                it->size = size;
            else if (Showing &s = showings_[it->showing]; size != s.mapped && !s.later.contains(size))
                s.later << size;
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto *m = reinterpret_cast<const xcb_map_notify_event_t *>(event);
            const auto it = windows_.find(m->window);
            if (m->event != m->window || it == windows_.end())
                break;
            QWidget *w = it->widget;
            it->showing = int(showings_.size());
            showings_ << Showing{
                w ? name_of(w) : QStringLiteral("(gone)"), it->made, it->size, w ? w->minimumSizeHint() : QSize(), {}};
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    struct Window {
        QPointer<QWidget> widget;
        QSize made;
        QSize size{made}; // the last X reported
        int showing = -1; // its last mapping
    };

    static QWidget *widget_of(QWindow *window)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowHandle() == window)
                return w;
        return nullptr;
    }
    static QString name_of(QWidget *w)
    {
        return w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName();
    }

    QHash<quint32, Window> windows_;
    QList<Showing> showings_;
    QSet<const QObject *> painted_;
    QList<Painted> paints_;
};

using Seen = SeenOnRow;

// Every window shown was mapped at the size its layout asks for and stayed at
// it; every module window was first painted filling the window area.
void check_sizes(Seen &seen, const WindowWatch &watch)
{
    for (const WindowWatch::Showing &s : watch.showings()) {
        const QString detail = QStringLiteral("made %1, mapped %2, its layout's least %3, later %4")
                                   .arg(text_of(s.made), text_of(s.mapped), text_of(s.least))
                                   .arg(s.later.isEmpty() ? QStringLiteral("none") : text_of(s.later.constLast()));
        seen.check(s.name + QStringLiteral(" mapped at its layout's size"),
                   s.mapped.width() >= s.least.width() && s.mapped.height() >= s.least.height() && s.later.isEmpty(),
                   detail);
    }
    for (const WindowWatch::Painted &p : watch.first_paints())
        seen.check(p.name + QStringLiteral(" first painted maximised"), p.size == p.area,
                   QStringLiteral("%1 in an area of %2").arg(text_of(p.size), text_of(p.area)));
}

// The world of a row: a program folder of its own with the README's KVT.INI,
// an 8372 at 3, every request answered (but those to where no module is).
struct World {
    TestEnv env{TestEnv::Empty};
    LnSim sim;
    const AnsweredLink answered;

    bool start(int version)
    {
        if (!sim.start())
            return false;
        sim.add_module(8372, kAddress, {{16, version}});
        put_readme_ini(env, sim.port_name());
        return true;
    }
};

// Runs act on the next query shown while the returned guard lives: one that
// comes after a step gave up finds nothing of the step.
[[nodiscard]] auto when_query_shown(std::function<void(QWidget *)> act)
{
    auto live = std::make_shared<bool>(true);
    when_modal_shown(QStringLiteral("frmFleischmann"), [live, act = std::move(act)](QWidget *query) {
        if (*live)
            act(query);
    });
    return qScopeGuard([live] { *live = false; });
}

QWidget *query_button(QWidget *query, const char *name)
{
    return query->findChild<QAbstractButton *>(QLatin1String(name));
}

// The query's window up and mapped; false where it never came.
bool query_mapped(const WindowWatch &watch, int before, QWidget *query)
{
    return wait_for([&] {
        return watch.mapped(QStringLiteral("frmFleischmann")) > before && query->windowHandle() &&
               query->windowHandle()->isExposed();
    });
}

// The query left with a click on Abbrechen; it must close, however it came up.
void cancel_query(Seen &seen, QWidget *query)
{
    QPointer<QWidget> q(query);
    click(query_button(query, "cmdAbbrechen"));
    const bool closed = wait_for([&] { return !q || !q->isVisible(); }, 3000);
    seen.check(QStringLiteral("Abbrechen closes the query"), closed);
    if (!closed && q)
        static_cast<QDialog *>(q.data())->reject(); // the run must go on to report it
}

// The query up, mapped and holding the keyboard in its address box (on a bare
// server the user clicks into the box where it is not); false, the query
// cancelled, where it never came up.
bool query_takes_keys(Seen &seen, const WindowWatch &watch, int before, QWidget *query)
{
    if (!query_mapped(watch, before, query)) {
        seen.check(QStringLiteral("query mapped"), false);
        cancel_query(seen, query);
        return false;
    }
    auto *box = query->findChild<QLineEdit *>(QStringLiteral("txtadr"));
    if (!window_manager && !wait_for([&] { return query->isActiveWindow(); }, 500))
        click(box);
    seen.check(QStringLiteral("the query has the keyboard"),
               wait_for([&] { return query->isActiveWindow() && QApplication::focusWidget() == box; }, 5000));
    return true;
}

// Escape, or the module's address typed (over a wrong one) and Enter: the
// query closes.
void leave_query_by_keys(Seen &seen, QWidget *query, bool escape, bool over_wrong)
{
    QPointer<QWidget> q(query);
    if (escape) {
        press({QStringLiteral("Escape")});
    } else {
        if (over_wrong)
            press({QStringLiteral("BackSpace")});
        type(QString::number(kAddress));
        press({QStringLiteral("Return")});
    }
    if (!wait_for([&] { return !q || !q->isVisible(); }, 5000)) {
        seen.check(QStringLiteral("the keys closed the query"), false);
        cancel_query(seen, query);
    }
}

// 8372 double-clicked, the query left by the road; then, where it opened the
// module's page, the page closed with its close box.
void query_and_leave(Seen &seen, WindowWatch &watch, const QString &road, int opening)
{
    const int before = watch.mapped(QStringLiteral("frmFleischmann"));
    bool asked = false;
    const auto while_here = when_query_shown([&](QWidget *query) {
        asked = true;
        if (road == QLatin1String("Abbrechen")) {
            if (query_mapped(watch, before, query) && opening == 0)
                screenshot(QStringLiteral("version query"));
            cancel_query(seen, query);
            return;
        }
        if (!query_takes_keys(seen, watch, before, query))
            return;
        if (opening == 0)
            screenshot(QStringLiteral("version query"));
        leave_query_by_keys(seen, query, road == QLatin1String("Escape"), false);
    });
    double_click_in_list(QStringLiteral("8372"));
    if (QTest::currentTestFailed())
        return;
    seen.check(QStringLiteral("the query asked"), wait_for([&] { return asked; }));
    if (road == QLatin1String("page opened, close box")) {
        if (!page_open(QStringLiteral("frmBetriebsart"))) {
            seen.check(QStringLiteral("the module's page opened"), false);
            return;
        }
        close_box();
        seen.check(QStringLiteral("the page closed"), wait_for([] { return !article_open && !active_editor_page(); }));
    } else {
        seen.check(
            QStringLiteral("no article open"), wait_for([] { return !article_open; }),
            QStringLiteral("article box \"%1\", page %2, query %3")
                .arg(article_text(), active_editor_page() ? active_editor_page()->objectName() : QString(),
                     shown_window(QStringLiteral("frmFleischmann")) ? QStringLiteral("up") : QStringLiteral("gone")));
    }
}

} // namespace

void WindowRowsX11::initTestCase()
{
    QVERIFY2(x_error_.isEmpty(), qPrintable(x_error_));
    watch_arrivals();
}

void WindowRowsX11::firstShowingAtLayoutSize_data()
{
    QTest::addColumn<QString>("road");
    for (const char *road : {"Abbrechen", "Escape", "page opened, close box"})
        QTest::addRow("version query, %s", road) << QString::fromLatin1(road);
    QTest::newRow("module windows one after the other") << QStringLiteral("module windows");
}

void WindowRowsX11::firstShowingAtLayoutSize()
{
    QFETCH(QString, road);
    World world;
    QVERIFY2(world.start(150), qPrintable(world.sim.error_text()));
    Seen seen;
    WindowWatch watch;
    run_program([&] {
        QVERIFY2(main_window_up(window_manager), "the main window never became active");
        for (int opening = 0; opening < kOpenings && !QTest::currentTestFailed(); ++opening) {
            if (road != QLatin1String("module windows")) {
                query_and_leave(seen, watch, road, opening);
                continue;
            }
            const QString article = opening % 2 ? QStringLiteral("72140") : QStringLiteral("73220");
            double_click_in_list(article);
            seen.check(article + QStringLiteral(" opened"), page_open(QLatin1String("frm") + article));
            if (opening == 0)
                screenshot(QStringLiteral("module window"));
        }
    });
    if (road == QLatin1String("module windows"))
        seen.check(QStringLiteral("every module window painted"), watch.first_paints().size() == kOpenings,
                   QString::number(watch.first_paints().size()));
    else
        seen.check(QStringLiteral("every query mapped"), watch.mapped(QStringLiteral("frmFleischmann")) == kOpenings,
                   QString::number(watch.mapped(QStringLiteral("frmFleischmann"))));
    check_sizes(seen, watch);
    seen.report();
}

void WindowRowsX11::moduleErrorKeepsTheKeyboard_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("right address typed") << QStringLiteral("right address");
    QTest::newRow("Escape") << QStringLiteral("Escape");
}

void WindowRowsX11::moduleErrorKeepsTheKeyboard()
{
    QFETCH(QString, road);
    World world;
    QVERIFY2(world.start(205), qPrintable(world.sim.error_text()));
    // An address nobody answers costs a second, not twenty.
    link_timings.start_reply = 0.25;
    link_timings.tries = 4;
    Seen seen;
    WindowWatch watch;
    run_program([&] {
        QVERIFY2(main_window_up(window_manager), "the main window never became active");
        bool asked = false;
        const auto while_here = when_query_shown([&](QWidget *query) {
            asked = true;
            QPointer<QWidget> q(query);
            auto *box = query->findChild<QLineEdit *>(QStringLiteral("txtadr"));
            if (!query_takes_keys(seen, watch, 0, query))
                return;
            {
                RealMessages messages(window_manager, [](QMessageBox *box) {
                    if (wait_for([box] { return box->windowHandle() && box->windowHandle()->isExposed(); }))
                        wait_for([] { return false; }, 100); // its first painting
                    screenshot(QStringLiteral("message up"));
                });
                type(QString::number(kWrongAddress));
                press({QStringLiteral("Return")});
                seen.check(QStringLiteral("the message shown and answered"),
                           wait_for([&] { return messages.closed() == 1; }, 20000));
            }
            const QStringList shown = [] {
                QStringList out;
                for (const ui::Shown &s : ui::shown())
                    out << s.text.section(QStringLiteral("\r\n"), 0, 0);
                return out;
            }();
            seen.check(QStringLiteral("Modul Fehler"), shown == QStringList{get_text(7076) + QStringLiteral(" 2 !")},
                       shown.join(u'|'));
            seen.check(QStringLiteral("the query has the keyboard again"),
                       wait_for([&] { return q && q->isActiveWindow() && QApplication::focusWidget() == box; }, 5000),
                       QStringLiteral("active: %1, keyboard in: %2")
                           .arg(QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                                             : QStringLiteral("none"),
                                QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                            : QStringLiteral("none")));
            screenshot(QStringLiteral("message answered"));
            leave_query_by_keys(seen, query, road == QLatin1String("Escape"), true);
        });
        double_click_in_list(QStringLiteral("8372"));
        if (QTest::currentTestFailed())
            return;
        seen.check(QStringLiteral("the query asked"), wait_for([&] { return asked; }));
        if (road == QLatin1String("Escape")) {
            seen.check(QStringLiteral("no article open, none in the article box"),
                       wait_for([] { return !article_open && !active_editor_page() && article_text().isEmpty(); }));
        } else {
            seen.check(QStringLiteral("the second generation's page opened"), page_open(QStringLiteral("frm81510_0")));
            seen.check(QStringLiteral("the module at 3 queried"),
                       queried_module_address == kAddress && queried_sw_version == 205 && queried_module_gen2);
        }
    });
    check_sizes(seen, watch);
    seen.report();
}

int run_window_rows(int argc, char **argv, XSession::WindowManager wm)
{
    return run_x11_rows(argc, argv, wm,
                        {QStringLiteral("firstShowingAtLayoutSize"), QStringLiteral("moduleErrorKeepsTheKeyboard")},
                        [](const QString &x_error, bool has_window_manager) {
                            window_manager = has_window_manager;
                            return std::make_unique<WindowRowsX11>(x_error);
                        });
}
