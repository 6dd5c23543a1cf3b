/*
 * Runs the options window, of which one at most is open. The constructor builds the tabs and loads
 * the stored options; the first showing then runs activate, which reads the catalogue again and
 * fills the port and article lists. Decisions lie in model_: the widgets report to it, and sync_ok
 * carries its ok_enabled over to the button. What OK does depends on the tab in front, and on the
 * article tab the entry editor has already stored each change by then.
 */
#include "dialogs/options_dialog.h"

#include "dialogs/catalogue_entry_editor.h"
#include "dialogs/dialog_parts.h"
#include "dialogs/main_window_access.h"
#include "editors/automation/modes/mode_page.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "platform/error.h"
#include "platform/main_frame.h"
#include "platform/ui_dialogs.h"
#include "services/app_paths.h"
#include "services/catalogue.h"
#include "services/log.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

using namespace options;

namespace
{

QString t(int n)
{
    return get_text(n);
}

// Option buttons name(0), name(1), ... captioned with the texts, in a group
// whose ids are their indexes.
QButtonGroup *new_option_group(QObject *owner, QBoxLayout *layout, const QString &name,
                               std::initializer_list<int> captions)
{
    auto *group = new QButtonGroup(owner);
    int i = 0;
    for (int caption : captions) {
        // The buttons take their parent from the layout, so the layout must already belong to a
        // widget when this is called.
        auto *b = new QRadioButton(t(caption), layout->parentWidget());
        b->setObjectName(name + u'_' + QString::number(i));
        // Ids count from 0 in the order of the captions; load, activate and ok_clicked rely on
        // them as option numbers.
        group->addButton(b, i++);
        layout->addWidget(b);
    }
    return group;
}

QLabel *note(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

// The one options window, known from its construction on: its fill lets events
// run, and a request that arrives then must find it rather than open another.
QPointer<frmOptionen> open_window;

} // namespace

frmOptionen::frmOptionen(QWidget *parent) : QDialog(parent)
{
    open_window = this;
    setObjectName(QStringLiteral("frmOptionen"));
    // Closing deletes the window and so clears open_window; the next request builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    build();
    load();
}

frmOptionen::~frmOptionen() = default;

// Builds the widgets and connects them, without any stored values. Those come with load and
// activate.
void frmOptionen::build()
{
    setWindowTitle(t(7210));
    auto *root = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    root->addWidget(tabs_);

    // COM Port
    auto *com = new QWidget;
    auto *com_layout = new QVBoxLayout(com);
    auto *port_frame = new QGroupBox(t(7234), com);
    auto *port_row = new QHBoxLayout(port_frame);
    auto *port_label = new QLabel(t(7247), port_frame);
    port_label->setObjectName(QStringLiteral("Label1_0"));
    combo_ = new QComboBox(port_frame);
    combo_->setObjectName(QStringLiteral("Combo1"));
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setCompleter(nullptr); // the list completes by its own rule
    combo_->setMinimumContentsLength(14);
    // Both need the filter: focus and key events are watched on the combo box, the mouse release
    // on the line edit inside it.
    combo_->installEventFilter(this);
    combo_->lineEdit()->installEventFilter(this);
    port_row->addWidget(port_label);
    port_row->addWidget(combo_, 1);
    com_layout->addWidget(port_frame);
    auto *kind_frame = new QGroupBox(t(7217), com);
    auto *kind_layout = new QVBoxLayout(kind_frame);
    connection_ = new_option_group(this, kind_layout, QStringLiteral("opMS"), {7219, 7220, 7218});
    com_layout->addWidget(kind_frame);
    com_layout->addStretch();
    tabs_->addTab(com, t(7213));

    // Artikel
    auto *articles = new QWidget;
    auto *art_layout = new QVBoxLayout(articles);
    auto *art_frame = new QGroupBox(t(7227), articles);
    auto *art_row = new QHBoxLayout(art_frame);
    modules_ = new QListWidget(art_frame);
    modules_->setObjectName(QStringLiteral("lvModule"));
    modules_->setViewMode(QListView::IconMode);
    modules_->setIconSize(QSize(70, 58));
    modules_->setResizeMode(QListView::Adjust);
    modules_->setMovement(QListView::Static);
    art_row->addWidget(modules_, 1);
    auto *buttons = new QVBoxLayout;
    // The order must match kModes in article_button: new, change, delete, view.
    const int captions[] = {7230, 7229, 7211, 7242};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(t(captions[i]), art_frame);
        b->setObjectName(QStringLiteral("cmdArtikel_%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { article_button(i); });
        buttons->addWidget(b);
    }
    buttons->addStretch();
    art_row->addLayout(buttons);
    art_layout->addWidget(art_frame);
    tabs_->addTab(articles, t(7214));

    // Spurweite
    auto *gauge = new QWidget;
    auto *gauge_layout = new QVBoxLayout(gauge);
    auto *gauge_frame = new QGroupBox(t(7241), gauge);
    auto *gauge_inner = new QVBoxLayout(gauge_frame);
    gauge_ = new_option_group(this, gauge_inner, QStringLiteral("opSpurweite"), {7226, 7225, 7224, 7223, 7222});
    gauge_inner->addWidget(note(gauge_frame, QStringLiteral("Label2"), t(7235)));
    gauge_layout->addWidget(gauge_frame);
    gauge_layout->addStretch();
    tabs_->addTab(gauge, t(7215));

    // Sonstiges
    auto *other = new QWidget;
    auto *grid = new QGridLayout(other);
    struct BoxRow {
        Box box;
        const char *name;
        int caption;
        const char *note_name;
        int note_text;
    };
    const BoxRow rows[] = {
        {Hinweise, "chkHinweise", 7221, nullptr, 0},     {Tabelle, "chkTabelle", 7245, nullptr, 0},
        {Experte, "chkExperte", 7237, "Label8", 7240},   {Step10, "chkStep10", 7246, "Label1_1", 7248},
        {LastView, "chkLastView", 7243, "Label9", 7244},
    };
    int r = 0;
    for (const BoxRow &row : rows) {
        // A separator takes a grid row of its own, so r runs ahead of the table. The boxes land in
        // rows 0, 1, 3, 4 and 6, the separators in 2 and 5.
        if (row.box == Experte || row.box == LastView)
            grid->addWidget(new_separator(other, row.box == Experte ? 0 : 1), r++, 0, 1, 2);
        auto *box = new QCheckBox(t(row.caption), other);
        box->setObjectName(QLatin1String(row.name));
        // Stored under the Box value rather than the table row, as load and ok_clicked reach the
        // boxes by that value.
        boxes_[row.box] = box;
        // The keyboard's space bar clicks as the mouse does: both apply the box.
        connect(box, &QCheckBox::clicked, this, [this, b = row.box](bool on) {
            model_.box_clicked(b, on);
            sync_ok();
        });
        grid->addWidget(box, r, 0, Qt::AlignTop);
        if (row.note_name) {
            auto *n = note(other, QLatin1String(row.note_name), t(row.note_text));
            n->setMinimumWidth(260);
            grid->addWidget(n, r, 1);
        }
        ++r;
    }
    // r is 7 here, the row below the last box; it takes up the spare height and keeps the boxes at
    // the top.
    grid->setRowStretch(r, 1);
    tabs_->addTab(other, t(7216));

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    ok_ = new QPushButton(t(7212), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    cancel_ = new QPushButton(t(7238), this);
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    bottom->addWidget(ok_);
    bottom->addWidget(cancel_);
    root->addLayout(bottom);

    ok_->setEnabled(false);
    // Return in the port box must not press OK or Cancel.
    ok_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &frmOptionen::ok_clicked);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::close);
    // Connected only after the tabs are in: adding the first tab already sends currentChanged, and
    // tab_changed needs both buttons.
    connect(tabs_, &QTabWidget::currentChanged, this, &frmOptionen::tab_changed);
    // idClicked comes from the user's clicks only, so the setChecked calls in load and activate do
    // not count as a choice.
    connect(connection_, &QButtonGroup::idClicked, this, [this](int i) {
        model_.pick_connection(i);
        sync_ok();
    });
    connect(gauge_, &QButtonGroup::idClicked, this, [this] {
        model_.gauge_clicked();
        sync_ok();
    });
    // textEdited reports typing but not text set by the program, so filling the list does not
    // enable OK.
    connect(combo_->lineEdit(), &QLineEdit::textEdited, this, &frmOptionen::port_changed);
}

// Shows the stored gauge and boxes. Ports, connection and articles are left to activate, which
// runs at the first showing.
void frmOptionen::load()
{
    modules_->clear();
    if (QWidget *mw = main_window_widget())
        move(mw->pos());
    const OptionsModel::Loaded loaded = model_.load();
    // A negative gauge means none is known; no button is checked then.
    if (loaded.gauge >= 0)
        gauge_->button(loaded.gauge)->setChecked(true);
    for (int b = 0; b < BoxCount; ++b) {
        boxes_[b]->setChecked(loaded.ticked[b]);
        // Other requests may run here while the window is half filled and not yet visible;
        // show_options_dialog returns this window to them.
        QCoreApplication::processEvents();
    }
    // Brings the button in line with whatever the model's load has set.
    sync_ok();
}

// Reads catalogue and article file again and refills the lists from them. It runs at the first
// showing and after each use of the entry editor, so the list shows what is stored.
void frmOptionen::activate()
{
    try {
        // Kept over the reload and put back after it, so that the article in the main window stays
        // as the user left it.
        const QString article = article_text();
        load_catalogue();
        load_article_file(article_file_path());
        set_article_text(article);
        unsetCursor();
        fill_port_list();
        // The connection follows the values in force, so a choice not yet confirmed is lost when
        // the entry editor closes.
        connection_->button(OptionsModel::connection_from_globals())->setChecked(true);
        modules_->clear();
        article_list_filled = false;
        // Without user articles the list stays empty and there is no first row to select.
        if (catalogue_count <= kBuiltInArticles)
            return;
        for (int i = kBuiltInArticles; i < catalogue_count && i < catalogue_entries.size(); ++i) {
            const CatalogueEntry &e = catalogue_entries[i];
            auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(e.picture)), e.article, modules_);
            item->setData(Qt::UserRole, i);
        }
        // A first row is selected at once, so change, delete and view have an article to work on.
        modules_->setCurrentRow(0);
        modules_->scrollToItem(modules_->item(0));
    } catch (const KvError &e) {
        // Handled here because activate runs inside event handlers, and Qt does not carry
        // exceptions through its event loop.
        erkenne_fehler(e);
    }
}

