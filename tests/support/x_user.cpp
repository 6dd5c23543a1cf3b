#include "x_user.h"

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>
#include <QtTest>

namespace xuser
{

namespace
{

// What reached this program of the user's keys and buttons.
class Arrivals : public QObject
{
public:
    int releases(int key) const { return releases_.value(key); }
    int button_releases() const { return buttons_; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
            ++releases_[static_cast<QKeyEvent *>(event)->key()];
        else if (event->type() == QEvent::MouseButtonRelease)
            ++buttons_;
        return false;
    }

private:
    QHash<int, int> releases_;
    int buttons_ = 0;
};

Arrivals *arrivals = nullptr;
OtherApplication *other = nullptr; // the one running

// The Qt key of an xdotool key name ("ctrl+a": A).
int qt_key(const QString &name)
{
    const QString k = name.section(u'+', -1);
    if (k == QLatin1String("Escape"))
        return Qt::Key_Escape;
    if (k == QLatin1String("comma"))
        return Qt::Key_Comma;
    if (k == QLatin1String("Tab"))
        return Qt::Key_Tab;
    return QKeySequence(k.toUpper())[0].key();
}

} // namespace

bool wait_for(const std::function<bool()> &done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QTest::qWait(5);
    }
    return true;
}

void watch_arrivals()
{
    if (arrivals)
        return;
    arrivals = new Arrivals;
    qApp->installEventFilter(arrivals);
}

void xdotool(const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("xdotool"), args);
    QVERIFY2(p.waitForStarted(10000), qPrintable(p.errorString()));
    QVERIFY2(wait_for([&] { return p.state() == QProcess::NotRunning; }, 20000),
             qPrintable(QStringLiteral("xdotool %1 hangs").arg(args.join(u' '))));
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
             qPrintable(QStringLiteral("xdotool %1: %2").arg(args.join(u' '), QString::fromLocal8Bit(p.readAll()))));
}

void press(const QStringList &keys, int pace_ms)
{
    QVERIFY(arrivals && !keys.isEmpty());
    const QString last = keys.last().section(u'+', -1);
    const int key = qt_key(last);
    const int ours = arrivals->releases(key);
    const int theirs = other ? other->releases(last) : 0;
    QStringList args{QStringLiteral("key")};
    if (pace_ms >= 0)
        args << QStringLiteral("--delay") << QString::number(pace_ms);
    xdotool(args + keys);
    if (QTest::currentTestFailed())
        return;
    // Only a pace: a release can go to a window closed by its press, which nobody
    // receives; what the keys did is checked by their effect.
    wait_for([&] { return arrivals->releases(key) > ours || (other && other->releases(last) > theirs); }, 2000);
    QCoreApplication::processEvents(); // what the key left for the loop's next turn
}

void type(const QString &text)
{
    QVERIFY(arrivals && !text.isEmpty());
    const int key = qt_key(text.right(1));
    const int ours = arrivals->releases(key);
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), text});
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(wait_for([&] { return arrivals->releases(key) > ours; }), qPrintable(text + " never arrived"));
    QCoreApplication::processEvents();
}

QStringList move_to(QPoint p)
{
    QStringList move{QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())};
    // --sync waits for a move: where the pointer stands there already, forever.
    if (QCursor::pos() != p)
        move.insert(1, QStringLiteral("--sync"));
    return move;
}

void click_at(QPoint p)
{
    QVERIFY(arrivals);
    const int before = arrivals->button_releases();
    xdotool(move_to(p) + QStringList{QStringLiteral("click"), QStringLiteral("1")});
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(wait_for([&] { return arrivals->button_releases() > before; }), "the click never arrived");
    QCoreApplication::processEvents(); // the selection a click leaves behind
}

namespace
{

// A widget just shown is placed by the layouts around it one level per turn of
// the event loop (a box shown by a tick first lands where the tick is); the
// screen the user clicks on shows it where they end. Those that wait are done
// first, innermost first, each telling the one around it of its new size.
void lay_out_around(QWidget *w)
{
    for (int level = 0; level < 16; ++level) {
        bool redone = false;
        for (QWidget *p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
            if (QLayout *layout = p->layout())
                redone = layout->activate() || redone;
        if (!redone)
            return;
    }
}

} // namespace

void click(QWidget *w, std::optional<QPoint> local)
{
    QVERIFY(w && w->isVisible());
    lay_out_around(w);
    click_at(w->mapToGlobal(local.value_or(w->rect().center())));
}

QString window_id(QWidget *window)
{
    return QStringLiteral("0x%1").arg(quint64(window->winId()), 0, 16);
}

QString screenshot(const QString &what)
{
    const QString dir = qEnvironmentVariable("KV_X11_SHOTS");
    QScreen *screen = QGuiApplication::primaryScreen();
    if (dir.isEmpty() || !screen || !QDir().mkpath(dir))
        return QString();
    QString name = QStringLiteral("%1_%2_%3")
                       .arg(QLatin1String(QTest::currentTestFunction()), QLatin1String(QTest::currentDataTag()), what);
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]+")), QStringLiteral("_"));
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    // The root window: every window on the screen, the other application's too.
    return screen->grabWindow(0).save(path) ? path : QString();
}

OtherApplication::OtherApplication()
{
    other = this;
}

OtherApplication::~OtherApplication()
{
    other = nullptr;
    process_.kill();
    wait_for([this] { return process_.state() == QProcess::NotRunning; }, 5000);
}

void OtherApplication::start()
{
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral("xev"), {QStringLiteral("-geometry"), QStringLiteral("320x240+920+40")});
    QVERIFY2(process_.waitForStarted(10000), qPrintable(process_.errorString()));
    QVERIFY2(wait_for([this] { return output().contains("Expose event"); }), "xev's window never showed");
    window_ = QRegularExpression(QStringLiteral("Outer window is (0x[0-9a-f]+)"))
                  .match(QString::fromLatin1(output()))
                  .captured(1);
    QVERIFY(!window_.isEmpty());
}

const QByteArray &OtherApplication::output()
{
    out_ += process_.readAll();
    return out_;
}

int OtherApplication::releases(const QString &name)
{
    // A key release names its key two lines down: "... (keysym 0x38, 8), same_screen YES,".
    const QStringList lines = QString::fromLatin1(output()).split(u'\n');
    int n = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (name == QLatin1String("button") && lines[i].startsWith(QLatin1String("ButtonRelease event")))
            ++n;
        else if (lines[i].startsWith(QLatin1String("KeyRelease event")) && i + 2 < lines.size() &&
                 lines[i + 2].contains(QStringLiteral(", %1),").arg(name)))
            ++n;
    }
    return n;
}

} // namespace xuser
