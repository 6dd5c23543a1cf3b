#pragma once
// Hints of the automation pages, built from numbered texts by topic or taken
// from the caller, shown in the hint dialog frmMeldung while Mflag is on.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTextEdit;
class QCheckBox;

// The text the hint dialog shows; emptied when the dialog closes.
extern QString hint_text;

// The hint of a topic (1..8, 100; 0 by the page tag when text is empty),
// falling back to text. Pure: shows nothing and changes no flag.
QString build_hint_text(const QString &text, int topic, const QString &page_tag);
// Builds the hint and shows it modally over the main window; returns when the
// dialog has closed. Nothing while Mflag is off. Topic 100 clears
// two_module_hint_pending.
void show_hint_text(const QString &text, int topic);

class frmMeldung : public QDialog
{
    Q_OBJECT
public:
    explicit frmMeldung(QWidget *parent = nullptr);
    QTextEdit *text1() const { return text1_; }
    QLabel *label() const { return label_; }
    QPushButton *cmdOK() const { return ok_; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QTextEdit *text1_ = nullptr;
    QLabel *label_ = nullptr;
    QPushButton *ok_ = nullptr;
    QCheckBox *check_ = nullptr;
};
