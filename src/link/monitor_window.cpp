/*
 * Shows the monitor text in a window and turns its buttons and boxes into the shared monitor
 * settings. The constructor registers format_monitor_message as the receiver's hook; from there
 * text comes back through the free functions at the end, which reach the single window through
 * g_window and do nothing while there is none. Appending is immediate, drawing is put off to a
 * timer. Hiding leaves the window loaded and monitoring, closing clears g_window and deletes the
 * window. Activating it switches monitoring on and opens the port if needed.
 */
#include "link/monitor_window.h"

#include "link/link.h"
#include "link/lncv_file.h"
#include "link/monitor.h"
#include "link/receiver.h"
#include "platform/main_frame.h"
#include "platform/ui_dialogs.h"
#include "services/log.h"
#include "texts/texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
MonitorWindow *g_window = nullptr;
const QString kStart = QStringLiteral("Start");
const QString kStop = QStringLiteral("Stop");
} // namespace

MonitorWindow::MonitorWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmMonitor"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(get_text(7194));
    resize(640, 420);

    cmdStartStop_ = new QPushButton(kStop, this);
    cmdStartStop_->setObjectName(QStringLiteral("cmdStartStop"));
    hex_ = new QCheckBox(get_text(7195), this);
    hex_->setObjectName(QStringLiteral("LNM_hex_chk"));
    ascii_hex_ = new QCheckBox(QStringLiteral("ASCII+HEX"), this);
    ascii_hex_->setObjectName(QStringLiteral("LNM_ascii_hex_chk"));
    ascii_hex_->setChecked(true);
    btnTraceOnOff_ = new QPushButton(get_text(7197), this);
    btnTraceOnOff_->setObjectName(QStringLiteral("btnTraceOnOff"));
    btnClear_ = new QPushButton(get_text(7198), this);
    btnClear_->setObjectName(QStringLiteral("btnClear"));
    btnCancel_ = new QPushButton(get_text(7196), this);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));

    rtbMoni_ = new QPlainTextEdit(this);
    rtbMoni_->setObjectName(QStringLiteral("rtbMoni"));
    rtbMoni_->setReadOnly(true);
    // Otherwise the undo history would hold on to text that cut_monitor_text removes.
    rtbMoni_->setUndoRedoEnabled(false);
    rtbMoni_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("StatusBar"));

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 0, 4, 0);
    buttons->addWidget(cmdStartStop_);
    buttons->addWidget(hex_);
    buttons->addWidget(ascii_hex_);
    buttons->addStretch(1);
    buttons->addWidget(btnTraceOnOff_);
    buttons->addWidget(btnClear_);
    buttons->addWidget(btnCancel_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(buttons);
    layout->addWidget(rtbMoni_, 1);
    layout->addWidget(status_);

    connect(cmdStartStop_, &QPushButton::clicked, this, &MonitorWindow::start_stop_click);
    connect(hex_, &QCheckBox::clicked, this, &MonitorWindow::hex_click);
    connect(ascii_hex_, &QCheckBox::clicked, this, &MonitorWindow::ascii_hex_click);
    connect(btnTraceOnOff_, &QPushButton::clicked, this, &MonitorWindow::trace_on_off_click);
    connect(btnClear_, &QPushButton::clicked, rtbMoni_, &QPlainTextEdit::clear);
    // Hides rather than closes, as a close would delete the window and end monitoring.
    connect(btnCancel_, &QPushButton::clicked, this, &QWidget::hide);
    // Focus that left the dialog for another window ends the way back.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *w) {
        if (w && w != windowHandle() && !QApplication::activeModalWidget())
            back_from_dialog_ = false;
    });

    // Load: monitoring on, the options as the boxes show them.
    monitor_on = true;
    monitor_window_open = true;
    // Copied by hand, because the boxes are connected to clicked, which setChecked does not emit.
    monitor_hex = hex_->isChecked();
    monitor_ascii_hex = ascii_hex_->isChecked();
    monitor_message_hook = &format_monitor_message;
    g_window = this;
}

MonitorWindow::~MonitorWindow()
{
    // Deletion after a close comes later, when a new window may already have taken g_window.
    if (g_window == this)
        g_window = nullptr;
}

QString MonitorWindow::text() const
{
    return rtbMoni_->toPlainText();
}

int MonitorWindow::text_length() const
{
    // The document counts its closing paragraph mark too, so an empty one has 1 character.
    return rtbMoni_->document()->characterCount() - 1;
}

void MonitorWindow::append(const QString &text)
{
    // A cursor of its own writes at the end wherever the user has put the caret.
    QTextCursor c(rtbMoni_->document());
    c.movePosition(QTextCursor::End);
    c.insertText(text);
}

void MonitorWindow::caret_to_end()
{
    // The text box is drawn and scrolled at most every refresh interval: a busy
    // LocoNet brings hundreds of lines a second, and drawing each one would keep
    // the processor busy for no one to see.
    if (refresh_pending_)
        return;
    refresh_pending_ = true;
    rtbMoni_->setUpdatesEnabled(false);
    // Text appended in the meantime needs no timer of its own: this one shows the whole of it.
    // With this as context it does not fire once the window is destroyed.
    QTimer::singleShot(kMonitorRefreshMs, this, [this] {
        refresh_pending_ = false;
        rtbMoni_->setUpdatesEnabled(true);
        rtbMoni_->moveCursor(QTextCursor::End);
        rtbMoni_->ensureCursorVisible();
    });
}