void frmOptionen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first showing fills the lists. A window restored after being minimized also gets a
    // show event, which would otherwise throw away unsaved picks.
    if (!activated_once_) {
        activated_once_ = true;
        activate();
    }
}

void frmOptionen::fill_port_list()
{
    // Clearing and filling would send change signals for entries the user never picked.
    const QSignalBlocker block(combo_);
    combo_->clear();
    // The model fills port_entries_ and gives the row to select, or a negative one when no entry
    // fits; the box is then left blank.
    const int selected = model_.fill_port_list(port_entries_);
    combo_->addItems(port_entries_);
    combo_->setCurrentIndex(selected);
    if (selected < 0)
        combo_->setEditText(QString());
}

bool frmOptionen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == combo_) {
        if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // Getting the focus opens the list as the drop-down would: the whole
            // text selected to be typed over, the list armed.
            combo_->lineEdit()->selectAll();
            model_.port_list_armed = true;
            // With the list armed this also completes the text, which can undo the selection;
            // hence the second selectAll.
            port_changed();
            combo_->lineEdit()->selectAll();
            // After a click the button release is still to come and would leave only a caret, so
            // it is remembered for the branch below.
            select_after_click_ = reason == Qt::MouseFocusReason;
        } else if (event->type() == QEvent::FocusOut) {
            // A release that comes after the focus has gone must not select anything.
            select_after_click_ = false;
        } else if (event->type() == QEvent::KeyRelease) {
            const bool handled = QDialog::eventFilter(watched, event);
            // The key press has already changed the text, so the release is the moment to complete
            // it from the list.
            port_key_release();
            return handled;
        }
    }
    // The click that brought the focus has put the caret where it hit; the
    // text is to be typed over all the same. A part dragged over stays selected.
    if (watched == combo_->lineEdit() && event->type() == QEvent::MouseButtonRelease && select_after_click_) {
        select_after_click_ = false;
        if (!combo_->lineEdit()->hasSelectedText())
            combo_->lineEdit()->selectAll();
    }
    return QDialog::eventFilter(watched, event);
}

