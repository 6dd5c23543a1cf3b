/*
 * Opens the editor for the article picked in the combo box and closes the one before it. A pick
 * sets article_pick_pending and then calls cmbArtikel_change, which uses the flag up; text changes
 * without it are ignored. article_open tells whether an editor is still there and is read again
 * after a close attempt, because the editor may stay open. The box is disabled once an editor has
 * been opened or kept after such an attempt.
 */
#include "mainwindow/article_choice.h"
#include "services/change_tracking.h"

#include "editors/framework/editor_dispatch.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/input_helpers.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "services/editor_state.h"
#include "services/programming_state.h"
#include "texts/texts.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace
{

QString g_open_article; // the text of the article whose editor the choice opened

void set_on_buttons(bool on)
{
    set_main_item_enabled(QStringLiteral("cmdAn"), on);
    set_main_item_enabled(QStringLiteral("btn1"), on);
}

} // namespace

void close_active_child()
{
    // An editor page goes through close_editor_form; any other child window is simply closed.
    if (EditorForm *page = active_editor_page()) {
        close_editor_form(page);
        return;
    }
    if (MainWindow *mw = main_window())
        if (QMdiSubWindow *sub = mw->mdi()->currentSubWindow())
            sub->close();
}

void cmbArtikel_change()
{
    if (!article_pick_pending)
        return;
    // Cleared before anything else, so that text changes made further down re-enter this function
    // and return at once.
    article_pick_pending = false;
    MainWindow *mw = main_window();
    if (!mw)
        return;
    QComboBox *combo = mw->cmbArtikel();
    // A box that keeps the user in it keeps the article open, unasked.
    if (article_open && !show_stored_values()) {
        if (!g_open_article.isEmpty())
            set_article_text(g_open_article);
        return;
    }
    set_on_buttons(false);
    if (article_open) {
        // The closing editor empties the box; the new pick still stands.
        const QString chosen = combo->currentText();
        close_active_child();
        if (!article_open)
            set_article_text(chosen);
    }
    if (combo->currentText().isEmpty()) {
        current_editor_form = nullptr;
        combo->update();
        set_on_buttons(false);
        return;
    }
    // Still open here means the close above did not go through, so the new pick is given up.
    if (article_open) {
        ui::message_box(get_text(7985), ui::OkOnly | ui::Exclamation);
        // The box names the module still open: its save question and file name use it.
        if (!g_open_article.isEmpty())
            set_article_text(g_open_article);
    } else {
        set_on_buttons(true);
        open_editor_for_article();
        g_open_article = combo->currentText();
        article_open = true;
        QCoreApplication::processEvents();
        mw->unsetCursor();
        // Opening may have emptied the box, which counts as no article: article_open is taken back
        // and nothing is shown.
        if (!combo->currentText().isEmpty()) {
            QCoreApplication::processEvents();
            if (auto *form = qobject_cast<EditorForm *>(current_editor_form.data()))
                show_editor_form(form);
            else if (current_editor_form)
                current_editor_form->show();
        } else {
            article_open = false;
        }
    }
    combo->setEnabled(false);
    set_main_item_enabled(QStringLiteral("Label2"), false);
}

void cmbArtikel_click()
{
    article_pick_pending = true;
    cmbArtikel_change();
}

bool cmbArtikel_key(int key)
{
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        article_pick_pending = false;
        return true;
    }
    return false;
}

namespace
{

// Up and Down would step through the list and change the article unseen.
class ArrowKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Both press and release are swallowed, and either one cancels a waiting pick.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            return cmbArtikel_key(static_cast<QKeyEvent *>(event)->key());
        return false;
    }
};

} // namespace

void install_article_choice()
{
    MainWindow *mw = main_window();
    if (!mw)
        return;
    QComboBox *combo = mw->cmbArtikel();
    // The property marks a combo already connected; a second round would add another filter and
    // duplicate connections.
    if (combo->property("kvArticleChoice").toBool())
        return;
    combo->setProperty("kvArticleChoice", true);
    combo->installEventFilter(new ArrowKeyFilter(combo));
    // For a user's pick Qt sends currentTextChanged first, which finds no flag and returns;
    // activated then sets the flag and does the work, even if the same entry is chosen again.
    QObject::connect(combo, &QComboBox::activated, combo, [] { cmbArtikel_click(); });
    QObject::connect(combo, &QComboBox::currentTextChanged, combo, [] { cmbArtikel_change(); });
}
