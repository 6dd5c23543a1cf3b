/*
 * Builds the toolbar for programming a module and holds the rules of its address box, which a
 * second box in the main window's hidden bar shares. A picture button does no work itself: its
 * click goes through button_click to the clicked signal of a hidden command button of the main
 * window. Typing in an address box goes through its event filter to address_box_key_up, which
 * checks the range, stores the number in lncv_values[0] and copies it to matching editor fields.
 * The lamp timer is set up and stopped here, but not started.
 */
#include "mainwindow/main_bar.h"

#include "editors/framework/editor_registry.h"
#include "editors/framework/input_helpers.h"
#include "mainwindow/bar_pictures.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "services/change_tracking.h"
#include "services/programming_state.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

// Both arrays and btn_ share one index: 2 stands for btn3, the key Receive and the pictures
// receive_48*.bmp. Reorder them together, with the tooltips in load().
constexpr const char *kButtonKeys[4] = {"On", "Off", "Receive", "Send"};
constexpr const char *kPictureStems[4] = {"on", "off", "receive", "send"};

QFrame *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QProgressBar *progress_bar(const char *name, int height, QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setTextVisible(false);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setFixedHeight(height);
    return bar;
}

// Turns the key and focus events of one address box into calls of the address_box functions. As a
// child of the box it is deleted together with it.
class AddressBoxFilter : public QObject
{
public:
    AddressBoxFilter(QLineEdit *box, AddressBoxKind kind) : QObject(box), kind_(kind)
    {
        // textEdited comes only from the user's editing, not from setText, so a number copied in
        // by the program does not count as typed.
        connect(box, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (!box)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            pressed_ = true;
            return numeric_key_discarded(static_cast<QKeyEvent *>(event));
        case QEvent::KeyRelease: {
            // A release whose press went to another window (the Enter that
            // closed a dialog) is no key of this box.
            if (!pressed_)
                return false;
            auto *ke = static_cast<QKeyEvent *>(event);
            // A held key sends auto-repeat releases before the real one. pressed_ stays set
            // through them, so each reaches the rules and only the real release ends the press.
            if (!ke->isAutoRepeat())
                pressed_ = false;
            // Return and the keypad's Enter have different key codes in Qt; both become 13, the
            // value address_box_key_up tests for.
            const int key = (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) ? 13 : ke->key();
            address_box_key_up(box, kind_, key, edited_);
            return false;
        }
        case QEvent::FocusIn:
            edited_ = false;
            address_box_focus_gained(box);
            // A click places the cursor after the focus event, which would drop the selection just
            // made, so the same rule is handed on for use after the click.
            if (static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason)
                select_after_click(box, address_box_focus_gained);
            return false;
        case QEvent::FocusOut:
            pressed_ = false;
            address_box_focus_lost(box, kind_);
            return false;
        default:
            return false;
        }
    }

private:
    AddressBoxKind kind_;
    bool pressed_ = false; // a key went down in the box
    bool edited_ = false;  // the user changed the text since the box took the focus
};

void set_box_text(QWidget *w, const QString &text)
{
    // The cast gives null for a missing control or another kind of widget, so a mirror field that
    // is not there is skipped.
    if (auto *box = qobject_cast<QLineEdit *>(w))
        box->setText(text);
}

bool reentered = false; // a message box of the box must not run the box's rules again

} // namespace

// --- picture buttons -------------------------------------------------------

PictureButton::PictureButton(const QString &name, QWidget *parent) : QToolButton(parent)
{
    setObjectName(name);
    setAutoRaise(true);
    setIconSize(QSize(36, 36));
    setFixedSize(44, 44);
    setFocusPolicy(Qt::NoFocus);
}

void PictureButton::set_pictures(const QPixmap &normal, const QPixmap &over, const QPixmap &down)
{
    pictures_[0] = normal;
    pictures_[1] = over;
    pictures_[2] = down;
    show_picture(0);
}

void PictureButton::show_picture(int which)
{
    // The number indexes pictures_ unchecked, so callers must stay within 0 to 2.
    shown_ = which;
    setIcon(QIcon(pictures_[which]));
}

void PictureButton::enterEvent(QEnterEvent *event)
{
    QToolButton::enterEvent(event);
    show_picture(1);
}

void PictureButton::leaveEvent(QEvent *event)
{
    QToolButton::leaveEvent(event);
    show_picture(0);
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    // The pressed picture stays until the pointer leaves or enters again.
    if (isEnabled())
        show_picture(2);
    QToolButton::mousePressEvent(event);
}

// --- the toolbar -------------------------------------------------------------

