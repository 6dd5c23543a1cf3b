/*
 * Runs the user's side of loading and saving .lcv files. A load passes from the open dialog
 * through checks of existence, size, content and article code, and only then copies
 * lncv_file_values into lncv_values; a check that fails ends it with a message and the outcome in
 * mode. A save checks the values, writes the file and, once that has succeeded, resets the change
 * detection and names the path in the caption. Both directions work on the shared tables and
 * lncv_count, so the article and the count must be set before either runs.
 */
#include "link/lncv_file.h"

// The dialogs and main-window glue of the .lcv files; the format is in lncv_file.cpp.
#include "platform/main_frame.h"
#include "platform/ui_dialogs.h"
#include "services/app_paths.h"
#include "services/log.h"
#include "services/programming_state.h"
#include "services/settings.h"
#include "texts/own_texts.h"
#include "texts/texts.h"

#include <QFileInfo>
#include <QMdiSubWindow>
#include <QSaveFile>
#include <algorithm>

namespace
{

// "LCV Dateien (*.lcv)|*.lcv|" -> "LCV Dateien (*.lcv)": descriptions and
// patterns alternate between the bars.
QString dialog_filter(const QString &piped)
{
    // The closing bar leaves an empty last part: the example splits into three, and i + 1 < size
    // takes the first pair and drops the rest.
    const QStringList parts = piped.split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i];
        // Qt separates patterns by blanks, not semicolons: "*.a;*.b" becomes "*.a *.b".
        const QString pattern = QString(parts[i + 1]).replace(u';', u' ');
        filters << (description.contains(pattern) ? description : description + QStringLiteral(" (") + pattern + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

// The tag of the active editor window ("" for any other window).
QString active_child_tag()
{
    // Without an active window, or with one that holds no widget, the tag is empty, so the import
    // test in read_lncv_file fails.
    QMdiSubWindow *sub = active_sub_window();
    QWidget *child = sub ? sub->widget() : nullptr;
    return child ? child->property("tag").toString() : QString();
}

void refuse(const QString &log_text, const QString &message)
{
    write_log_line(log_text);
    ui::message_box(message, ui::OkOnly | ui::Critical, QStringLiteral("Korvista"));
}

} // namespace

QString choose_lncv_save_file(const QString &proposal, int16_t &result)
{
    QString start = app_dir;
    // An absolute proposal is used as it stands, a bare name is placed in app_dir, and a blank one
    // opens the folder without a name.
    if (!proposal.trimmed().isEmpty())
        start = QFileInfo(proposal).isAbsolute() ? proposal : app_dir + u'/' + proposal;
    const QString path = ui::save_file_name(get_text(8881), start, dialog_filter(get_text(8882)));
    if (path.isEmpty())
        result = kSaveCancelled;
    return path;
}

void mark_values_saved()
{
    // lncv_count is itself the last index copied. The clamp keeps it inside the table, and a
    // negative count still covers LNCV 0.
    const int bound = std::clamp(lncv_count, 0, kLncvMaxIndex);
    for (int i = 0; i <= bound; ++i)
        lncv_values_read[i] = lncv_values[i];
    set_status_panel(2, get_text(8883));
    values_modified = false;
}

bool write_lncv_file(const LncvTable &values, const QString &path, const QString &header)
{
    // A file the reader would refuse is not written.
    for (int i = 0; i <= kLncvMaxIndex; ++i) {
        if (!lncv_file_value_valid(values[i])) {
            ui::message_box(own_text(OwnText::LcvValueInvalid).arg(QString::number(i), QString::number(values[i])) +
                                QStringLiteral("\r\n") + own_text(OwnText::LcvNotWritten),
                            ui::OkOnly | ui::Critical, QStringLiteral("Korvista"));
            return false;
        }
    }
    show_main_wait_pointer();
    // QSaveFile writes to a temporary file that replaces path on commit, so a failed save leaves
    // an existing file as it was.
    QSaveFile f(path);
    bool ok = f.open(QIODevice::WriteOnly);
    if (ok) {
        const QByteArray bytes = lncv_file_bytes(values, header, current_article_code);
        // A short write counts as a failure too, and commit is then skipped.
        ok = f.write(bytes) == bytes.size();
    }
    ok = ok && f.commit();
    // Taken before cancelWriting, which sets an error text of its own.
    const QString failure = ok ? QString() : f.errorString();
    if (!ok)
        f.cancelWriting();
    reset_main_pointer();
    if (!ok) {
        ui::message_box(path + QStringLiteral("\r\n") + failure, ui::OkOnly | ui::Exclamation,
                        QStringLiteral("Korvista"));
        return false;
    }
    // Reached only after the commit, so after a failed save the values still count as modified.
    mark_values_saved();
    show_file_in_caption(path);
    return true;
}

void show_file_in_caption(const QString &path)
{
    // The caption is the path Save as proposes next: in upper case it would
    // name another file on a file system that tells cases apart.
    if (QMdiSubWindow *sub = active_sub_window())
        sub->setWindowTitle(path);
}

void read_lncv_file(int &mode, QString *chosen)
{
    const QString path = ui::open_file_name(get_text(8884), app_dir, dialog_filter(get_text(8885)));
    if (chosen)
        *chosen = path;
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
    // Tested before parsing, so an oversized file is not read in.
    if (size >= kLncvFileSizeLimit) {
        refuse(QStringLiteral(": Datei zu gross: ") + QString::number(size),
               QStringLiteral("Die Datei ist größer als erlaubt."));
        mode = 1;
        return;
    }
    LncvFileError error;
    if (!parse_lncv_file(path, &error)) {
        // The log entry has to stay on one line, so the line break inside the reason becomes a
        // blank.
        refuse(QStringLiteral(": Datei nicht lesbar: ") + path + QStringLiteral(" - ") +
                   error.text(1).replace(QStringLiteral("\r\n"), QStringLiteral(" ")),
               own_text(OwnText::FileNotLoaded) + QStringLiteral("\r\n") + path + QStringLiteral("\r\n") +
                   error.text());
        set_main_item_enabled(QStringLiteral("mnuDatei_10"), true);
        mode = 1;
        return;
    }
    // parse_lncv_file has just set this code. A file without an article line gives 0 and is
    // refused unless the current code is 0 too; lncv_values is still untouched here.
    if (lncv_file_article_code != current_article_code) {
        ui::message_box(get_text(8886), ui::OkOnly | ui::Information, QStringLiteral("Korvista"));
        set_main_item_enabled(QStringLiteral("mnuDatei_10"), true);
        mode = 1;
        return;
    }
    const int bound = std::clamp(lncv_count, 0, kLncvMaxIndex);
    int first = 0;
    // Tested before programming_on: the import starts at 20 and so leaves LNCV 0 alone anyway.
    if (mode != 0 && active_child_tag() == QLatin1String("61")) {
        first = 20;
        mode = 0;
    } else if (programming_on) {
        // The module in programming mode keeps its address: another module's
        // file would have the stop and the write go to that module.
        first = 1;
    }
    // LNCVs above bound keep their values. With lncv_count below 20 an import copies nothing.
    for (int i = first; i <= bound; ++i)
        lncv_values[i] = lncv_file_values[i];
}
