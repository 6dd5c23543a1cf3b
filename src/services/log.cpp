/*
 * Builds log lines stamped in the system locale's formats and appends them to the log, through the
 * file held open for the run or, while that is closed, by opening log_path for a single line. The
 * error handler builds on this: it logs the error, shows a message, then enables menus, closes the
 * current editor window, restores the cursor and calls the port hook. A type mismatch takes a
 * shorter way and ends the program after its message. Housekeeping functions shorten a log and
 * delete old files.
 */
#include "services/log.h"

#include "platform/main_frame.h"
#include "platform/ui_dialogs.h"
#include "services/app_paths.h"
#include "services/editor_state.h"
#include "services/system_services.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QStatusBar>

std::function<void()> close_port_hook;

namespace
{
QFile g_log;
std::function<QDateTime()> g_clock;

// Padding runs to the next multiple of 14: a line of 30 characters gets 12 blanks and reaches 42,
// while one of 28, already on a multiple, gets a full 14.
constexpr int kZoneWidth = 14;

QDateTime now()
{
    return g_clock ? g_clock() : QDateTime::currentDateTime();
}

bool is_number(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString number_text(const QVariant &v)
{
    // Floating-point values are written with up to 15 significant digits. The unsigned 64-bit case
    // below is separate because its upper half does not fit a signed number.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong)
        return QString::number(v.toULongLong());
    return QString::number(v.toLongLong());
}

QString plain_text(const QVariant &v)
{
    if (!v.isValid())
        return QString();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (is_number(v))
        return number_text(v);
    return v.toString();
}

const char *category_name(int category)
{
    switch (category) {
    case 1:
        return ": COMPORT-ERROR ";
    case 2:
        return ": MODUL-ERROR ";
    case 13:
        return ": INI-Datei ";
    case 99:
        return ": 2.te EXE-START ";
    case 100:
        return ": SYSTEM ";
    case 200:
        return ": GRAFIK ";
    case 500:
        return ": DELETE ";
    default:
        return nullptr;
    }
}

void append_line(const QString &line)
{
    const QByteArray bytes = line.toLatin1() + "\r\n";
    if (g_log.isOpen()) {
        g_log.write(bytes);
        // Flushed line by line, so that an entry has left the program's buffer even if the run
        // ends abruptly afterwards.
        g_log.flush();
        return;
    }
    // Outside the run's open log (early start-up, tools) the line still lands.
    if (log_path.isEmpty())
        return;
    QFile f(log_path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(bytes);
}

void let_events_run()
{
    QCoreApplication::processEvents();
}

void wait_ms(int ms)
{
    QElapsedTimer t;
    t.start();
    // processEvents can return before its time is up, so the elapsed time decides; events are
    // still handled during the wait.
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, ms - static_cast<int>(t.elapsed()));
}

void enable_named(QWidget *root, const char *name)
{
    // Searching for QObject finds menu actions as well as widgets, and setting "enabled" by name
    // works on both. Each object of that name below root is enabled, not just the first.
    const auto found = root->findChildren<QObject *>(QString::fromLatin1(name));
    for (QObject *o : found)
        o->setProperty("enabled", true);
}
} // namespace

void set_log_clock(std::function<QDateTime()> clock)
{
    g_clock = std::move(clock);
}

QString log_date_text(const QDate &d)
{
    QString f = QLocale::system().dateFormat(QLocale::ShortFormat);
    // A short year is widened, "dd.MM.yy" to "dd.MM.yyyy"; the test keeps a format that already
    // has four from being doubled to eight.
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return QLocale::system().toString(d, f);
}

QString log_time_text(const QTime &t)
{
    QString f = QLocale::system().timeFormat(QLocale::LongFormat);
    // Long time formats can end in a time zone mark; it goes together with the blanks before it,
    // so "HH:mm:ss t" becomes "HH:mm:ss".
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
    f.remove(zone);
    return QLocale::system().toString(t, f.trimmed());
}

QString log_flag_text(bool b)
{
    if (QLocale::system().language() == QLocale::German)
        return b ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

QString format_log_line(const QDateTime &when, int category, const QString &text, const QVariant &extra)
{
    QString line = log_date_text(when.date()) + u' ' + log_time_text(when.time());
    // No separator is added here, so the caller's text has to bring its own.
    if (category == 0)
        return line + text;
    const char *name = category_name(category);
    if (!name)
        return line + QStringLiteral(": Unerwarteter Fehler im Modul ") + plain_text(extra);
    line += QString::fromLatin1(name) + text;
    // The extra value starts the next print zone.
    line += QString(kZoneWidth - line.size() % kZoneWidth, u' ');
    if (is_number(extra)) {
        // A number without a minus gets a blank in the sign's place, and a blank follows each
        // number: 5 becomes " 5 ", -5 becomes "-5 ".
        const QString n = number_text(extra);
        line += (n.startsWith(u'-') ? n : u' ' + n) + u' ';
    } else {
        line += plain_text(extra);
    }
    return line;
}

void write_log(int category, const QString &text, const QVariant &extra)
{
    append_line(format_log_line(now(), category, text, extra));
}

void write_log_line(const QString &text)
{
    // The clock is read once for both parts, so midnight cannot fall between date and time.
    const QDateTime when = now();
    append_line(log_date_text(when.date()) + u' ' + log_time_text(when.time()) + text);
}

void write_log_text(const QString &text)
{
    append_line(text);
}

void create_log_file()
{
    QFile f(log_path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.close();
}

bool open_log_for_run()
{
    // QFile needs to be closed before it is given another name, which matters when the log is
    // opened a second time.
    if (g_log.isOpen())
        g_log.close();
    g_log.setFileName(log_path);
    return g_log.open(QIODevice::WriteOnly | QIODevice::Append);
}

void close_log()
{
    if (g_log.isOpen())
        g_log.close();
}

bool log_is_open()
{
    return g_log.isOpen();
}

void trim_log_file(const QString &path, int n)
{
    // Two of the n bytes are reserved for the closing CR LF: with n = 1000, a file of 5000 bytes
    // keeps its last 998 and ends up at exactly 1000.
    if (n - 2 < 0)
        return;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return;
    // The whole content has to be in memory before the second open, which empties the file.
    const QByteArray all = in.readAll();
    in.close();
    const qsizetype keep = std::min<qsizetype>(all.size(), n - 2);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    out.write(all.right(keep) + "\r\n");
}

int delete_old_files(const QString &folder, int days, const QString &extension)
{
    const QDate today = QDate::currentDate();
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return 0;
    int count = 0;
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &fi : files) {
        const QString name = fi.fileName();
        const int dot = name.lastIndexOf(u'.');
        // A name without a dot counts as its own extension. The comparison that follows is
        // case-sensitive.
        const QString ext = dot < 0 ? name : name.mid(dot + 1);
        if (ext != extension)
            continue;
        // Calendar dates count, not hours: with days = 7 a file changed 7 days ago stays and one
        // changed 8 days ago goes.
        if (fi.lastModified().date().daysTo(today) <= days)
            continue;
        // The first failure ends the run with 0, although files removed before it stay deleted.
        if (!QFile::remove(fi.absoluteFilePath()))
            return 0;
        ++count;
    }
    return count;
}

void erkenne_fehler(int number)
{
    erkenne_fehler(KvError(number, QString(), QString()));
}

void erkenne_fehler(const KvError &error)
{
    const int number = error.number;
    // Pending events are handled first, and the window is fetched only afterwards, since they may
    // change it.
    let_events_run();
    QWidget *mw = main_frame().window();
    if (mw)
        mw->setEnabled(true);

    if (number == kErrTypeMismatch) {
        // Logged before the message box, so the entry exists however long the box stays open.
        write_log(13, QStringLiteral(": Sub erkenne_fehler (Fehler: ") + QString::number(number), current_article_code);
        ui::message_box(get_text(8645) + QStringLiteral("\r\n") + get_text(8646), ui::Exclamation);
        end_program_now(1);
        return;
    }
    if (number == kErrCatalogue) {
        write_log(kErrCatalogue, QString(), current_article_code);
        // With the file gone, the next load_catalogue writes a fresh one.
        QFile::remove(catalogue_conf_path);
        ui::message_box(get_text(8647) + QStringLiteral("\r\n") + get_text(8648), ui::Exclamation);
    } else {
        const QString text = get_text(8641) + QString::number(number) + get_text(8642) + error.source +
                             QStringLiteral(".\r") + get_text(8643) + error.description + u'!';
        write_log(100, text, current_article_code);
        // The log entry keeps the bare CR; only the text for the message box gets CR LF.
        QString shown = text;
        shown.replace(QStringLiteral(".\r"), QStringLiteral(".\r\n"));
        ui::message_box(shown, ui::Critical, get_text(8644) + QString::number(number));
    }

    mw = main_frame().window(); // the message box lets events run
    if (mw) {
        for (int index : {0, 10, 15, 20, 25, 30})
            enable_named(mw, QStringLiteral("mnuMain_%1").arg(index).toLatin1().constData());
        // An empty tag means no editor page is active, so there is no window to close.
        if (!current_form_tag.isEmpty()) {
            wait_ms(10);
            QMdiArea *mdi = main_frame().mdi_area();
            QMdiSubWindow *child = mdi ? mdi->currentSubWindow() : nullptr;
            if (!child && mdi)
                child = mdi->activeSubWindow();
            if (child) {
                child->setEnabled(true);
                child->close();
            }
        }
        if (QStatusBar *sb = mw->findChild<QStatusBar *>(QStringLiteral("sbProgrammierung")))
            sb->show();
        set_status_panel(1, QString());
    }
    let_events_run();
    // Override cursors form a stack, so they are taken off until none is left. Without a GUI
    // application there is no such stack to ask.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    // Events have run again since the last fetch, so the pointer is renewed before use.
    mw = main_frame().window();
    if (mw) {
        mw->unsetCursor();
        enable_named(mw, "Label1");
        // The toolbar's module-address box; editors have boxes named Text1 too.
        if (QWidget *bar = mw->findChild<QWidget *>(QStringLiteral("frmMainBar")))
            enable_named(bar, "Text1");
    }
    if (close_port_hook)
        close_port_hook();
}