MainBar::MainBar(QWidget *parent) : DockPanel(QStringLiteral("frmMainBar"), parent)
{
    setWindowTitle(QStringLiteral("Programmiermenü"));
    setAllowedAreas(Qt::TopDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                QDockWidget::DockWidgetVerticalTitleBar);

    tbr_ = new QWidget(this);
    tbr_->setObjectName(QStringLiteral("tbrToolbar"));
    auto *row = new QHBoxLayout(tbr_);
    row->setContentsMargins(6, 3, 6, 3);
    row->setSpacing(6);

    auto *address = new QVBoxLayout;
    address->setSpacing(1);
    text1_ = new QLineEdit(tbr_);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setFixedWidth(60);
    text1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text1_->setProperty("helpContextId", 12);
    label1_ = new QLabel(tbr_);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont small = label1_->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    label1_->setFont(small);
    address->addStretch(1);
    address->addWidget(text1_);
    address->addWidget(label1_);
    address->addStretch(1);
    row->addLayout(address);
    row->addWidget(separator(tbr_));

    for (int i = 0; i < 4; ++i) {
        const QString stem = QLatin1String(kPictureStems[i]);
        btn_[i] = new PictureButton(QStringLiteral("btn%1").arg(i + 1), tbr_);
        btn_[i]->set_pictures(toolbar_picture(stem + QStringLiteral("_48.bmp")),
                              toolbar_picture(stem + QStringLiteral("_48_over.bmp")),
                              toolbar_picture(stem + QStringLiteral("_48_down.bmp")));
        const QString key = QLatin1String(kButtonKeys[i]);
        connect(btn_[i], &QToolButton::clicked, this, [this, key] { button_click(key); });
        row->addWidget(btn_[i]);
        if (i == 1)
            row->addSpacing(4);
    }
    row->addWidget(separator(tbr_));

    lamp_on_ = lamp_picture(true);
    lamp_off_ = lamp_picture(false);
    lamp_ = new QLabel(tbr_);
    lamp_->setObjectName(QStringLiteral("pbLampe"));
    // Sized once by the dark picture, so the row does not move while the lamp blinks.
    lamp_->setFixedSize(lamp_off_.size());
    lamp_->setPixmap(lamp_off_);
    row->addWidget(lamp_);

    auto *bars = new QVBoxLayout;
    bars->setSpacing(3);
    progress_ = progress_bar("progress", 12, tbr_);
    ru_progress_ = progress_bar("RU_ProgressBar", 6, tbr_);
    bars->addStretch(1);
    bars->addWidget(progress_);
    bars->addWidget(ru_progress_);
    bars->addStretch(1);
    auto *bar_box = new QWidget(tbr_);
    bar_box->setLayout(bars);
    bar_box->setFixedWidth(220);
    bars->setContentsMargins(4, 0, 0, 0);
    row->addWidget(bar_box);
    row->addStretch(1);
    setWidget(tbr_);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("tmrMainBar"));
    timer_->setInterval(500);
    connect(timer_, &QTimer::timeout, this, [this] { blink_lamp(); });

    install_address_box(text1_, AddressBoxKind::Toolbar);

    // However it comes loose (dragged off or floated), the bar takes its caption on
    // top and its own size; docked, its grip runs down its left end.
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        setFeatures(floating ? features() & ~QDockWidget::DockWidgetVerticalTitleBar
                             : features() | QDockWidget::DockWidgetVerticalTitleBar);
        if (floating)
            adjustSize();
    });

    // Double click on the floating window docks it; on the docked bar it floats.
    double_clicked = [this] {
        QCoreApplication::processEvents();
        if (isFloating())
            dock_toolbar(1);
        else
            align_docked_toolbar(0);
    };
    close_requested = [](bool &cancel) {
        // Outside program end a close is refused and the bar docks instead.
        // MainWindow::unload_steps sets app_closing before it closes the bar, so that close gets
        // through.
        if (app_closing)
            return;
        cancel = true;
        dock_toolbar(1);
    };
}

void MainBar::load()
{
    label1_->setText(get_text(7134));
    text1_->setToolTip(get_text(7133));
    // The text numbers run down as the buttons run up: btn1 takes 7132, btn4 takes 7129.
    for (int i = 0; i < 4; ++i)
        btn_[i]->setToolTip(get_text(7132 - i));
    lamp_->setToolTip(get_text(7128));
    setWindowTitle(get_text(7127));
    timer_->stop();
    show_dark_lamp();
}

PictureButton *MainBar::button(int n) const
{
    return n >= 1 && n <= 4 ? btn_[n - 1] : nullptr;
}

void MainBar::blink_lamp()
{
    lamp_lit_ = !lamp_lit_;
    lamp_->setPixmap(lamp_lit_ ? lamp_on_ : lamp_off_);
}