void MonitorWindow::start_stop_click()
{
    // The caption names what this click does, and it decides here, not monitor_on.
    const bool start = cmdStartStop_->text() == kStart;
    monitor_on = start;
    cmdStartStop_->setText(start ? kStop : kStart);
    append(u'\n' + get_text(start ? 7188 : 7190) + u'\n');
    // The name outlives a trace, so the switch is tested as well.
    if (!monitor_trace_name.isEmpty() && monitor_trace_on) {
        const QString stamp = monitor_time_stamp(monitor_clock());
        write_monitor_trace(stamp + QStringLiteral(" - ") + get_text(start ? 7189 : 7191));
        write_log(0, stamp + get_text(start ? 7192 : 7193));
    }
    caret_to_end();
}

void MonitorWindow::hex_click()
{
    monitor_hex = hex_->isChecked();
    // The two boxes exclude each other. setChecked emits no clicked signal, so the other slot is
    // called by hand; it finds its own box unchecked and does not call back.
    if (monitor_hex && ascii_hex_->isChecked()) {
        ascii_hex_->setChecked(false);
        ascii_hex_click();
    }
}

void MonitorWindow::ascii_hex_click()
{
    monitor_ascii_hex = ascii_hex_->isChecked();
    if (monitor_ascii_hex && hex_->isChecked()) {
        hex_->setChecked(false);
        hex_click();
    }
}

void MonitorWindow::trace_on_off_click()
{
    monitor_trace_on = !monitor_trace_on;
    if (monitor_trace_on) {
        const QString name =
            ui::input_box(get_text(7185), QStringLiteral("Korvista"), file_safe_date_text(QDate::currentDate()));
        // Cleared before the checks, so a cancelled or failed start leaves no old name behind.
        monitor_trace_name.clear();
        if (name.isEmpty()) {
            monitor_trace_on = false;
            return;
        }
        QString error;
        if (!open_monitor_trace(name, &error)) {
            monitor_trace_on = false;
            ui::message_box(error, ui::OkOnly | ui::Critical);
            return;
        }
        monitor_trace_name = name;
        btnTraceOnOff_->setText(get_text(7186));
        write_monitor_trace(QStringLiteral("-start trace-"));
        write_log(0, QStringLiteral("-start trace-"));
        return;
    }
    btnTraceOnOff_->setText(get_text(7187));
    if (!monitor_trace_name.isEmpty()) {
        // The last line must go out before the file is closed, as a write without an open file
        // does nothing.
        write_monitor_trace(QStringLiteral("-stop trace-"));
        write_log(0, QStringLiteral("-stop trace-"));
        close_monitor_trace();
    }
}

bool MonitorWindow::event(QEvent *e)
{
    // Getting the focus back from a dialog (the link's own failure message
    // among them) is no new activation: else every OK brings the message again.
    if (e->type() == QEvent::WindowActivate && back_from_dialog_) {
        back_from_dialog_ = false;
    } else if (e->type() == QEvent::WindowActivate) {
        monitor_on = true;
        rtbMoni_->viewport()->update();
        // A port whose device went away must be closed first, or port_is_open could still report
        // it and the link would not be opened again.
        close_port_if_gone();
        if (!port_is_open()) {
            // Its result is not needed: a link that does not open has said so.
            try {
                int result = 0;
                open_interface(result);
            } catch (const KvError &error) {
                // Qt does not support exceptions passing out of an event handler, so the error
                // ends here.
                erkenne_fehler(error);
            }
        }
        reset_main_pointer();
        write_log(0, QStringLiteral("-start monitorform-"));
    } else if (e->type() == QEvent::WindowDeactivate) {
        // A modal dialog active at this moment took the focus; the next activation is then the
        // return from it and skips the branch above.
        back_from_dialog_ = QApplication::activeModalWidget() != nullptr;
        set_main_window_enabled(true);
        write_log(0, QStringLiteral("-deactivate monitorform-"));
    }
    return QWidget::event(e);
}

void MonitorWindow::closeEvent(QCloseEvent *e)
{
    set_main_item_enabled(QStringLiteral("mnuMoni_10"), true);
    set_main_item_enabled(QStringLiteral("mnuMoni_20"), false);
    monitor_window_open = false;
    write_log(0, QStringLiteral("-unload monitorform-"));
    // Cleared at once, not left to the destructor: WA_DeleteOnClose deletes only later, and
    // show_monitor_window must build a new window meanwhile.
    if (g_window == this)
        g_window = nullptr;
    e->accept();
}

MonitorWindow *monitor_window()
{
    return g_window;
}

MonitorWindow *show_monitor_window()
{
    // The constructor stores the new window in g_window, so the result of new needs no keeping.
    if (!g_window)
        new MonitorWindow(main_frame().window());
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
    return g_window;
}

void hide_monitor_window()
{
    if (g_window)
        g_window->hide();
}

void append_monitor_line(const QString &text)
{
    if (text.isEmpty() || !g_window)
        return;
    // 80 characters stay on one line, 200 give 80 and 120: the second line is not split again.
    if (text.size() <= kMonitorLineWidth)
        g_window->append(text + u'\n');
    else
        g_window->append(text.left(kMonitorLineWidth) + u'\n' + text.mid(kMonitorLineWidth) + u'\n');
    g_window->caret_to_end();
}

void append_monitor_text(const QString &text)
{
    if (text.isEmpty() || !g_window)
        return;
    g_window->append(text);
    g_window->caret_to_end();
}

void cut_monitor_text()
{
    if (!g_window)
        return;
    const int length = g_window->text_length();
    if (length <= kMonitorTextLimit)
        return;
    QTextCursor c(g_window->rtbMoni_->document());
    c.setPosition(0);
    // 5001 characters lose the first 101, leaving 4900; the gap between limit and rest spares a
    // cut at every message. The cut goes by characters, so it can split a line.
    c.setPosition(length - kMonitorTextKept, QTextCursor::KeepAnchor);
    c.removeSelectedText();
}
