#pragma once
// frmRESET: the delete commands of the automation modules, written as a code
// into LNCV 2 (97 switching LNCVs, 98 all LNCVs to 0, 99 factory settings).
// A window of its own beside the main window; it does not block the program.
#include <QDialog>
#include <QPointer>
#include <cstdint>

class EditorForm;
class QPushButton;
class QRadioButton;

// Shared with the light and signal decoder's batch programming aid.
extern int32_t lncv_command_code;

class ResetDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ResetDialog(EditorForm *opener, QWidget *parent = nullptr);
    EditorForm *opener() const { return opener_; }
    // The editor that opened the dialog is still open for the same article.
    bool opener_alive() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow_opener();
    void option_chosen(int index);
    void execute();
    void close_opener();

    QPointer<EditorForm> opener_;
    int article_code_ = 0;
    bool running_ = false;
    QPushButton *clear_ = nullptr;
};

// Shows the dialog for the page: the one still open for it, else a fresh one.
ResetDialog *show_reset_dialog(EditorForm *opener);
