/*
 * Builds the program's one main window with its menus, hidden command bar, status bar, toolbar and
 * article list, and runs it from first placement to shutdown. ensure_main_window creates it,
 * publishes it in g_main and installs g_frame, through which other code reaches it, and only then
 * calls load(). Menu clicks pass through menu_clicked to the command dispatcher, while the
 * toolbar's clicks arrive at the hidden command buttons. Closing goes through closeEvent, which
 * asks the editor first, and then through unload_steps, which ends the link, the log and the
 * docked panels.
 */
#include "mainwindow/main_window.h"

#include "editors/automation/core/mode_flags.h"
#include "editors/automation/core/operating_modes.h"
#include "editors/framework/editor_dispatch.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/neighbours.h"
#include "link/test_window.h"
#include "mainwindow/article_choice.h"
#include "mainwindow/article_list.h"
#include "mainwindow/bar_pictures.h"
#include "mainwindow/docking.h"
#include "mainwindow/hint_text.h"
#include "mainwindow/main_bar.h"
#include "mainwindow/menu_commands.h"
#include "mainwindow/programming_commands.h"
#include "platform/keyboard_rule.h"
#include "platform/menu_owner.h"
#include "platform/ui_dialogs.h"
#include "services/app_paths.h"
#include "services/catalogue.h"
#include "services/change_tracking.h"
#include "services/language.h"
#include "services/log.h"
#include "services/pictures.h"
#include "services/programming_state.h"
#include "services/settings.h"
#include "services/system_services.h"
#include "services/working_state.h"
#include "texts/own_texts.h"
#include "texts/texts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QWindow>
#include <QToolBar>

