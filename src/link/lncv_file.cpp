#include "link/lncv_file.h"

#include "editors/framework/editor_form.h"
#include "editors/framework/editor_framework.h"
#include "mainwindow/main_window.h"
#include "mainwindow/programming_state.h"
#include "platform/ui_dialogs.h"
#include "startup/app_paths.h"
#include "startup/log.h"
#include "startup/settings.h"
#include "texts/texts.h"

#include <QFileInfo>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSaveFile>
#include <algorithm>
#include <optional>

int32_t lncv_file_article_code = 0;
QString lncv_file_header;

namespace
{

constexpr int kLargestValue = 65535;

// "LCV Dateien (*.lcv)|*.lcv|" -> "LCV Dateien (*.lcv)": descriptions and
// patterns alternate between the bars.
QString dialog_filter(const QString &piped)
{
    const QStringList parts = piped.split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i];
        const QString pattern = QString(parts[i + 1]).replace(u';', u' ');
        filters << (description.contains(pattern) ? description : description + QStringLiteral(" (") + pattern + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

// A number as a message shows it: a whole line of digits would bury the message.
QString shown_number(const QByteArray &digits)
{
    constexpr int kShown = 20;
    return digits.size() <= kShown ? QString::fromLatin1(digits)
                                   : QString::fromLatin1(digits.left(kShown)) + QStringLiteral("...");
}

void append_entry(QByteArray &out, int lncv, int32_t value)
{
    char entry[40];
    const int n = std::snprintf(entry, sizeof entry, "%3d= %5d ", lncv, static_cast<int>(value));
    out.append(entry, n);
    out.append(lncv % 5 == 4 ? "\r\n" : "; ", 2);
}

QString active_child_tag()
{
    MainWindow *mw = main_window();
    QMdiSubWindow *sub = mw ? mw->mdi()->currentSubWindow() : nullptr;
    if (!sub)
        return QString();
    if (auto *form = qobject_cast<EditorForm *>(sub->widget()))
        return form->tag();
    return QString();
}

void refuse(const QString &log_text, const QString &message)
{
    write_log_line(log_text);
    ui::message_box(message, ui::OkOnly | ui::Critical, QStringLiteral("Korvista"));
}

} // namespace

bool lncv_file_value_valid(int32_t value)
{
    return (value >= 0 && value <= kLargestValue) || value == kNoValue;
}

QString file_safe_date_text(const QDate &date)
{
    QString text = QLocale().toString(date, QLocale::ShortFormat);
    text.replace(u'/', u'-');
    text.replace(u'\\', u'-');
    return text;
}

QByteArray lncv_file_bytes(const LncvTable &values, const QString &header, int article_code, const QString &date_text)
{
    const QString date =
        date_text.isEmpty() ? QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) : date_text;
    QByteArray out;
    out.reserve(28000);
    const QString version = get_text(8931) + QString::number(kVersionMajor) + u'.' + QString::number(kVersionMinor) +
                            u'.' + QString::number(kVersionRevision) + QStringLiteral(" am ") + date +
                            QStringLiteral(" //");
    out += version.toLatin1() + "\r\n";
    out += QStringLiteral("!: ").toLatin1() + header.toLatin1() + "\r\n";
    out += QByteArray::number(article_code) + ":\r\n";
    for (int i = 0; i <= kLncvMaxIndex; ++i)
        append_entry(out, i, values[i]);
    return out;
}

LncvFileContent parse_lncv_bytes(const QByteArray &bytes)
{
    LncvFileContent r;
    enum class State { Normal, Value, Header, Comment } state = State::Normal;
    QByteArray s, v;
    int n = 0;
    int skip = 0;
    bool negative = false;

    // A decimal number as a signed 32-bit value; none when it does not fit.
    const auto number = [](const QByteArray &digits) -> std::optional<int32_t> {
        int64_t x = 0;
        for (char d : digits) {
            x = x * 10 + (d - '0');
            if (x > INT32_MAX)
                return std::nullopt;
        }
        return static_cast<int32_t>(x);
    };
    const auto store = [&]() -> bool {
        const std::optional<int32_t> x = number(v);
        if (!x) {
            r.error = QStringLiteral("Der Wert von LNCV %1 ist zu groß: %2").arg(n).arg(shown_number(v));
            return false;
        }
        const int32_t value = negative ? -*x : *x;
        if (!lncv_file_value_valid(value)) {
            r.error = QStringLiteral("Der Wert von LNCV %1 ist ungültig: %2").arg(n).arg(value);
            return false;
        }
        r.values[n] = value;
        v.clear();
        negative = false;
        return true;
    };

    for (const char c : bytes) {
        const bool digit = c >= '0' && c <= '9';
        // Files whose lines end with a line feed alone read like CR LF files.
        const bool line_end = c == '\r' || c == '\n';
        switch (state) {
        case State::Normal:
            if (digit) {
                s += c;
            } else if (c == '=') {
                const std::optional<int32_t> x = number(s);
                if (!x || *x > kLncvMaxIndex) {
                    r.error = QStringLiteral("Die Datei enthält LNCV %1; die höchste LNCV ist %2.")
                                  .arg(shown_number(s))
                                  .arg(kLncvMaxIndex);
                    return r;
                }
                n = *x;
                s.clear();
                v.clear();
                negative = false;
                state = State::Value;
            } else if (c == ':') {
                const std::optional<int32_t> x = number(s);
                if (!x) {
                    r.error = QStringLiteral("Die Artikelnummer der Datei ist zu groß: %1").arg(shown_number(s));
                    return r;
                }
                r.article_code = *x;
                s.clear();
            } else if (c == '/') {
                state = State::Comment;
            } else if (line_end || c == ';') {
                s.clear();
            } else if (c == '!') {
                s.clear();
                skip = 2;
                state = State::Header;
            }
            break;
        case State::Value:
            if (digit) {
                v += c;
            } else if (c == '-' && v.isEmpty()) {
                negative = true;
            } else if (line_end || c == ';' || c == '/') {
                if (!store())
                    return r;
                if (c == ';')
                    s.clear();
                state = c == '/' ? State::Comment : State::Normal;
            }
            break;
        case State::Header:
            if (skip > 0) {
                --skip;
            } else if (c == '\n') {
                state = State::Normal;
            } else if (c == '\r') {
                r.header += QChar(u'\r');
                state = State::Normal;
            } else if (r.header.size() < kLncvHeaderLimit) {
                r.header += QChar(static_cast<uchar>(c));
            }
            break;
        case State::Comment:
            if (line_end)
                state = State::Normal;
            break;
        }
    }
    if (!v.isEmpty())
        store();
    return r;
}

