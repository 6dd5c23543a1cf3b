#pragma once
// frm743103: the batch programming aid of the light and signal decoder. One command
// to LNCV 1 sets up all outputs (turnouts, 2-aspect signals or single consumers from
// a start address, factory settings, all deleted); the module is then read back.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

class BatchAid : public QDialog
{
    Q_OBJECT
public:
    explicit BatchAid(QWidget *parent = nullptr);

    void option_clicked(int index);
    void start();
    bool busy() const { return busy_; }
    int command_value() const { return batch_command_; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void text_edited();
    void set_busy(bool busy);
    bool read_back();

    QLineEdit *text1_;
    QPushButton *go_;
    QRadioButton *options_[5];
    int command_code_ = 0;
    int batch_command_ = 0;
    bool busy_ = false;
};

// Opens the aid modally over the main window, the overview disabled meanwhile.
void show_batch_aid();
