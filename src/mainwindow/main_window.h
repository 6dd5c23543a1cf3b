#pragma once
// The main window MDIstart and the members other subsystems reach.
#include <QMainWindow>

class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    QMdiArea *mdi() const { return mdi_; }
    QComboBox *cmbArtikel() const { return cmbArtikel_; }
    QLineEdit *text1_hidden() const { return text1_; }  // Text1(0) on the hidden bar
    QPushButton *cmdAn() const { return cmdAn_; }
    QPushButton *cmdAus() const { return cmdAus_; }
    QPushButton *cmdLNCVladen() const { return cmdLNCVladen_; }
    QPushButton *cmdSpeichern() const { return cmdSpeichern_; }
    QLabel *label1() const { return label1_; }

    void set_status_panel(int panel, const QString &text);
    QString status_panel(int panel) const;

private:
    QMdiArea *mdi_ = nullptr;
    QComboBox *cmbArtikel_ = nullptr;
    QLineEdit *text1_ = nullptr;
    QPushButton *cmdAn_ = nullptr, *cmdAus_ = nullptr, *cmdLNCVladen_ = nullptr, *cmdSpeichern_ = nullptr;
    QLabel *label1_ = nullptr;
    QLabel *panel1_ = nullptr, *panel2_ = nullptr;
};

// nullptr until the window has been created.
MainWindow *main_window();
// Creates the window on first use (its load runs then) and returns it.
MainWindow *ensure_main_window();
// Destroys the window (tests, end of run).
void destroy_main_window();