// Enables OK after a change of the port and, once the list is armed, completes the text.
// eventFilter and ok_clicked call it as well as typing does.
void frmOptionen::port_changed()
{
    model_.ok_enabled = true;
    sync_ok();
    if (model_.port_list_armed)
        port_key_release();
}

void frmOptionen::port_key_release()
{
    const QString text = combo_->currentText();
    // The model answers with the text that should stand in the box. The same text means nothing to
    // complete, and the box with its caret is left alone.
    const QString shown = model_.key_release(port_entries_, text);
    if (shown != text) {
        const QSignalBlocker block(combo_);
        combo_->setCurrentIndex(port_entries_.indexOf(shown));
    }
}

// On the article tab the changes are already stored, so Cancel disappears and OK is on from the
// start. On the other tabs OK is off until something is changed.
void frmOptionen::tab_changed(int tab)
{
    const bool articles = tab == ArticleTab;
    cancel_->setVisible(!articles);
    model_.ok_enabled = articles;
    ok_->setText(t(articles ? 7208 : 7209));
    sync_ok();
}

// Has to follow every change of model_.ok_enabled, as the button does not watch the model.
void frmOptionen::sync_ok()
{
    ok_->setEnabled(model_.ok_enabled);
}

void frmOptionen::ok_clicked()
{
    // OK stays off while the options are being stored, so a second click cannot start the work
    // again.
    model_.ok_enabled = false;
    sync_ok();
    // A typed port that is not taken must not look taken once the dialog is
    // gone; the dialog stays for it to be mended or cancelled.
    if (tabs_->currentIndex() != ArticleTab && !model_.commit_typed(port_entries_, combo_->currentText())) {
        ui::message_box(refused_port_message(combo_->currentText()), ui::OkOnly | ui::Exclamation);
        // The dialog stays open after a refused port, so OK has to be usable again.
        model_.ok_enabled = true;
        sync_ok();
        return;
    }
    switch (tabs_->currentIndex()) {
    case ComTab:
        combo_->update();
        port_changed();
        fill_port_list();
        break;
    case ArticleTab:
        // close only schedules the deletion, so the member call after it still has a living
        // object. Leaving here skips write_on_ok, as this tab has no options to store.
        close();
        rebuild_article_list_window();
        return;
    case OtherTab:
        // These three are applied once more from what is on show; Tabelle and Step10 are left to
        // their click handlers.
        for (Box b : {Hinweise, Experte, LastView})
            model_.apply_box(b, boxes_[b]->isChecked());
        break;
    default:
        break;
    }
    // write_on_ok may change Spurweite, so the old value is kept to hand the gauge to the mode
    // page only when it really differs.
    const int gauge_before = Spurweite;
    // checkedId is -1 for a group with no button checked, so both arguments may be -1.
    model_.write_on_ok(connection_->checkedId(), gauge_->checkedId());
    // The mode page converts its distance with the new gauge, as its own gauge
    // buttons do, whatever page is shown.
    if (Spurweite != gauge_before)
        take_gauge_from_options(Spurweite);
    close();
}