namespace
{

// The single window, owned here. It is null until the constructor has returned and again as soon
// as the destructor body has run, so users of main_window() must expect null.
MainWindow *g_main = nullptr;

// The window as the lower folders reach it.
class MainWindowFrame final : public MainFrame
{
public:
    // g_frame keeps no copy of the window: each call reads g_main afresh, so the frame object can
    // outlive the window and then answers with null or empty values.
    QWidget *window() const override { return g_main; }
    QMdiArea *mdi_area() const override { return g_main ? g_main->mdi() : nullptr; }
    // Looks up a control by its object name, actions first, so a menu item wins over a widget of
    // the same name. The first matching widget that does not lie inside the MDI area is taken.
    QObject *item(const QString &name) const override
    {
        if (!g_main)
            return nullptr;
        if (auto *a = g_main->findChild<QAction *>(name))
            return a;
        // Editor windows carry controls of the same names (Label1, Text1): only
        // the main window's own controls count.
        for (QWidget *w : g_main->findChildren<QWidget *>(name))
            if (!g_main->mdi()->isAncestorOf(w))
                return w;
        return nullptr;
    }
    void set_status_panel(int panel, const QString &text) override
    {
        if (g_main)
            g_main->set_status_panel(panel, text);
    }
    QString status_panel(int panel) const override { return g_main ? g_main->status_panel(panel) : QString(); }
    QComboBox *article_box() const override { return g_main ? g_main->cmbArtikel() : nullptr; }
    QLineEdit *module_address_box() const override
    {
        if (!g_main)
            return nullptr;
        if (QWidget *bar = g_main->findChild<QWidget *>(QStringLiteral("frmMainBar")))
            if (auto *box = bar->findChild<QLineEdit *>(QStringLiteral("Text1")))
                return box;
        // Without the toolbar only a box outside the editors will do: editor
        // windows have controls named Text1 too.
        return qobject_cast<QLineEdit *>(item(QStringLiteral("Text1")));
    }
    void run_programming_on() override { programming_on_command(); }
    void run_programming_off() override { programming_off_command(); }
    void show_hint(const QString &text, int topic) override { show_hint_text(text, topic); }
    void add_to_hint(const QString &text) override { hint_text += text; }
    void clear_hint() override { hint_text.clear(); }
    void rebuild_article_list() override { rebuild_article_list_window(); }
    void stop_lamp() override
    {
        // A lamp stopped in its lit phase would go on showing programming mode.
        if (MainBar *bar = g_main ? g_main->main_bar() : nullptr) {
            bar->timer()->stop();
            bar->show_dark_lamp();
        }
    }
};
MainWindowFrame g_frame;

// One row of the menu tree. text 0: the design caption stays.
struct MenuRow {
    const char *array; // "mnuDatei"; nullptr for a menu of the bar
    int index;
    const char *caption;
    int text;
    QKeyCombination shortcut;
    int help;
    enum Flags { None = 0, Separator = 1, Hidden = 2, Disabled = 4, Checkable = 8, Checked = 16 };
    int flags;
};

// The default value stands for no shortcut; build_menus compares with it before setting a key.
constexpr QKeyCombination kNoKey{};
constexpr QKeyCombination ctrl(Qt::Key k)
{
    return QKeyCombination(Qt::ControlModifier, k);
}

struct MenuDef {
    int index;         // mnuMain(index)
    const char *array; // the items' control array
    const char *caption;
    int text;
    int help;
    bool hidden;
    std::initializer_list<MenuRow> rows;
};

using R = MenuRow;
// The whole menu tree as data, read by build_menus. Array and index form the object name by which
// other code finds an item, and they also select its command, so changing either breaks both. The
// German captions are what shows until set_captions runs, and those with text 0 remain. Hidden
// rows are still created, so they can be made visible later.
const MenuDef kMenus[] = {
    {0,
     "mnuDatei",
     "&Datei",
     8043,
     7,
     false,
     {{"mnuDatei", 10, "LNCV-Datei ö&ffnen", 8044, ctrl(Qt::Key_O), 7, R::None},
      {"mnuDatei", 20, "LNCV-Datei &speichern", 8045, ctrl(Qt::Key_S), 7, R::None},
      {"mnuDatei", 30, "LNCV-Datei speichern &unter...", 8046, kNoKey, 7, R::None},
      {"mnuDatei", 31, "", 0, kNoKey, 0, R::Separator},
      {"mnuDatei", 35, "&Drucken", 8047, ctrl(Qt::Key_P), 8, R::None},
      {"mnuDatei", 40, "", 0, kNoKey, 0, R::Separator},
      {"mnuDatei", 50, "&Beenden", 8048, ctrl(Qt::Key_Q), 0, R::None}}},
    {10,
     "mnuAllgemein",
     "Allge&mein",
     8049,
     0,
     false,
     {{"mnuAllgemein", 10, "&Optionen", 8050, kNoKey, 11, R::None},
      {"mnuAllgemein", 20, "", 0, kNoKey, 0, R::Separator | R::Hidden},
      {"mnuAllgemein", 30, "&Werkseinstellungen laden?", 8051, kNoKey, 0, R::Hidden | R::Disabled}}},
    {15,
     "mnuAnsicht",
     "&Ansicht",
     8052,
     9,
     false,
     {{"mnuAnsicht", 0, "Expertenansicht", 8053, kNoKey, 9, R::Disabled},
      {"mnuAnsicht", 10, "Formularansicht", 8054, kNoKey, 9, R::Disabled},
      {"mnuAnsicht", 15, "", 0, kNoKey, 0, R::Separator},
      {"mnuAnsicht", 20, "Artikelliste anzeigen", 8065, kNoKey, 0, R::Checkable},
      {"mnuAnsicht", 25, "Artikelliste links", 8066, kNoKey, 0, R::Checkable},
      {"mnuAnsicht", 30, "Artikelliste rechts", 8067, kNoKey, 0, R::Checkable},
      {"mnuAnsicht", 35, "", 0, kNoKey, 0, R::Separator | R::Hidden},
      {"mnuAnsicht", 40, "Programmiermenü", 8068, kNoKey, 0, R::Hidden | R::Checkable | R::Checked}}},
    {20,
     "mnuMoni",
     "M&onitor",
     8055,
     10,
     false,
     {{"mnuMoni", 10, "Monitor starten", 8056, kNoKey, 10, R::None},
      {"mnuMoni", 20, "Monitor Beenden", 8057, kNoKey, 10, R::None}}},
    {25,
     "mnuSpeech",
     "&Sprache",
     8058,
     0,
     false,
     {{"mnuSpeech", 10, "&Deutsch", 8059, kNoKey, 0, R::None},
      {"mnuSpeech", 20, "Englisch", 8060, kNoKey, 0, R::None},
      {"mnuSpeech", 30, "Französisch", 8064, kNoKey, 0, R::Hidden},
      {"mnuSpeech", 40, "Spanisch", 8070, kNoKey, 0, R::None},
      {"mnuSpeech", 50, "Tschechisch", 8071, kNoKey, 0, R::Hidden},
      {"mnuSpeech", 60, "Niederländisch", 8072, kNoKey, 0, R::None}}},
    {26,
     "mnuTest",
     "TESTPROGS",
     0,
     0,
     true,
     {{"mnuTest", 0, "CV-WERTE", 0, kNoKey, 0, R::None},
      {"mnuTest", 1, "Ausgänge", 8069, kNoKey, 0, R::None},
      {"mnuTest", 2, "CV-ORG-BUFFER", 0, kNoKey, 0, R::None},
      {"mnuTest", 3, "Artikel.dat", 0, kNoKey, 0, R::None},
      {"mnuTest", 50, "COMPORT-LOGGING", 0, kNoKey, 0, R::None},
      {"mnuTest", 60, "Slot0 Anfrage", 8074, kNoKey, 0, R::None}}},
    {30,
     "mnuHilfe",
     "&?",
     0,
     0,
     false,
     {{"mnuHilfe", 10, "&Inhalt ...", 8061, kNoKey, 0, R::None},
      {"mnuHilfe", 15, "Inde&x ...", 8062, kNoKey, 0, R::None},
      {"mnuHilfe", 17, "Nach Updates suchen ...", 8073, kNoKey, 0, R::None},
      {"mnuHilfe", 19, "", 0, kNoKey, 0, R::Separator},
      {"mnuHilfe", 20, "Inf&o", 8063, kNoKey, 0, R::None}}},
};

QString item_name(const char *array, int index)
{
    // "mnuDatei" and 10 give "mnuDatei_10", the form that menu_item and load() use.
    return QLatin1String(array) + u'_' + QString::number(index);
}

// Menu group of the dispatcher by control array.
int menu_group(const QString &array)
{
    if (array == QLatin1String("mnuDatei"))
        return 0;
    if (array == QLatin1String("mnuAllgemein"))
        return 10;
    if (array == QLatin1String("mnuAnsicht"))
        return 15;
    if (array == QLatin1String("mnuMoni"))
        return 20;
    if (array == QLatin1String("mnuHilfe"))
        return 30;
    // mnuSpeech and mnuTest end here as well, but menu_clicked has dealt with them before it asks
    // for the group.
    return -1;
}

struct MenuPicture {
    const char *image;
    // Positions counted from 0 among the visible entries, separators included; they are not the
    // index values of kMenus.
    int menu, item;
};
// Because hidden entries are not counted, Spanisch is item 2 of its menu: Französisch before it is
// hidden. In the first menu the separators do count, which puts Drucken at 4 and Beenden at 6.
// Hiding, showing or inserting an entry in kMenus shifts the positions after it, and this table
// must follow.
constexpr MenuPicture kMenuPictures[] = {
    {"imgDrucker", 0, 4},   {"imgEnde", 0, 6}, {"imgOptionen", 1, 0},  {"imgTabelle", 2, 0},
    {"imgTabelle10", 2, 1}, {"imgForm", 2, 2}, {"imgMonitorOn", 3, 0}, {"imgMonitorOff", 3, 1},
    {"imgDE", 4, 0},        {"imgEN", 4, 1},   {"imgES", 4, 2},        {"imgNLD", 4, 3},
};

QList<QAction *> visible_actions(const QList<QAction *> &actions)
{
    QList<QAction *> out;
    for (QAction *a : actions)
        if (a->isVisible())
            out << a;
    return out;
}

// The first run has no stored geometry: a centred window of the wanted size,
// as far as the screen allows, and never below 800 x 600.
QRect default_geometry(const QRect &available, QSize wanted)
{
    // The minimum is applied first and the screen limit last, so the screen wins. A wanted 700 x
    // 900 on an available 1920 x 860 becomes 800 x 860; on a screen 640 wide the window is 640
    // wide.
    const int w = std::min(available.width(), std::max(800, wanted.width()));
    const int h = std::min(available.height(), std::max(600, wanted.height()));
    QRect r(0, 0, w, h);
    r.moveCenter(available.center());
    return r;
}

} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIstart"));
    install_dialog_access();
    ui::return_keyboard_after_dialogs();
    close_menus_of_other_windows();
    setWindowTitle(QStringLiteral("Korvista"));
    // The program's picture, not the toolkit's, in every window's corner (also maximised editors).
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(built_in_module_picture())));
    setDockOptions(QMainWindow::AnimatedDocks);
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdi"));
    mdi_->setBackground(QColor(0x9e, 0xa7, 0xb3));
    setCentralWidget(mdi_);

    // The older button bar stays hidden; its controls are the program's working controls.
    picture1_ = new QToolBar(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setMovable(false);
    picture1_->toggleViewAction()->setVisible(false);
    label1_ = new QLabel(QStringLiteral("Moduladresse:"), picture1_);
    label1_->setObjectName(QStringLiteral("Label1"));
    text1_ = new QLineEdit(picture1_);
    text1_->setObjectName(QStringLiteral("Text1_0"));
    text1_->setFixedWidth(60);
    cmdAn_ = new QPushButton(QStringLiteral("Programmierung &ein"), picture1_);
    cmdAn_->setObjectName(QStringLiteral("cmdAn"));
    cmdAus_ = new QPushButton(QStringLiteral("Programmierung a&us"), picture1_);
    cmdAus_->setObjectName(QStringLiteral("cmdAus"));
    cmdLNCVladen_ = new QPushButton(QStringLiteral("Modul aus&lesen"), picture1_);
    cmdLNCVladen_->setObjectName(QStringLiteral("cmdLNCVladen"));
    cmdSpeichern_ = new QPushButton(QStringLiteral("Modul &speichern"), picture1_);
    cmdSpeichern_->setObjectName(QStringLiteral("cmdSpeichern"));
    label2_ = new QLabel(QStringLiteral("Artikel Nr.:"), picture1_);
    label2_->setObjectName(QStringLiteral("Label2"));
    cmbArtikel_ = new QComboBox(picture1_);
    cmbArtikel_->setObjectName(QStringLiteral("cmbArtikel"));
    cmbArtikel_->installEventFilter(this);
    // The order of this list is the order of the controls in the bar.
    for (QWidget *w : std::initializer_list<QWidget *>{label1_, text1_, cmdAn_, cmdAus_, cmdLNCVladen_, cmdSpeichern_,
                                                       label2_, cmbArtikel_})
        picture1_->addWidget(w);
    addToolBar(Qt::TopToolBarArea, picture1_);
    picture1_->hide();
    // Shares the toolbar box's rules, but with its own message texts and its own choice of mirror
    // fields.
    install_address_box(text1_, AddressBoxKind::HiddenBar);
    // These four connections are the common way in: the toolbar's buttons and Enter in an address
    // box emit the same signals, even while the buttons are disabled or hidden.
    connect(cmdAn_, &QPushButton::clicked, this, [] { programming_on_command(); });
    connect(cmdAus_, &QPushButton::clicked, this, [] { programming_off_command(); });
    connect(cmdLNCVladen_, &QPushButton::clicked, this, [] { read_module_command(); });
    connect(cmdSpeichern_, &QPushButton::clicked, this, [] { write_module_command(); });

    auto *sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sbProgrammierung"));
    panel1_ = new QLabel(sb);
    panel1_->setObjectName(QStringLiteral("sbProgrammierung_1"));
    panel2_ = new QLabel(sb);
    panel2_->setObjectName(QStringLiteral("sbProgrammierung_2"));
    for (QLabel *panel : {panel1_, panel2_}) {
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        panel->setMinimumWidth(160);
    }
    // The stretch factors share the width 3 to 2 between the panels.
    sb->addWidget(panel1_, 3);
    sb->addWidget(panel2_, 2);
    setStatusBar(sb);

    build_menus();

    main_bar_ = new MainBar(this);
    article_list_ = new ArticleList(this);
    // A new window has a new, empty list.
    article_list_filled = false;
}

