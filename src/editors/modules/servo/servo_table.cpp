#include "editors/framework/editor_dispatch.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/field_binding.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/page_layout.h"
#include "editors/modules/servo/servo_editor.h"
#include "editors/modules/servo/servo_main_window.h"
#include "platform/ui_dialogs.h"
#include "services/log.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

QPointer<ServoTableWindow> open_table;

// The range buttons' pictures: green and red, each plain, pressed (darker) and with the
// pointer over it (lighter).
QIcon range_icon(int range, bool pressed)
{
    QColor colour = range == 0 ? QColor(0x30, 0xa0, 0x30) : QColor(0xc0, 0x30, 0x30);
    if (pressed)
        colour = colour.darker(150);
    QIcon icon;
    for (const auto &[mode, c] : {std::pair{QIcon::Normal, colour}, std::pair{QIcon::Active, colour.lighter(140)}}) {
        QPixmap pm(24, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(c);
        p.setPen(Qt::black);
        p.drawRoundedRect(QRectF(1, 1, 22, 14), 3, 3);
        icon.addPixmap(pm, mode);
    }
    return icon;
}

QString seconds_text(int value)
{
    return QLocale().toString(servo::time_step_seconds(value), 'g', 6);
}

} // namespace

ServoTableWindow *servo_table_window()
{
    return open_table.data();
}

// A window owned by the main window: the window manager keeps it above its owner and
// minimises and shows it with it (Qt names the owner to it for dialogs, not for plain
// windows). It stays modeless and keeps its minimise and maximise buttons.
ServoTableWindow::ServoTableWindow(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmServoTabelle"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(get_text(7920));
    open_table = this;

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrTabelle"));
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);
    frame1_ = new QGroupBox;
    frame1_->setObjectName(QStringLiteral("frame1"));
    scroll->setWidget(frame1_);
    auto *root = new QVBoxLayout(frame1_);

    auto *top = new QHBoxLayout;
    lblIndex_ = fb::new_label(frame1_, QStringLiteral("lblIndex"), -1, QString());
    lblTab_ = fb::new_label(frame1_, QStringLiteral("lblTab"), -1, QString());
    for (QLabel *l : {lblIndex_, lblTab_}) {
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
        top->addWidget(l);
    }
    auto *ranges = new QButtonGroup(this);
    const char *tips[2] = {"LNCV 0 - 127", "LNCV 128 - 255"};
    for (int n = 0; n < 2; ++n) {
        range_[n] = new QToolButton(frame1_);
        range_[n]->setObjectName(fb::control_name(QStringLiteral("optBereich"), n));
        range_[n]->setIcon(range_icon(n, false));
        range_[n]->setCheckable(true);
        range_[n]->setAutoRaise(true);
        range_[n]->setToolTip(QString::fromLatin1(tips[n]));
        ranges->addButton(range_[n], n);
        top->addWidget(range_[n]);
        connect(range_[n], &QToolButton::pressed, this, [this, n] {
            range_[n]->setIcon(range_icon(n, true));
            lblCVidx_->setText(get_text(n == 0 ? 7909 : 7910));
        });
        connect(range_[n], &QToolButton::released, this, [this, n] { range_[n]->setIcon(range_icon(n, false)); });
        connect(range_[n], &QToolButton::clicked, this, [this, n] { choose_range(n == 0 ? 0 : 128); });
    }
    range_[0]->setChecked(true);
    lblCVidx_ = fb::new_label(frame1_, QStringLiteral("lblCVidx"), -1, get_text(7908));
    top->addWidget(lblCVidx_);
    txtZeit_ = fb::new_edit(frame1_, QStringLiteral("txtZeit"), -1, 6);
    txtZeit_->installEventFilter(this);
    // A step left after typing shows the number its LNCV holds, as typed; none "-".
    stands_for_lncvs(txtZeit_, {time_step_lncv()}, [this] {
        const int v = lncv_values[time_step_lncv()];
        return servo::time_step_set(v) ? QString::number(v) : QStringLiteral("-");
    });
    connect(txtZeit_, &QLineEdit::textEdited, this, &ServoTableWindow::time_step_edited);
    top->addWidget(txtZeit_);
    lblZeit_ = fb::new_label(frame1_, QStringLiteral("lblZeit"), -1, get_text(7923));
    top->addWidget(lblZeit_);
    auto *ok = new QPushButton(QStringLiteral("&OK"), frame1_);
    ok->setObjectName(QStringLiteral("btnOK"));
    top->addWidget(ok);
    auto *reset = new QPushButton(QStringLiteral("&Reset"), frame1_);
    reset->setObjectName(QStringLiteral("btnLoeschen"));
    top->addWidget(reset);
    help_on_ = fb::new_radio(frame1_, QStringLiteral("optHilfe"), 0, get_text(7922));
    help_on_->setChecked(true);
    top->addWidget(help_on_);
    top->addWidget(fb::new_radio(frame1_, QStringLiteral("optHilfe"), 1, get_text(7921)));
    top->addStretch(1);
    root->addLayout(top);
    connect(ok, &QPushButton::clicked, this, [this] {
        close();
        show_main_window_normal();
    });
    connect(reset, &QPushButton::clicked, this, &ServoTableWindow::reset_table);

    // The value scale left of the bars, the bar numbers under every fifth bar.
    auto *chart = new QGridLayout;
    chart->setHorizontalSpacing(1);
    auto *scale = new QVBoxLayout;
    for (int v = 450; v >= 0; v -= 50) {
        scale->addWidget(new QLabel(QString::number(v), frame1_), 1, Qt::AlignRight);
    }
    chart->addLayout(scale, 0, 0);
    for (int i = 0; i < servo::kBars; ++i) {
        auto *bar = new QScrollBar(Qt::Vertical, frame1_);
        bar->setObjectName(fb::control_name(QStringLiteral("fsbTabelle"), i));
        bar->setRange(-455, 0);
        bar->setSingleStep(1);
        bar->setPageStep(5);
        // A bar stores when it is released or stepped, not while it is dragged.
        bar->setTracking(false);
        bar->setMinimumHeight(300);
        bar->setFixedWidth(9);
        chart->addWidget(bar, 0, i + 1);
        if (i % 5 == 0)
            chart->addWidget(new QLabel(QString::number(i), frame1_), 1, i + 1, 1, 5, Qt::AlignLeft);
        connect(bar, &QScrollBar::valueChanged, this, [this, i] {
            if (!servo_table_filling)
                store_servo_table_bar(i);
        });
        bars_.push_back(bar);
    }
    chart->setColumnStretch(servo::kBars + 1, 1);
    root->addLayout(chart);
    root->addStretch(1);
    resize(1100, 520);
}

