/*
 * Compares the running program's version with the one published on the update server and, if the
 * server's is higher, downloads the setup program. show_update_window runs the dialog modally, and
 * its button starts run_check, which does the whole job in one pass. A small version file goes to
 * temp_dir first; the last line with text in it is compared with version_text, and only a higher
 * number leads on to the setup download into downloads_dir. The dialog's result code carries the
 * user's final answer back to show_update_window, which opens the folder and closes the main
 * window.
 */
#include "dialogs/update_check.h"

#include "dialogs/main_window_access.h"
#include "platform/ui_dialogs.h"
#include "services/app_paths.h"
#include "services/log.h"
#include "services/settings.h"
#include "services/system_services.h"
#include "texts/texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QVBoxLayout>

QString update_server = QStringLiteral("https://www.morvenhal.de");
int update_timeout_ms = 30000;
QString update_status_text;

namespace
{

const QString kCrLf = QStringLiteral("\r\n");
const QString kPath = QStringLiteral("/de_DE/service/download/software/");
const QString kVersionFile = QStringLiteral("Korvista.txt");
const QString kSetupFile = QStringLiteral("Korvista-Setup.exe");
const QString kCurrent = QStringLiteral("Sie haben die aktuelle Version. Korvista Update beendet!");

QString t(int n)
{
    return get_text(n);
}

QString with_separator(const QString &dir)
{
    return dir.endsWith(u'/') || dir.endsWith(u'\\') ? dir : dir + u'/';
}

} // namespace

// Turns "2.10.3" into {2, 10, 3}; text of any other form, such as "2.x" or an empty one, gives an
// empty list, which run_check takes as no version. At most nine digits per part keeps each number
// within an int, so toInt cannot overflow.
QList<int> version_numbers(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9})*$"));
    const QString trimmed = text.trimmed();
    if (!form.match(trimmed).hasMatch())
        return {};
    QList<int> numbers;
    for (const QString &part : trimmed.split(u'.'))
        numbers << part.toInt();
    return numbers;
}

// Searches from the end, so blank lines after the last entry do not hide it: "1.0\r\n1.1\r\n\r\n"
// gives "1.1". Without any text the result is empty.
QString newest_version_line(const QByteArray &file)
{
    const QStringList lines = QString::fromLatin1(file).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
        if (!it->trimmed().isEmpty())
            return it->trimmed();
    return QString();
}

