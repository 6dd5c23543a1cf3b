#pragma once
// The programming toolbar frmMainBar: the module-address box Text1, the picture
// buttons btn1..btn4 (programming on, off, read, write), the lamp pbLampe that
// blinks while programming is on (tmrMainBar, 500 ms), and the two progress
// bars progress and RU_ProgressBar. It docks at the top of the main window or
// floats (editors/framework/docking.h).
#include "mainwindow/docking.h"

#include <QPixmap>
#include <QToolButton>

class QLabel;
class QLineEdit;
class QProgressBar;
class QTimer;

// A button that shows its normal, pointer-over and pressed pictures.
class PictureButton : public QToolButton
{
    Q_OBJECT
public:
    PictureButton(const QString &name, QWidget *parent);
    void set_pictures(const QPixmap &normal, const QPixmap &over, const QPixmap &down);
    // Which picture is shown: 0 normal, 1 pointer over, 2 pressed.
    int shown_picture() const { return shown_; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void show_picture(int which);
    QPixmap pictures_[3];
    int shown_ = 0;
};

class MainBar : public DockPanel
{
    Q_OBJECT
public:
    explicit MainBar(QWidget *parent);

    // Captions and tooltips from the text tables; the lamp dark, the timer stopped.
    void load();

    QLineEdit *text1() const { return text1_; }
    PictureButton *button(int n) const; // 1..4
    QLabel *lamp() const { return lamp_; }
    QProgressBar *progress() const { return progress_; }
    QProgressBar *ru_progress() const { return ru_progress_; }
    QTimer *timer() const { return timer_; }
    bool lamp_lit() const { return lamp_lit_; }

    // One tick of tmrMainBar.
    void blink_lamp();
    // The idle picture (callers put it in after stopping the timer).
    void show_dark_lamp();
    // The toolbar's command by key: "On", "Off", "Receive", "Send"; nothing
    // while no article is open.
    void button_click(const QString &key);

private:
    QWidget *tbr_ = nullptr;
    QLineEdit *text1_ = nullptr;
    QLabel *label1_ = nullptr;
    PictureButton *btn_[4] = {};
    QLabel *lamp_ = nullptr;
    QProgressBar *progress_ = nullptr, *ru_progress_ = nullptr;
    QTimer *timer_ = nullptr;
    QPixmap lamp_on_, lamp_off_;
    bool lamp_lit_ = false;
};

// The module-address boxes: Text1 of the toolbar and Text1_0 of the hidden bar
// share their rules; the hidden one reports with texts 8031/8032 and mirrors
// for 8150/8151 only.
enum class AddressBoxKind { Toolbar, HiddenBar };
void install_address_box(QLineEdit *box, AddressBoxKind kind);
// Key up (after every key pressed in the box): range check, LNCV 0, the
// mirrors, Enter starts programming, the modified state. Unless the user
// edited the text since the box took the focus, only Enter does its part.
void address_box_key_up(QLineEdit *box, AddressBoxKind kind, int key, bool edited = true);
void address_box_focus_lost(QLineEdit *box, AddressBoxKind kind);
void address_box_focus_gained(QLineEdit *box);
