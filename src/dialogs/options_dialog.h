#pragma once
// The options dialog frmOptionen: connection kind and serial port, track
// gauge, hint and expert-table switches, and the user's catalogue articles.
// Its rules are in options_model.h; this window only wires controls to them.
#include "dialogs/options_model.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

class frmOptionen : public QDialog
{
    Q_OBJECT
public:
    explicit frmOptionen(QWidget *parent = nullptr);
    ~frmOptionen() override;

    options::OptionsModel &model() { return model_; }
    // The activation step: catalogue, port list, connection and article list
    // rebuilt (the first showing and the return from the entry editor).
    void activate();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void load();
    void fill_port_list();
    void port_changed();
    void port_key_release();
    void tab_changed(int tab);
    void ok_clicked();
    void article_button(int index);
    void rebuild_article_list_window();
    void sync_ok();

    options::OptionsModel model_;
    QStringList port_entries_;
    bool activated_once_ = false;
    bool select_after_click_ = false; // the port list got the focus by a click
    QTabWidget *tabs_ = nullptr;
    QPushButton *ok_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QComboBox *combo_ = nullptr;
    QButtonGroup *connection_ = nullptr;
    QButtonGroup *gauge_ = nullptr;
    QListWidget *modules_ = nullptr;
    QCheckBox *boxes_[options::BoxCount] = {};
};

// The menu command: the dialog, blocking the main window until it closes; a
// fresh one unless one is open already.
frmOptionen *show_options_dialog();