bool parse_lncv_file(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.read(kLncvFileSizeLimit);
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = f.errorString();
        return false;
    }
    LncvFileContent content = parse_lncv_bytes(bytes);
    if (!content.error.isEmpty()) {
        if (error)
            *error = content.error;
        return false;
    }
    lncv_file_values = content.values;
    lncv_file_article_code = content.article_code;
    lncv_file_header = content.header;
    return true;
}

QString choose_lncv_save_file(const QString &proposal, int16_t &result)
{
    QString start = app_dir;
    if (!proposal.trimmed().isEmpty())
        start = QFileInfo(proposal).isAbsolute() ? proposal : app_dir + u'/' + proposal;
    const QString path = ui::save_file_name(get_text(8881), start, dialog_filter(get_text(8882)));
    if (path.isEmpty())
        result = kSaveCancelled;
    return path;
}

void mark_values_saved()
{
    const int bound = std::clamp(lncv_count, 0, kLncvMaxIndex);
    for (int i = 0; i <= bound; ++i)
        lncv_values_read[i] = lncv_values[i];
    if (MainWindow *mw = main_window())
        mw->set_status_panel(2, get_text(8883));
    values_modified = false;
}

bool write_lncv_file(const LncvTable &values, const QString &path, const QString &header)
{
    // A file the reader would refuse is not written.
    for (int i = 0; i <= kLncvMaxIndex; ++i) {
        if (!lncv_file_value_valid(values[i])) {
            ui::message_box(QStringLiteral("Der Wert von LNCV %1 ist ungültig: %2\r\nDie Datei wird nicht geschrieben.")
                                .arg(i)
                                .arg(values[i]),
                            ui::OkOnly | ui::Critical, QStringLiteral("Korvista"));
            return false;
        }
    }
    MainWindow *mw = main_window();
    if (mw)
        mw->setCursor(Qt::WaitCursor);
    QSaveFile f(path);
    bool ok = f.open(QIODevice::WriteOnly);
    if (ok) {
        const QByteArray bytes = lncv_file_bytes(values, header, current_article_code);
        ok = f.write(bytes) == bytes.size();
    }
    ok = ok && f.commit();
    const QString failure = ok ? QString() : f.errorString();
    if (!ok)
        f.cancelWriting();
    if (mw)
        mw->unsetCursor();
    if (!ok) {
        ui::message_box(path + QStringLiteral("\r\n") + failure, ui::OkOnly | ui::Exclamation,
                        QStringLiteral("Korvista"));
        return false;
    }
    mark_values_saved();
    // The caption is the path Save as proposes next: in upper case it would
    // name another file on a file system that tells cases apart.
    if (mw)
        if (QMdiSubWindow *sub = mw->mdi()->currentSubWindow())
            sub->setWindowTitle(path);
    return true;
}

void read_lncv_file(int &mode)
{
    const QString path = ui::open_file_name(get_text(8884), app_dir, dialog_filter(get_text(8885)));
    if (path.isEmpty()) {
        set_main_item_enabled(QStringLiteral("mnuDatei_10"), true);
        mode = 2;
        return;
    }
    if (!file_exists(path)) {
        refuse(QStringLiteral(": Die angegebene Datei existiert nicht: ") + path,
               QStringLiteral("Die angegebene Datei existiert nicht."));
        mode = 1;
        return;
    }
    const qint64 size = QFileInfo(path).size();
    if (size >= kLncvFileSizeLimit) {
        refuse(QStringLiteral(": Datei zu gross: ") + QString::number(size),
               QStringLiteral("Die Datei ist größer als erlaubt."));
        mode = 1;
        return;
    }
    QString error;
    if (!parse_lncv_file(path, &error)) {
        refuse(QStringLiteral(": Datei nicht lesbar: ") + path + QStringLiteral(" - ") + error,
               QStringLiteral("Die Datei kann nicht geladen werden:\r\n") + path + QStringLiteral("\r\n") + error);
        set_main_item_enabled(QStringLiteral("mnuDatei_10"), true);
        mode = 1;
        return;
    }
    if (lncv_file_article_code != current_article_code) {
        ui::message_box(get_text(8886), ui::OkOnly | ui::Information, QStringLiteral("Korvista"));
        set_main_item_enabled(QStringLiteral("mnuDatei_10"), true);
        mode = 1;
        return;
    }
    const int bound = std::clamp(lncv_count, 0, kLncvMaxIndex);
    int first = 0;
    if (mode != 0 && active_child_tag() == QLatin1String("61")) {
        first = 20;
        mode = 0;
    }
    for (int i = first; i <= bound; ++i)
        lncv_values[i] = lncv_file_values[i];
}
