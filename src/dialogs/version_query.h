#pragma once
// The software-version query of article 8372 (frmFleischmann): asks for the
// module address, reads LNCV 16 and opens the mode-selection page of the
// module generation it belongs to, keeping the module's identity.
#include <QDialog>

class QLineEdit;
class QPushButton;

class frmFleischmann : public QDialog
{
    Q_OBJECT
public:
    explicit frmFleischmann(QWidget *parent = nullptr);

    QLineEdit *txtadr() const { return txtadr_; }
    QPushButton *cmdOK() const { return start_; }
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void start();
    void cancel();
    void failed(int result);
    bool address_ok() const;

    QLineEdit *txtadr_ = nullptr;
    QPushButton *start_ = nullptr;
};

// Shows the query modally over the main window (check_module_identity's step).
void show_version_query();
// The page the query opens for a software version.
QString version_query_page(int sw_version);