void frmOptionen::rebuild_article_list_window()
{
    main_frame().rebuild_article_list();
}

void frmOptionen::article_button(int index)
{
    static const char *const kModes[] = {"New", "Change", "Delete", "View"};
    QListWidgetItem *selected = modules_->currentItem();
    // Only "New" works without a selected article; the other three buttons then do nothing.
    if (index != 0 && !selected)
        return;
    {
        // The block ends the editor before activate runs. activate clears the list and with it the
        // item behind selected, so that pointer must not be used afterwards.
        frmModul editor(QLatin1String(kModes[index]), selected ? selected->text() : QString(), this);
        editor.exec();
    }
    activate();
    tabs_->setCurrentIndex(ArticleTab);
}

frmOptionen *show_options_dialog()
{
    // One at a time: asked for again, the open one comes to the front; one
    // still filling is shown by the request that made it.
    if (open_window) {
        if (open_window->isVisible()) {
            open_window->raise();
            open_window->activateWindow();
        }
        return open_window;
    }
    // Made without a parent; the tie to the main window is set below through the window handles.
    auto *dialog = new frmOptionen;
    // The main window takes no input while it is open; modal rather than
    // disabled, so that it keeps the keyboard where the user left it.
    dialog->setWindowModality(Qt::ApplicationModal);
    if (QWidget *mw = main_window_widget()) {
        // winId forces the native window into being. Without it windowHandle would still be null
        // here, and the transient parent should be set before show.
        dialog->winId();
        if (QWindow *w = dialog->windowHandle())
            w->setTransientParent(mw->window()->windowHandle());
    }
    dialog->show();
    return dialog;
}