// Child widgets are destroyed after this body. Clearing g_main and the frame first means that code
// called during their destruction finds no window instead of a half-destroyed one. The test keeps
// a window that is not the published one from withdrawing it.
MainWindow::~MainWindow()
{
    if (g_main == this) {
        g_main = nullptr;
        install_main_frame(nullptr);
    }
}

void MainWindow::build_menus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    for (const MenuDef &def : kMenus) {
        QMenu *menu = bar->addMenu(QString::fromUtf8(def.caption));
        const QString name = item_name("mnuMain", def.index);
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        // Kept as a property so that set_captions can find the text number later without going
        // back to the table.
        menu->menuAction()->setProperty("textNumber", def.text);
        menu->menuAction()->setProperty("helpContextId", def.help);
        menu->menuAction()->setVisible(!def.hidden);
        for (const MenuRow &row : def.rows) {
            QAction *a =
                (row.flags & R::Separator) ? menu->addSeparator() : menu->addAction(QString::fromUtf8(row.caption));
            a->setObjectName(item_name(row.array, row.index));
            a->setProperty("textNumber", row.text);
            a->setProperty("helpContextId", row.help);
            if (row.shortcut != kNoKey)
                a->setShortcut(QKeySequence(row.shortcut));
            // visible_actions relies on this flag, so the picture positions depend on it.
            a->setVisible(!(row.flags & R::Hidden));
            a->setEnabled(!(row.flags & R::Disabled));
            a->setCheckable(row.flags & R::Checkable);
            a->setChecked(row.flags & R::Checked);
            // A separator has no command and gets no connection.
            if (row.flags & R::Separator)
                continue;
            // Array and index are copied into the lambda, which runs long after this loop has
            // ended.
            const QString array = QLatin1String(row.array);
            const int index = row.index;
            connect(a, &QAction::triggered, this,
                    [this, a, array, index](bool checked) { menu_clicked(a, array, index, checked); });
        }
    }
}

