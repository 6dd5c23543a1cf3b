#pragma once
// The update check frmLive: fetches the version file from the download
// server and, when it names a newer version, the setup program into the
// download folder. The setup program is never run from here.
#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

// The download server (scheme and host, no trailing "/"); tests point it elsewhere.
extern QString update_server;
// How long one download may take.
extern int update_timeout_ms;
// The text of panel 2 of the update window's status bar.
extern QString update_status_text;

// Numbers of a version text "1.6.0.2"; empty when the text is no version.
QList<int> version_numbers(const QString &text);
// The newest version a version file names: its last line that is not empty.
QString newest_version_line(const QByteArray &file);
// Component by component, a missing component counting 0: -1, 0 or 1.
int compare_versions(const QList<int> &a, const QList<int> &b);

class frmLive : public QDialog
{
    Q_OBJECT
public:
    // Result of the window when the user chose to install now.
    static constexpr int kInstallNow = 2;

    explicit frmLive(QWidget *parent = nullptr);

    QLabel *label1() const { return label1_; }
    QPushButton *start_button() const { return start_; }
    QProgressBar *progress() const { return progress_; }
    QString panel(int n) const;

    // BtnStartUpdate's click.
    void run_check();

private:
    void set_panels(const QString &first, const QString &second);
    void current_version();
    void failure(int message_a, int message_b, int log_a, int log_b);

    QLabel *label1_ = nullptr;
    QPushButton *start_ = nullptr;
    QProgressBar *progress_ = nullptr;
    QLabel *panels_[2] = {};
};

// The menu command: the window modally; Yes to the installation shows the
// setup program's folder and closes the main window as its close box does.
void show_update_window();
