/*
 * Shows the catalogue as a dockable column of pictures from which a double-click opens an article.
 * Filling is put off until the panel is shown or activated, and the shared flag
 * article_list_filled keeps it from being done twice. A double-click checks for unsaved changes,
 * closes the open editor and hands the article to cmbArtikel_change through the pending flag.
 * Docking moves are reported as placement numbers: 0 floating, 3 left, 4 right.
 */
#include "mainwindow/article_list.h"

#include "editors/framework/editor_framework.h"
#include "mainwindow/article_choice.h"
#include "mainwindow/main_window.h"
#include "services/catalogue.h"
#include "services/change_tracking.h"
#include "services/log.h"
#include "services/programming_state.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QListWidget>
#include <QPainter>
#include <QTimer>

namespace
{

constexpr QSize kIconSize(100, 72);

// The catalogue picture centred on an icon of the list's size, whatever its own size.
QIcon list_icon(const QImage &picture)
{
    QPixmap canvas(kIconSize);
    canvas.fill(Qt::transparent);
    if (!picture.isNull()) {
        // Pictures that fit are not enlarged: 80x60 stays and is drawn at (10, 6). A 200x100
        // picture shrinks to 100x50 and is drawn at (0, 11).
        const QImage scaled = picture.size().boundedTo(kIconSize) == picture.size()
                                  ? picture
                                  : picture.scaled(kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter p(&canvas);
        p.drawImage((kIconSize.width() - scaled.width()) / 2, (kIconSize.height() - scaled.height()) / 2, scaled);
    }
    return QIcon(canvas);
}

} // namespace

ArticleList::ArticleList(QWidget *parent) : DockPanel(QStringLiteral("frmArtikel"), parent)
{
    setWindowTitle(QStringLiteral("Artikelliste"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lvArtikel2"));
    list_->setViewMode(QListView::IconMode);
    list_->setFlow(QListView::TopToBottom);
    list_->setWrapping(false);
    list_->setMovement(QListView::Static);
    list_->setResizeMode(QListView::Adjust);
    list_->setIconSize(kIconSize);
    list_->setGridSize(QSize(kIconSize.width() + 24, kIconSize.height() + 30));
    list_->setSpacing(2);
    list_->setUniformItemSizes(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One column of pictures: the list is as wide as one cell and its scroll bar.
    list_->setFixedWidth(kIconSize.width() + 24 + list_->verticalScrollBar()->sizeHint().width() + 8);
    setWidget(list_);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { pick_article(); });

    // A floating list goes back to the left side; a docked one is only realigned.
    double_clicked = [this] {
        if (isFloating()) {
            set_menu_checked(QStringLiteral("mnuAnsicht_20"), true);
            set_menu_checked(QStringLiteral("mnuAnsicht_25"), true);
            set_menu_checked(QStringLiteral("mnuAnsicht_30"), false);
            dock_article_list(3);
        } else {
            align_docked_list(0);
        }
    };
    // Unless the program is exiting, the request is cancelled, and a floating list is docked
    // instead.
    close_requested = [this](bool &cancel) {
        if (app_closing)
            return;
        cancel = true;
        if (isFloating())
            double_clicked();
    };
}

void ArticleList::load()
{
    setWindowTitle(get_text(4929));
    // A repeated load only renews the title; connecting again would report each move twice.
    if (following_)
        return;
    following_ = true;
    connect(this, &QDockWidget::dockLocationChanged, this, [this](Qt::DockWidgetArea area) {
        if (!isFloating() && (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea))
            note_list_placement(area == Qt::LeftDockWidgetArea ? 3 : 4);
    });
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        if (floating)
            note_list_placement(0);
        else
            note_list_placement(article_list_placement());
    });
}

void ArticleList::activate()
{
    if (article_list_filled)
        return;
    // Set before the list is filled, so that a call arriving meanwhile returns at once.
    article_list_filled = true;
    list_->clear();
    const int count = std::min<int>(catalogue_count, catalogue_entries.size());
    for (int i = 0; i < count; ++i) {
        const CatalogueEntry &e = catalogue_entries[i];
        auto *item = new QListWidgetItem(list_icon(e.picture), e.article, list_);
        item->setData(Qt::UserRole, QStringLiteral("a") + e.article);
        item->setTextAlignment(Qt::AlignHCenter);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    }
    select_list_item(list_, 1, true);
    if (list_->count() > 0)
        list_->scrollToItem(list_->item(0));
    if (hFormDock)
        dock_article_list(hDockLeft ? 3 : 4);
    else
        set_menu_checked(QStringLiteral("mnuAnsicht_20"), true);
}

void ArticleList::pick_article()
{
    QCoreApplication::processEvents();
    QListWidgetItem *item = list_->currentItem();
    if (!item) {
        write_log_line(QStringLiteral(": form frmArtikel lvArtikel2_dblClick -->SUB error: no article selected"));
        return;
    }
    if (current_article_code == 8372)
        return;
    const QString article = item->text();
    if (article_open) {
        // The modified flag is brought up to date first; with unsaved changes the double-click is
        // dropped without a question.
        update_modified_state();
        if (values_modified)
            return;
        close_active_child();
        if (article_open)
            return; // the editor stayed open
    }
    // The text goes in before the flag is set, so a change signal it sends does not count as the
    // pick. The explicit call below does, even when the text stayed the same.
    set_article_text(article);
    article_pick_pending = true;
    cmbArtikel_change();
}

// The timer waits for the event loop; activate tests the flag again, so several pending calls fill
// the list once.
void ArticleList::showEvent(QShowEvent *event)
{
    DockPanel::showEvent(event);
    // Built once the catalogue is read: start-up shows the window before that.
    if (!article_list_filled)
        QTimer::singleShot(0, this, [this] { activate(); });
}

bool ArticleList::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && !article_list_filled)
        activate();
    return DockPanel::event(event);
}

ArticleList *article_list_window()
{
    MainWindow *mw = main_window();
    return mw ? mw->article_list_panel() : nullptr;
}

// A refill happens only if the caller has cleared article_list_filled; otherwise activate returns
// at once and the old items stay.
void rebuild_article_list_window()
{
    ArticleList *list_window = article_list_window();
    if (!list_window)
        return;
    const int row = list_window->list()->currentRow();
    const bool shown = list_window->isVisible();
    list_window->hide();
    QCoreApplication::processEvents();
    // A visible list is refilled through its show event, whose timer is left to the processEvents
    // below; a hidden one gets no such event and is filled directly.
    if (shown)
        list_window->show();
    else
        list_window->activate();
    QCoreApplication::processEvents();
    // A refill loses the selection; the old row returns only if the new list is long enough.
    if (row >= 0 && row < list_window->list()->count())
        list_window->list()->setCurrentRow(row);
}