// Sends one menu click to its command. Qt has already toggled a checkable item when the click
// arrives, so the mark is first put back: an unchecked item arrives with checked true and is set
// to false again. Then pending input is taken over where needed, languages and test tables go
// their own ways, and the rest is passed on by group and index.
void MainWindow::menu_clicked(QAction *action, const QString &array, int index, bool checked)
{
    // A command that takes the values out (a file, the report, the close or
    // language question) takes them as the window shows them: the box typed into
    // last counts as left. Any other item leaves that box as it is.
    const bool takes_values_out =
        array == QLatin1String("mnuDatei") || array == QLatin1String("mnuSpeech") || array == QLatin1String("mnuTest");
    // The commands read the check mark as it was before the click and set it themselves.
    if (action->isCheckable())
        action->setChecked(!checked);
    // A refused value stops the command, so nothing is saved, printed or closed with an entry that
    // was not accepted.
    if (takes_values_out && !show_stored_values())
        return;
    if (array == QLatin1String("mnuSpeech")) {
        switch_language(index);
        return;
    }
    if (array == QLatin1String("mnuTest")) {
        dump_test_tables(int16_t(index));
        return;
    }
    const int group = menu_group(array);
    if (group < 0)
        return;
    // Set before the command runs, so that run_menu_command already finds the new view in
    // expert_view.
    if (group == 15 && index == 0)
        expert_view = true;
    else if (group == 15 && index == 10)
        expert_view = false;
    run_menu_command(index, group);
}