ServoTableWindow::~ServoTableWindow()
{
    servo_table_base = 0;
    servo_table_range = 0;
}

void ServoTableWindow::set_bar(int i, int value)
{
    const bool was = servo_table_filling;
    servo_table_filling = true;
    bars_[static_cast<size_t>(i)]->setValue(-value);
    servo_table_filling = was;
}

void ServoTableWindow::fill_servo_table()
{
    if (servo_table_base < servo::kTableFirstLncv)
        return;
    servo_table_filling = true;
    if (range_[0]->isDown())
        servo_table_range = 0;
    else if (range_[1]->isDown())
        servo_table_range = 128;
    for (int i = 0; i < servo::kBars; ++i) {
        const int entry = servo_table_base + servo_table_range + i;
        set_bar(i, servo::bar_value(lncv_values[entry]));
        declare_lncvs(bars_[static_cast<size_t>(i)], {entry});
    }
    servo_table_filling = false;
}

void ServoTableWindow::refill()
{
    // The window is one with the page: it comes back through the page's door,
    // with the box holding its keyboard kept where its step is what the user
    // last had here.
    bool step_shown = false;
    refill_page_window(
        this,
        [this, &step_shown] {
            fill_servo_table();
            // A step typed here is in the LNCV already: only another value is shown.
            const int step = time_step_lncv();
            if (shown_lncv_ != step || lncv_values[step] == shown_step_)
                return;
            show_time_step_label();
            if (servo::time_step_set(lncv_values[step])) {
                txtZeit_->setText(seconds_text(lncv_values[step]));
                step_shown = true;
            }
        },
        values_seen_.value_or(lncv_values));
    // Shown over a number typed here and not kept: its leave has nothing of it to put back.
    if (step_shown && focusWidget() == txtZeit_ && txtZeit_->text() == seconds_text(lncv_values[time_step_lncv()])) {
        forget_typed_number(txtZeit_);
        txtZeit_->selectAll();
    }
}

void ServoTableWindow::note_shown_step(int v)
{
    shown_lncv_ = time_step_lncv();
    shown_step_ = v;
}

void ServoTableWindow::choose_range(int range)
{
    servo_table_range = range;
    range_[range ? 1 : 0]->setChecked(true);
    fill_servo_table();
}

void ServoTableWindow::store_servo_table_bar(int i)
{
    servo_table_filling = true;
    const int first = servo_table_base + servo_table_range;
    const int g = std::abs(bars_[static_cast<size_t>(i)]->value());
    lblTab_->setText(QString::number(g));
    lblIndex_->setText(QString::number(first + i));
    servo::store_bar(&lncv_values[first], i, g, help_on_->isChecked(), anchor_);
    for (int k = 0; k < servo::kBars; ++k)
        set_bar(k, servo::bar_value(lncv_values[first + k]));
    servo_table_filling = false;
    write_log(0, get_text(7911) + QString::number(anchor_.index) + QStringLiteral(" - ") +
                     QString::number(anchor_.value) + QStringLiteral(" - ") + QString::number(anchor_.distance));
    fb::refresh_modified_state();
}

void ServoTableWindow::activation()
{
    if (values_seen_ && *values_seen_ == lncv_values)
        refresh_step();
    else
        activate_step();
    values_seen_ = lncv_values;
}

