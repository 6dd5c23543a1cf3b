#pragma once
// The main window MDIstart and the members other subsystems reach: the MDI
// area, the menus (objectNames as "mnuDatei_10"; menus as "mnuMain_15"), the
// status bar sbProgrammierung, the hidden bar Picture1 with the working
// controls, the programming toolbar frmMainBar and the article list frmArtikel.
#include "platform/main_frame.h"

#include <QMainWindow>
#include <QSize>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QToolBar;
class MainBar;
class ArticleList;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    QMdiArea *mdi() const { return mdi_; }
    QComboBox *cmbArtikel() const { return cmbArtikel_; }
    QLineEdit *text1_hidden() const { return text1_; } // Text1(0) on the hidden bar
    QPushButton *cmdAn() const { return cmdAn_; }
    QPushButton *cmdAus() const { return cmdAus_; }
    QPushButton *cmdLNCVladen() const { return cmdLNCVladen_; }
    QPushButton *cmdSpeichern() const { return cmdSpeichern_; }
    QLabel *label1() const { return label1_; }
    QToolBar *picture1() const { return picture1_; }
    MainBar *main_bar() const { return main_bar_; }
    ArticleList *article_list_panel() const { return article_list_; }

    void set_status_panel(int panel, const QString &text);
    QString status_panel(int panel) const;

    // The load sequence (captions, registry values, screen check, start states,
    // docking, article list, menu pictures, show). False when the screen is
    // too small and the program was ended.
    bool load();
    // What every activation of the window runs.
    void activate();
    // The module an earlier run stored as its last (the option "reopen the last
    // module" on) opened as that article, once a run, at its start: an editor
    // closed during the run is never opened again by it.
    void reopen_last_module();
    // A click on the language menu's item (10 German, 20 English, 40 Spanish, 60 Dutch).
    void switch_language(int item);
    // The unload steps of the closing sequence (programming off, port, closing
    // log lines, registry values); the window then closes.
    void unload_steps();
    bool last_module_reopened() const { return last_module_reopened_; }
    // What a first run asks of the screen: the largest editor built so far
    // beside the docked article list.
    QSize first_run_size() const;
    // No toolkit menu of the panels: the view menu places the list, and the
    // toolbar must not be hidden where nothing brings it back.
    QMenu *createPopupMenu() override { return nullptr; }

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build_menus();
    void set_captions();
    void menu_clicked(QAction *action, const QString &array, int index, bool checked);
    void place_default_geometry();

    QMdiArea *mdi_ = nullptr;
    QToolBar *picture1_ = nullptr;
    QComboBox *cmbArtikel_ = nullptr;
    QLineEdit *text1_ = nullptr;
    QPushButton *cmdAn_ = nullptr, *cmdAus_ = nullptr, *cmdLNCVladen_ = nullptr, *cmdSpeichern_ = nullptr;
    QLabel *label1_ = nullptr, *label2_ = nullptr;
    QLabel *panel1_ = nullptr, *panel2_ = nullptr;
    MainBar *main_bar_ = nullptr;
    ArticleList *article_list_ = nullptr;
    bool last_module_reopened_ = false;
    bool closing_done_ = false;
};

// nullptr until the window has been created.
MainWindow *main_window();
// Creates the window on first use (its load runs then) and returns it. The
// window is the main frame of the lower folders from its creation on.
MainWindow *ensure_main_window();
// Lets the lower folders create the window where they need one (ensure_main_frame).
void create_main_window_on_demand();
// Destroys the window (tests, end of run).
void destroy_main_window();

// Menu items by objectName ("mnuAnsicht_20"); a name that is not there is ignored.
// set_menu_checked and menu_checked come with the main frame (platform/main_frame.h).
QAction *menu_item(const QString &name);
// Puts the picture on the item at a visible position of the menu at a visible
// position of the menu bar (hidden items take no position); a position that
// is not there is skipped.
void set_menu_item_bitmap(int menu_position, int item_position, const QPixmap &picture);
// The twelve menu pictures.
void set_menu_bitmaps();

// The article the stored last module names: an article number as it is, a
// four-digit article code as its article (7214 is 72140, 8372 stays 8372);
// "" for a value that names no article.
QString last_module_article(int stored);

// The screen check of the load: a screen below 800 x 600 pixels gets the
// message, the log line and the end of the program; true when it passes.
bool check_screen_size(QSize pixels);
// The restart program in the program folder.
QString restart_program_path();