void MainWindow::set_captions()
{
    // Covers all actions below the window, not just the menus. One without the property reads as 0
    // and keeps its caption, as do separators and rows with text 0.
    for (QAction *a : findChildren<QAction *>()) {
        const int n = a->property("textNumber").toInt();
        if (n > 0)
            a->setText(get_text(n));
    }
    label1_->setText(get_text(8042));
    label2_->setText(get_text(8041));
    cmdAn_->setText(get_text(8040));
    cmdAus_->setText(get_text(8039));
    cmdLNCVladen_->setText(get_text(8038));
    cmdSpeichern_->setText(get_text(8037));
}

void MainWindow::place_default_geometry()
{
    // A window not yet assigned to a screen falls back to the primary one; with no screen at all
    // the geometry stays as it is.
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame goes round the window: where the platform knows it before the
    // window shows, the window leaves room for it.
    create();
    // setGeometry places the area inside the frame. Taking the margins off the available area
    // first keeps the title bar and borders on the screen as well.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    setGeometry(default_geometry(screen->availableGeometry().marginsRemoved(frame), first_run_size()));
}

// Adds up the parts around the largest editor. The result is only a wish: default_geometry still
// applies the minimum and the screen limit. It uses the article list's size hint, which is why
// load() fills the list before it asks for a first-run geometry.
QSize MainWindow::first_run_size() const
{
    // The largest editor, maximised in its frame, beside the docked article
    // list, below the menus and the toolbar, above the status bar.
    const QSize editor = largest_editor_size();
    const QStyle *s = style();
    // Doubled for the left and right edges across, and for the top and bottom edges down.
    const int frame = 2 * s->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int title = s->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const int separator = s->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    const int w = editor.width() + frame + separator + article_list_->sizeHint().width();
    const int h = editor.height() + frame + title + menuBar()->sizeHint().height() + separator +
                  main_bar_->sizeHint().height() + findChild<QStatusBar *>()->sizeHint().height();
    return {w, h};
}