int compare_versions(const QList<int> &a, const QList<int> &b)
{
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const int x = i < a.size() ? a[i] : 0;
        const int y = i < b.size() ? b[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

frmLive::frmLive(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLive"));
    setWindowTitle(QStringLiteral("Korvista Update"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setProperty("helpContextId", 191022);

    auto *root = new QVBoxLayout(this);
    label1_ = new QLabel(t(7102), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setWordWrap(true);
    label1_->setMinimumSize(360, 48);
    root->addWidget(label1_);
    start_ = new QPushButton(t(7110), this);
    start_->setObjectName(QStringLiteral("BtnStartUpdate"));
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(start_);
    row->addStretch();
    root->addLayout(row);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("pgbUpdate"));
    // Steps of run_check: 1 while the version file is fetched, 2 once a newer version is found, 3
    // when finished.
    progress_->setRange(0, 3);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    root->addWidget(progress_);
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        panels_[i] = new QLabel(bar);
        panels_[i]->setObjectName(QStringLiteral("StatusBar1_%1").arg(i + 1));
        bar->addWidget(panels_[i], 1);
    }
    root->addWidget(bar);
    connect(start_, &QPushButton::clicked, this, &frmLive::run_check);

    update_status_text = QStringLiteral("Wait");
    panels_[0]->setText(QStringLiteral("Status: ") + update_status_text);
    // Comes last because sizeHint depends on the widgets and texts set above.
    setFixedSize(sizeHint());
}

// Panels count from 1 here but from 0 in the array; any other number gives an empty text.
QString frmLive::panel(int n) const
{
    return n >= 1 && n <= 2 ? panels_[n - 1]->text() : QString();
}

void frmLive::set_panels(const QString &first, const QString &second)
{
    panels_[0]->setText(first);
    panels_[1]->setText(second);
}

// Each message consists of two text numbers joined: the first pair is shown to the user, the
// second pair goes to the log.
void frmLive::failure(int message_a, int message_b, int log_a, int log_b)
{
    ui::message_box(t(message_a) + t(message_b), ui::Critical);
    write_log_line(QStringLiteral(": ") + t(log_a) + t(log_b));
}

void frmLive::current_version()
{
    label1_->setText(kCurrent);
    write_log_line(QStringLiteral(": ") + kCurrent);
    progress_->setValue(3);
    start_->setEnabled(true);
}

void frmLive::run_check()
{
    // Checked before the button is disabled, so the user can try again once module programming is
    // off.
    if (module_programming_on()) {
        ui::message_box(t(7103), ui::Exclamation);
        return;
    }
    temp_dir = with_separator(temp_dir);
    // Must precede with_separator, which would turn an empty path into "/" and so hide that no
    // folder is set.
    if (downloads_dir.isEmpty())
        downloads_dir = QDir::homePath(); // a system without a download folder
    downloads_dir = with_separator(downloads_dir);

    start_->setEnabled(false);
    progress_->setValue(1);
    update_status_text = QStringLiteral("Get version");
    set_panels(QStringLiteral("Status: download"), update_status_text);
    const QString version_file = temp_dir + kVersionFile;
    if (!download_update_file(update_server + kPath + kVersionFile, version_file, true, update_timeout_ms)) {
        failure(7094, 7097, 7101, 7095);
        return;
    }
    QFile file(version_file);
    const QString newest = file.open(QIODevice::ReadOnly) ? newest_version_line(file.readAll()) : QString();
    const QList<int> newest_numbers = version_numbers(newest);
    // A file that cannot be read or names no version is as good as none.
    if (newest_numbers.isEmpty()) {
        failure(7094, 7097, 7101, 7095);
        return;
    }
    // Equal counts as current too, and so does a server version lower than the running one.
    if (compare_versions(newest_numbers, version_numbers(version_text)) <= 0) {
        current_version();
        return;
    }

    const QString message = t(7089) + version_text + t(7090) + newest + t(7091);
    label1_->setText(message);
    write_log_line(QStringLiteral(": ") + message);
    progress_->setValue(2);
    update_status_text = version_text + QStringLiteral(" << ") + newest;
    set_panels(QStringLiteral("Status: tranfer OK"), update_status_text);
    update_status_text = QStringLiteral("Hole Programm-Datei.");
    const QString setup = downloads_dir + exe_name + QStringLiteral("-Setup.exe");
    if (!download_update_file(update_server + kPath + kSetupFile, setup, true, update_timeout_ms)) {
        failure(7099, 7100, 7096, 7098);
        return;
    }
    set_panels(QStringLiteral("Status: tranfer"), update_status_text);
    if (!file_exists(setup))
        return;
    progress_->setValue(3);
    // Lets the full progress bar be painted before the question blocks this function.
    QCoreApplication::processEvents();
    const int answer = ui::message_box(t(7104) + kCrLf + t(7105) + kCrLf + t(7106), ui::YesNo | ui::Question);
    if (answer == ui::Yes) {
        write_log_text(QStringLiteral("6 = 6 sofort starten"));
        // Ends exec() with this code; the follow-up steps are left to show_update_window.
        done(kInstallNow);
        return;
    }
    write_log_text(QStringLiteral("7 = 7 spaeter starten"));
    ui::message_box(t(7107) + t(7108) + kCrLf + kCrLf + QStringLiteral("   ") +
                        QDir::toNativeSeparators(downloads_dir) + kCrLf + kCrLf + t(7109),
                    ui::Information);
    reject();
    write_log_line(QStringLiteral(": DOWNLOAD ENDE"));
}

void show_update_window()
{
    QWidget *owner = main_window_widget();
    int result = 0;
    {
        // The inner block destroys the dialog before its owner is asked to close.
        frmLive window(owner);
        result = window.exec();
    }
    if (result != frmLive::kInstallNow)
        return;
    // The setup program is not started from here: its folder is shown, and
    // the program ends as the user would end it, open work asked for first.
    open_in_viewer(downloads_dir);
    if (owner)
        owner->close();
}
