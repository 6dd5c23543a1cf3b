#pragma once
// The article list frmArtikel: one picture per catalogue article with its
// number below; a double click picks the article as the article box would.
#include "mainwindow/docking.h"
#include "services/working_state.h" // article_list_filled

class QListWidget;

class ArticleList : public DockPanel
{
    Q_OBJECT
public:
    explicit ArticleList(QWidget *parent);

    QListWidget *list() const { return list_; }
    // Caption from the text table; from then on the user's moves of the list
    // are followed in hFormDock, hDockLeft and the check marks.
    void load();
    // Builds the list from the catalogue unless it is built already.
    void activate();
    // The double click on the list: picks the selected article.
    void pick_article();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    QListWidget *list_ = nullptr;
    bool following_ = false;
};

// The list window, nullptr while the main window does not exist.
ArticleList *article_list_window();

// Builds the list window afresh from the catalogue where it stands, keeping its
// selected row (after the options dialog changed the user's articles).
void rebuild_article_list_window();