// Brings the built window into its starting state: captions, stored settings, screen check,
// command states, toolbar and article list. It must run after g_main is set, because helpers such
// as set_menu_bitmaps reach the window through main_window(). Returns false when the screen is too
// small, leaving the remaining steps undone.
bool MainWindow::load()
{
    set_captions();
    last_module_reopened_ = false;
    // Read before the window takes its stored geometry: nothing stored yet means first run.
    const bool geometry_stored = read_registry_value(1, registry_key, QStringLiteral("mBreite")).toLongLong() > 0 &&
                                 read_registry_value(1, registry_key, QStringLiteral("mHoehe")).toLongLong() > 0;
    load_or_save_settings(QStringLiteral("lesen"));
    // Stored for a screen that is gone or was larger: the window must stay reachable.
    if (QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        // The area of all screens together, so a window on a second monitor is kept. Only one that
        // lies wholly outside, or is wider or higher than the whole area, is placed anew.
        const QRect desktop = screen->availableVirtualGeometry();
        if (!desktop.intersects(geometry()) || width() > desktop.width() || height() > desktop.height())
            place_default_geometry();
    }

    QScreen *screen = QGuiApplication::primaryScreen();
    // Qt gives the size in device-independent pixels, so scaling counts: a 1920 x 1080 screen at
    // 200 percent is 960 x 540 and fails.
    if (screen && !check_screen_size(screen->size()))
        return false;

    // Only the look of the buttons is switched off here. The command path through the clicked
    // signals stays open, and button_click makes its own test for an open article.
    for (const char *n : {"cmdAn", "cmdAus", "cmdLNCVladen", "cmdSpeichern", "btn1", "btn2", "btn3", "btn4"})
        set_main_item_enabled(QLatin1String(n), false);
    for (const char *n : {"mnuDatei_10", "mnuDatei_20", "mnuDatei_30"})
        set_main_item_enabled(QLatin1String(n), false);
    set_main_item_enabled(QStringLiteral("mnuMoni_10"), true);
    set_main_item_enabled(QStringLiteral("mnuMoni_20"), false);

    // Docked left marks items 20 and 25, docked right marks 20 and 30. With hFormDock false, 25
    // and 30 stay unmarked, and 20 is marked only if hDockLeft is false too.
    set_menu_checked(QStringLiteral("mnuAnsicht_20"), !hDockLeft || hFormDock);
    set_menu_checked(QStringLiteral("mnuAnsicht_25"), hFormDock && hDockLeft);
    set_menu_checked(QStringLiteral("mnuAnsicht_30"), hFormDock && !hDockLeft);

    load_mode_names();

    main_bar_->load();
    dock_toolbar(1);
    install_test_buttons();
    if (!geometry_stored) {
        article_list_->load(); // its width counts for the first size
        place_default_geometry();
    }

    if (!article_list_filled) {
        article_list_->load();
        if (hFormDock) {
            addDockWidget(hDockLeft ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, article_list_);
        } else {
            // Added to a dock area first and then floated, so that the window knows a place to
            // which the list can return.
            addDockWidget(Qt::LeftDockWidgetArea, article_list_);
            article_list_->setFloating(true);
            // 140 less than the window's height, but at least 360: a window 600 high gives 460,
            // one 480 high gives 360.
            article_list_->resize(article_list_->sizeHint().width(), std::max(360, height() - 140));
        }
        article_list_->show();
        // Comes after the menus are built and their items hidden or shown, since the pictures are
        // placed by visible position.
        set_menu_bitmaps();
        show();
        // The floating list opens at the left edge below the window's bars.
        if (article_list_->isFloating())
            article_list_->move(mdi_->mapToGlobal(QPoint(0, 2)));
    }
    return true;
}

// Both limits are inclusive: 800 x 600 passes, 1024 x 599 does not. On failure the user is told,
// the same message goes to the log, and the program is ended from here.
bool check_screen_size(QSize pixels)
{
    if (pixels.width() >= 800 && pixels.height() >= 600)
        return true;
    const QString message = get_text(8033) + QStringLiteral("\r\n\r\n") +
                            QString::fromUtf8("Korvista benötigt eine minimale Bildschirm Auflösung von 800 X 600 "
                                              "Pixel.") +
                            QStringLiteral("\r\n") + get_text(8036) + QString::number(pixels.width()) +
                            QStringLiteral(" x ") + QString::number(pixels.height()) + QStringLiteral(") .") +
                            QStringLiteral("\r\n") + get_text(8034);
    ui::message_box(message, ui::OkOnly | ui::Critical);
    write_log(200, message, current_article_code);
    end_program_now(0);
    return false;
}

// Turns the stored number into the text for the article box, or into an empty string if it names
// no article. 8372 and 83720 both give "8372" without a further test. 8150 becomes 81500, while a
// five-digit number is taken as it stands; these must pass valid_article_number.
QString last_module_article(int stored)
{
    // 8372 is its own code; stored, it carries the "0" of an article number.
    constexpr int kOwnCode = 8372;
    if (stored == kOwnCode || stored == kOwnCode * 10)
        return QString::number(kOwnCode);
    // A four-digit code names the article it is the first four digits of.
    const int article = stored >= 1000 && stored <= 9999 ? stored * 10 : stored;
    const QString text = QString::number(article);
    return valid_article_number(text) ? text : QString();
}

