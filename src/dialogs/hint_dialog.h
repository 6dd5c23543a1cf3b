#pragma once
// The hint dialog frmMeldung: shows hint_text, which it empties when it closes.
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;

// The text the hint dialog shows; emptied when the dialog closes.
extern QString hint_text;

class frmMeldung : public QDialog
{
    Q_OBJECT
public:
    explicit frmMeldung(QWidget *parent = nullptr);
    QTextEdit *text1() const { return text1_; }
    QLabel *label() const { return label_; }
    QPushButton *cmdOK() const { return ok_; }
    // The help topic F1 opens: 991 over the block-section pages, else 900.
    int help_topic() const;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    QTextEdit *text1_ = nullptr;
    QLabel *label_ = nullptr;
    QPushButton *ok_ = nullptr;
    QCheckBox *check_ = nullptr;
};