void MainBar::show_dark_lamp()
{
    // The flag is reset with the picture, so the first tick after a new start lights the lamp.
    lamp_lit_ = false;
    lamp_->setPixmap(lamp_off_);
}

void MainBar::button_click(const QString &key)
{
    // The buttons take no focus: the box typed into last has not been left.
    if (!show_stored_values())
        return;
    if (!article_open)
        return;
    MainWindow *mw = main_window();
    if (!mw)
        return;
    // The hidden command buttons carry the commands, whatever their own state.
    QPushButton *target = nullptr;
    if (key == QLatin1String("On"))
        target = mw->cmdAn();
    else if (key == QLatin1String("Off"))
        target = mw->cmdAus();
    else if (key == QLatin1String("Receive"))
        target = mw->cmdLNCVladen();
    else if (key == QLatin1String("Send"))
        target = mw->cmdSpeichern();
    // The signal is emitted directly because click() does nothing on a disabled button. A key that
    // matches none of the four leaves target null.
    if (target)
        emit target->clicked();
}

// --- the address boxes -------------------------------------------------------

void install_address_box(QLineEdit *box, AddressBoxKind kind)
{
    // To be called once per box: a second filter would run the rules twice for each event.
    box->installEventFilter(new AddressBoxFilter(box, kind));
    guard_numeric_insertions(box);
}

// Runs on the release, when the text already holds the new character, so the whole number is
// checked at every step: typing 65536 passes up to 6553 and is refused at the last digit.
// lncv_values[0] therefore follows each keystroke, not just the finished entry.
void address_box_key_up(QLineEdit *box, AddressBoxKind kind, int key, bool edited)
{
    // Locked while programming is on: Return there switches no other module on.
    if (reentered || box->isReadOnly())
        return;
    const bool toolbar = kind == AddressBoxKind::Toolbar;
    if (!edited) {
        // Nothing typed: the text is what LNCV 0 holds already.
        if (key == 13 && !box->text().isEmpty())
            if (MainWindow *mw = main_window())
                emit mw->cmdAn()->clicked();
        return;
    }
    // Compared as a double, so that a long entry such as 99999999999 is refused before numeric_int
    // makes an int of it. 0 and 65535 are both allowed.
    const double v = numeric_value(box->text());
    if (v < 0 || v > 65535) {
        // The message takes the focus from the box, and the resulting FocusOut would report the
        // same text a second time. Both boxes share the flag.
        reentered = true;
        ui::message_box(get_text(toolbar ? 7125 : 8031), ui::OkOnly | ui::Critical);
        reentered = false;
        box->clear();
        lncv_values[0] = kNoValue;
        // The toolbar box takes the focus back and ends here. The hidden box goes on: its text is
        // now empty, so Enter starts no programming, but the modified state is still updated.
        if (toolbar) {
            box->setFocus();
            return;
        }
    } else {
        const int address = numeric_int(box->text());
        lncv_values[0] = address;
        // The mirrors get the number written afresh, not the typed characters, so leading zeros do
        // not reach them.
        const QString text = QString::number(address);
        const int code = current_article_code;
        if (toolbar) {
            // The expert view has one target whatever the article. In the form view the field is
            // filled only for these five codes, and only while lncv_values[2] is at most 3.
            if (expert_view)
                set_box_text(find_control(QStringLiteral("txtTab"), 0), text);
            else if ((code == 8140 || code == 8141 || code == 8150 || code == 8151 || code == 8372) &&
                     lncv_values[2] <= 3)
                set_box_text(find_control(QStringLiteral("txtAdrSen"), 0), text);
        } else {
            if (expert_view)
                set_box_text(find_control(QStringLiteral("txtTab"), 0), text);
            if (code == 8150 || code == 8151)
                set_box_text(find_control(QStringLiteral("txtAdrSen"), 0), text);
        }
    }
    if (key == 13 && !box->text().isEmpty())
        if (MainWindow *mw = main_window())
            emit mw->cmdAn()->clicked();
    update_modified_state();
}

// Second check, for a value that no key release has tested. Only numbers above 65535 are reported;
// the box is then emptied and the stored address goes back to kNoValue.
void address_box_focus_lost(QLineEdit *box, AddressBoxKind kind)
{
    if (reentered || numeric_value(box->text()) <= 65535)
        return;
    reentered = true;
    ui::message_box(get_text(kind == AddressBoxKind::Toolbar ? 7126 : 8032), ui::OkOnly | ui::Critical);
    reentered = false;
    box->clear();
    lncv_values[0] = kNoValue;
}

void address_box_focus_gained(QLineEdit *box)
{
    // Selecting lets the next digit replace the old number. The text stays unselected only when it
    // counts as 0 and the stored address is 0 too.
    if (numeric_value(box->text()) != 0 || lncv_values[0] != 0)
        box->selectAll();
}