// Opens the editor of the last module once per load(), and only from a neutral state: the setting
// is on, a number is stored, the catalogue has entries, and no article or expert view is in use.
void MainWindow::reopen_last_module()
{
    if (last_module_reopened_ || !lastview || xLastModule == 0 || current_article_code != 0 || article_open ||
        expert_view || catalogue_count <= 0)
        return;
    // Set before the number is checked, so an unusable setting is logged once and not at each
    // later call.
    last_module_reopened_ = true;
    const QString article = last_module_article(xLastModule);
    if (article.isEmpty()) {
        write_log_line(QStringLiteral(": Einstellung xLastModule=\"%1\" ist keine Artikelnummer").arg(xLastModule));
        return;
    }
    // The text goes in without a pick; the one change handling below opens the editor.
    article_pick_pending = false;
    set_article_text(article);
    article_pick_pending = true;
    // Called by hand with article_pick_pending true, so this call counts as a pick. The flag is
    // cleared right after it, so that later text changes are not taken for one.
    cmbArtikel_change();
    article_pick_pending = false;
    // Without a window manager the window may come active only later: the page
    // shows then as it does where it opened in an active window.
    keyboard_placed_while_inactive(this);
}

// Runs at each activation, not just the first. The test menu is therefore hidden again whenever
// the window becomes active, even if it was made visible in between.
void MainWindow::activate()
{
    unsetCursor();
    if (QAction *test = menu_item(QStringLiteral("mnuMain_26")))
        test->setVisible(false);
    mode_click_armed = false;
    set_editor_help_ids();
}

bool MainWindow::event(QEvent *event)
{
    // The test for g_main leaves out activations that arrive before the window is published or
    // after it has been withdrawn.
    if (event->type() == QEvent::WindowActivate && g_main == this)
        activate();
    return QMainWindow::event(event);
}

