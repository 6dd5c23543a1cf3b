#pragma once
// frmUeberblend: the common fade time of all outputs (LNCV 10, steps of 0.032 s).
#include <QDialog>

class QLineEdit;
class QPushButton;

class FadeTimeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FadeTimeDialog(QWidget *parent = nullptr);
    QLineEdit *field() const { return text1_; }
    QPushButton *ok_button() const { return ok_; }
    // OK: stores a time of 0 to 8.16 s and closes; anything else stays open.
    void ok_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void key_released();
    QLineEdit *text1_;
    QPushButton *ok_;
};

// Shows the dialog modally over the main window.
void show_fade_time_dialog();
// A typed "," becomes "."; returns true when the key is swallowed. allowed: the
// characters that pass besides Backspace.
bool filter_decimal_key(QLineEdit *box, QEvent *event, const QString &allowed);