void ServoTableWindow::activate_step()
{
    write_log(0, get_text(7919));
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    frame1_->setTitle(get_text(7907) + QString::number(servo_table_servo));
    set_main_item_enabled(QStringLiteral("mnuAnsicht_0"), true);
    set_main_item_enabled(QStringLiteral("mnuAnsicht_10"), false);
    lblCVidx_->setText(get_text(7908));
    servo_table_range = 0;
    range_[0]->setChecked(true);
    servo_table_filling = false;
    // The window may have been opened again for another servo.
    declare_lncvs(txtZeit_, {time_step_lncv()});
    fill_servo_editor();
    show_time_step();
    fb::refresh_modified_state();
    set_editor_help_ids();
}

// Another window, another application, the window's own dialog and back: the window
// is one with the page, and coming back to it moves nothing the user left there.
void ServoTableWindow::refresh_step()
{
    write_log(0, get_text(7919));
    frame1_->setTitle(get_text(7907) + QString::number(servo_table_servo));
    set_main_item_enabled(QStringLiteral("mnuAnsicht_0"), true);
    set_main_item_enabled(QStringLiteral("mnuAnsicht_10"), false);
    servo_table_filling = false;
    refill();
    fb::refresh_modified_state();
    set_editor_help_ids();
}

void ServoTableWindow::show_time_step()
{
    const int v = lncv_values[time_step_lncv()];
    show_time_step_label();
    if (!servo::time_step_set(v))
        return;
    // Shown afresh over a number typed and not left: its leave has nothing of it to put back.
    if (focusWidget() == txtZeit_)
        forget_typed_number(txtZeit_);
    txtZeit_->setText(seconds_text(v));
    txtZeit_->selectAll();
}

void ServoTableWindow::show_time_step_label()
{
    const int v = lncv_values[time_step_lncv()];
    note_shown_step(v);
    lblZeit_->setText(servo::time_step_set(v) ? get_text(7912) + seconds_text(v) : get_text(7913));
}

void ServoTableWindow::time_step_focused()
{
    const int v = lncv_values[time_step_lncv()];
    note_shown_step(v);
    if (servo::time_step_set(v)) {
        txtZeit_->setText(QString::number(v));
        lblZeit_->setText(get_text(7914) + seconds_text(v));
    } else {
        lblZeit_->setText(get_text(7915));
    }
    QTimer::singleShot(0, txtZeit_, [box = txtZeit_] {
        if (box->hasFocus())
            box->selectAll();
    });
    txtZeit_->selectAll();
}

void ServoTableWindow::time_step_edited()
{
    const int v = servo::time_step_entry(txtZeit_->text().toStdU16String());
    lncv_values[time_step_lncv()] = v;
    note_shown_step(v);
    if (v != servo::kNoValue) {
        lblZeit_->setText(get_text(7916) + seconds_text(v));
    } else {
        txtZeit_->setText(QStringLiteral("-"));
        txtZeit_->selectAll();
        lblZeit_->setText(get_text(7917));
    }
    fb::refresh_modified_state();
}

// Clears the open servo's table in lncv_values only; the write command then clears
// it in the module. The other servos and the editor behind stay as they are.
void ServoTableWindow::reset_table()
{
    if (ui::message_box(get_text(7905) + QStringLiteral("\r\n\r\n") + get_text(7906),
                        ui::YesNo | ui::Information | ui::DefaultButton2) != ui::Yes)
        return;
    for (int k = 0; k < servo::kTableEntries; ++k)
        lncv_values[servo_table_base + k] = 0;
    servo_table_filling = true;
    for (int i = 0; i < servo::kBars; ++i)
        set_bar(i, 0);
    servo_table_filling = false;
    fb::refresh_modified_state();
    // Its own question's step: the window comes back from the box as it is now.
    values_seen_ = lncv_values;
    if (QWidget *ok = findChild<QWidget *>(QStringLiteral("btnOK")))
        ok->setFocus(Qt::OtherFocusReason);
    write_log(0, get_text(7918));
}

bool ServoTableWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        activation();
    // What the user leaves behind; a window to be shown afresh stays so.
    else if (event->type() == QEvent::WindowDeactivate && values_seen_)
        values_seen_ = lncv_values;
    return QWidget::event(event);
}

bool ServoTableWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtZeit_ && event->type() == QEvent::FocusIn)
        time_step_focused();
    // Left, the box shows the step its LNCV holds (a refused one gave way to it), and
    // so does the label, whatever the keys showed there on the way.
    if (watched == txtZeit_ && event->type() == entry_left_event())
        show_time_step_label();
    return QWidget::eventFilter(watched, event);
}

void ServoTableWindow::closeEvent(QCloseEvent *event)
{
    servo_table_base = 0;
    servo_table_range = 0;
    anchor_ = {};
    write_log_line(QStringLiteral(": 75400 Tabellenfenster geschlossen"));
    event->accept();
}