// Takes the marks off the three article list items when the window gets small. Nothing happens
// before the registry settings are loaded, since early resizes during construction say nothing
// about the user's choice.
void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (!registry_settings_loaded || g_main != this)
        return;
    auto clear_marks = [] {
        for (const char *n : {"mnuAnsicht_20", "mnuAnsicht_25", "mnuAnsicht_30"})
            set_menu_checked(QLatin1String(n), false);
    };
    // At a width of 784 the marks go and the list is not repainted; from 785 on, the height
    // decides.
    if (width() <= 784) {
        clear_marks();
        return;
    }
    if (height() <= 584)
        clear_marks();
    // The integer division gives 180, so the list is repainted only from a height of 181.
    if (height() > 2700 / 15)
        article_list_->update();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Nothing is typed into the article box: only a pick chooses an article.
    if (watched == cmbArtikel_ && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        // Returning true swallows the key before the combo box sees it. Keys that neither test
        // claims go on to normal handling.
        if (cmbArtikel_key(ke->key()))
            return true;
        if (classic_key_code(ke) >= 0)
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// May be reached twice. The first pass saves the settings, asks about the open editor and runs the
// shutdown steps; after these closing_done_ is set, and a further close is accepted at once
// without asking or saving again.
void MainWindow::closeEvent(QCloseEvent *event)
{
    if (closing_done_) {
        event->accept();
        return;
    }
    if (isMinimized())
        showNormal();
    // Set before the editor is asked and taken back on cancel. While it is true the toolbar lets
    // itself be closed instead of docking, so leaving it set would change a window that stays
    // open.
    app_closing = true;
    load_or_save_settings(QStringLiteral("schreiben"));
    bool cancel = false;
    confirm_editor_close(cancel);
    if (cancel) {
        // The window stays; so do the panels that close only with it.
        app_closing = false;
        event->ignore();
        return;
    }
    QCoreApplication::processEvents();
    unload_steps();
    event->accept();
}

// The order matters: the owed stop is sent while the port is still open, the last lines are
// written before the log closes, and the settings are saved before the panels close, so that their
// closed state is not what gets stored.
void MainWindow::unload_steps()
{
    app_closing = true;
    send_stop_owed();
    if (fw::port_open())
        fw::close_port();
    write_log(0, get_text(8035));
    write_log(0, QString(51, u'*'));
    close_log();
    QCoreApplication::processEvents();
    // A minimized window is restored first, so that the settings are taken from its normal state.
    if (isMinimized())
        showNormal();
    load_or_save_settings(QStringLiteral("schreiben"));
    closing_done_ = true;
    // The panels go with the window; a floating one would keep the program alive.
    main_bar_->close();
    article_list_->close();
}

// Path of the helper that restarts the program, expected in the program's own directory; only the
// ending differs between the platforms.
QString restart_program_path()
{
#ifdef Q_OS_WIN
    return app_dir + QStringLiteral("/RestartKVT.exe");
#else
    return app_dir + QStringLiteral("/RestartKVT");
#endif
}

// Changes the language by storing the new one and starting the restart helper. An open editor is
// closed first, which gives the user the chance to save. If the helper is not installed, a message
// is shown and the language stays as it was.
void MainWindow::switch_language(int item)
{
    if (article_open || expert_view) {
        close_active_child();
        // "Abbrechen" at the save question keeps the editor, and with it the language.
        if (article_open)
            return;
    } else {
        // With no editor to close, a stop that is still owed is sent here.
        send_stop_owed();
    }
    const QString restart = restart_program_path();
    if (!QFileInfo(restart).isFile()) {
        ui::message_box(QStringLiteral("In dieser Version nicht nutzbar!"), ui::OkOnly | ui::Critical);
        return;
    }
    // The menu index is ten times the language number: Spanisch with 40 gives 4.
    const int id = item / 10;
    if (id == language_id)
        return;
    language_id = static_cast<int16_t>(id);
    load_qt_translation(id);
    // Stored before the helper is started, so the choice is already on disk whatever becomes of
    // that start.
    write_ini_value(ini_path, QStringLiteral("LngPtnr"), QStringLiteral("LngId"), QString::number(id));
    note_window(this);
    // The helper is told this program's process number and window title.
    const QStringList args{QStringLiteral("TaskID=") + QString::number(main_process_id),
                           QStringLiteral("TitleID=") + main_window_title};
    if (!QProcess::startDetached(restart, args, app_dir)) {
        // The new language is stored; it takes effect at the next start.
        ui::message_box(own_text(OwnText::RestartNotStarted) + QStringLiteral("\r\n") + restart,
                        ui::OkOnly | ui::Exclamation);
        write_log_line(QStringLiteral(": MDIstart mnuSpeech -->RestartKVT not started"));
    }
}

void MainWindow::set_status_panel(int panel, const QString &text)
{
    (panel == 1 ? panel1_ : panel2_)->setText(text);
}

QString MainWindow::status_panel(int panel) const
{
    // As in the setter, 1 means the first panel and every other number the second.
    return (panel == 1 ? panel1_ : panel2_)->text();
}

// Finds an action by its object name, such as "mnuMain_26"; null if there is no window or no such
// action, so callers must test the result.
QAction *menu_item(const QString &name)
{
    MainWindow *mw = main_window();
    return mw ? mw->findChild<QAction *>(name) : nullptr;
}

// Sets the picture by position among the visible entries. A position outside the menu, or a bar
// entry without a menu, is passed over silently.
void set_menu_item_bitmap(int menu_position, int item_position, const QPixmap &picture)
{
    MainWindow *mw = main_window();
    if (!mw)
        return;
    const QList<QAction *> menus = visible_actions(mw->menuBar()->actions());
    if (menu_position < 0 || menu_position >= menus.size() || !menus[menu_position]->menu())
        return;
    const QList<QAction *> items = visible_actions(menus[menu_position]->menu()->actions());
    if (item_position < 0 || item_position >= items.size())
        return;
    items[item_position]->setIcon(QIcon(picture));
}

void set_menu_bitmaps()
{
    for (const MenuPicture &m : kMenuPictures)
        set_menu_item_bitmap(m.menu, m.item, menu_picture(QLatin1String(m.image)));
}

MainWindow *main_window()
{
    return g_main;
}

// Creates the window at the first call and returns the same one afterwards. g_main and the frame
// are set between construction and load(), because load() already works through them; the
// constructor itself still runs with g_main null.
MainWindow *ensure_main_window()
{
    if (!g_main) {
        g_main = new MainWindow;
        install_main_frame(&g_frame);
        g_main->load();
    }
    return g_main;
}

// Only registers the factory; no window is made until the frame is first asked for one.
void create_main_window_on_demand()
{
    set_main_frame_factory([] { ensure_main_window(); });
}

void destroy_main_window()
{
    // Deleting null is harmless, so this may be called without a window. The destructor withdraws
    // the frame, and a later ensure_main_window builds a new window.
    delete g_main;
    g_main = nullptr;
}
