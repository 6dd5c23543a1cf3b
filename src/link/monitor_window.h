#pragma once
// The monitor window frmMonitor: the monitor text, Start/Stop, the HEX options,
// the trace button, clearing and hiding.
#include <QWidget>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

class MonitorWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MonitorWindow(QWidget *parent = nullptr);
    ~MonitorWindow() override;

    QPlainTextEdit *rtbMoni() const { return rtbMoni_; }
    QPushButton *cmdStartStop() const { return cmdStartStop_; }
    QCheckBox *LNM_hex_chk() const { return hex_; }
    QCheckBox *LNM_ascii_hex_chk() const { return ascii_hex_; }
    QPushButton *btnTraceOnOff() const { return btnTraceOnOff_; }
    QPushButton *btnClear() const { return btnClear_; }
    QPushButton *btnCancel() const { return btnCancel_; }

    // The monitor text; a line break is one character.
    QString text() const;
    int text_length() const;

    void start_stop_click();
    void trace_on_off_click();
    void hex_click();
    void ascii_hex_click();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void append(const QString &text);
    void caret_to_end();
    friend void append_monitor_line(const QString &text);
    friend void append_monitor_text(const QString &text);
    friend void cut_monitor_text();

    QPlainTextEdit *rtbMoni_ = nullptr;
    QPushButton *cmdStartStop_ = nullptr;
    QCheckBox *hex_ = nullptr;
    QCheckBox *ascii_hex_ = nullptr;
    QPushButton *btnTraceOnOff_ = nullptr;
    QPushButton *btnClear_ = nullptr;
    QPushButton *btnCancel_ = nullptr;
    QStatusBar *status_ = nullptr;
    bool refresh_pending_ = false;
};

// The loaded window; nullptr before the first show and after it was closed.
MonitorWindow *monitor_window();
// Loads the window when needed, shows it and makes it active (the monitor menu's open item).
MonitorWindow *show_monitor_window();
// Hides the window; it stays loaded and keeps monitoring.
void hide_monitor_window();

// A line of at most 80 characters, else the first 80 and the rest on a second
// line; nothing for an empty text.
void append_monitor_line(const QString &text);
// Text without a line end (the HEX output).
void append_monitor_text(const QString &text);
// Above 5000 characters only the last 4900 are kept.
void cut_monitor_text();
inline constexpr int kMonitorTextLimit = 5000;
inline constexpr int kMonitorTextKept = 4900;
inline constexpr int kMonitorLineWidth = 80;
inline constexpr int kMonitorRefreshMs = 100; // newest line drawn and in view within this time
