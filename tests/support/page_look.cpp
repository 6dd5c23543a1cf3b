/*
 * Writes an editor page down as lines of text and compares them with what a fresh fill of the same
 * values shows. One look is taken of the page as it stands, the active page is refilled, a second
 * look is taken, and the two are matched by control name. The fill works on the very page being
 * measured, so the first look has to come before it. The page-kept variant also records the state
 * of the widgets beforehand and puts it back afterwards.
 */
#include "support/page_look.h"

#include "editors/framework/control_state.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/input_helpers.h"
#include "platform/keyboard_rule.h"
#include "platform/ui_dialogs.h"
#include "services/change_tracking.h"
#include "services/working_state.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMultiMap>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace
{

// An unnamed widget is told by its parent, so it must have one; every descendant of a page does.
QString name_of(const QWidget *w)
{
    return w->objectName().isEmpty() ? QStringLiteral("(unnamed in %1)").arg(w->parentWidget()->objectName())
                                     : w->objectName();
}

QString head(const QWidget *w)
{
    // isHidden() tells of the widget's own hiding and not of its parents', while isEnabled() also
    // turns false under a disabled parent.
    QString line = name_of(w) + QStringLiteral(": ");
    if (w->isHidden())
        line += QStringLiteral("hidden ");
    if (!w->isEnabled())
        line += QStringLiteral("disabled ");
    return line;
}

// A parent up to the page is hidden (a tab's page behind another is not).
bool under_hidden(const QWidget *w, const QWidget *page)
{
    for (const QWidget *p = w->parentWidget(); p && p != page; p = p->parentWidget()) {
        const QWidget *holder = p->parentWidget();
        // QTabWidget keeps its pages in a stack of its own, so the tab widget is the grandparent
        // of a page. Such a page is hidden merely for not being in front.
        const bool tab_page = holder && qobject_cast<const QTabWidget *>(holder->parentWidget());
        if (p->isHidden() && !tab_page)
            return true;
    }
    return false;
}

} // namespace

QStringList page_look(const QWidget *page, const QWidget *except, bool lncvs_only)
{
    QStringList look;
    for (const QWidget *w : page->findChildren<QWidget *>()) {
        if (except && (w == except || same_entry(w, except)))
            continue;
        // A tab strip's own scroll buttons follow its room, not a value.
        if (qobject_cast<const QTabBar *>(w->parentWidget()))
            continue;
        // Under a frame the page hides, nobody sees what a control shows.
        if (under_hidden(w, page))
            continue;
        // A label may show a stored value in other units (a time step's seconds).
        if (lncvs_only && declared_lncvs(w).isEmpty() && !qobject_cast<const QLabel *>(w))
            continue;
        if (const auto *box = qobject_cast<const QLineEdit *>(w)) {
            // The text box inside an editable list gets no line: the list has its own, with the
            // index of its choice.
            if (!qobject_cast<const QComboBox *>(w->parentWidget()))
                look << head(w) + u'"' + box->text() + u'"';
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
            // A button that cannot be checked has no value, so its line ends after the state, as
            // in "cmdA: disabled ".
            if (button->isCheckable())
                look << head(w) + (button->isChecked() ? QStringLiteral("on") : QStringLiteral("off"));
            else
                look << head(w);
        } else if (const auto *list = qobject_cast<const QComboBox *>(w)) {
            look << head(w) + QString::number(list->currentIndex());
        } else if (const auto *label = qobject_cast<const QLabel *>(w)) {
            look << head(w) + u'"' + label->text() + u'"';
        } else if (const auto *strip = qobject_cast<const QTabWidget *>(w)) {
            // One line for the whole strip: two tabs with the second hidden give "tabA: "One"
            // hidden "Two" ".
            QString tabs = head(w);
            for (int i = 0; i < strip->count(); ++i)
                tabs += (strip->isTabVisible(i) ? QString() : QStringLiteral("hidden ")) + u'"' + strip->tabText(i) +
                        QStringLiteral("\" ");
            look << tabs;
        } else if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) {
            look << head(w); // a frame or a page a fill shows or hides
        }
    }
    return look;
}

QStringList look_differences(const QStringList &before, const QStringList &after)
{
    if (before == after)
        return {};
    // Keyed by name: a control one look leaves out (under a hidden frame) shifts no other.
    const auto keyed = [](const QStringList &look) {
        QMultiMap<QString, QString> by_name;
        for (const QString &line : look) {
            // The first ": " ends the name: "txtA: hidden "5"" is stored as "hidden "5"" under
            // "txtA". The 2 skips the separator.
            const qsizetype colon = line.indexOf(QLatin1String(": "));
            by_name.insert(line.left(colon), line.mid(colon + 2));
        }
        return by_name;
    };
    const QMultiMap<QString, QString> a = keyed(before), b = keyed(after);
    // Names from both looks, so that a control found in just one of them is reported too.
    QStringList names = a.uniqueKeys() + b.uniqueKeys();
    names.removeDuplicates();
    QStringList out;
    for (const QString &name : names) {
        // Controls sharing a name are compared as lists. values() gives the last inserted first,
        // on both sides alike.
        const QStringList was = a.values(name), is = b.values(name);
        if (was != is)
            out << name + QStringLiteral(": ") +
                       (was.isEmpty() ? QStringLiteral("(not in view)") : was.join(QLatin1String(" / "))) +
                       QStringLiteral(" | ") +
                       (is.isEmpty() ? QStringLiteral("(not in view)") : is.join(QLatin1String(" / ")));
    }
    return out;
}

QStringList fill_look(const QWidget *except, bool lncvs_only)
{
    EditorForm *page = active_editor_page();
    if (!page)
        return {};
    // The fill may bring another tab to the front, so each strip's index is noted before it.
    QList<std::pair<QTabWidget *, int>> tabs;
    for (QTabWidget *strip : page->findChildren<QTabWidget *>())
        tabs.append({strip, strip->currentIndex()});
    // A refill keeps what holds the keyboard in view until the keyboard is out of it.
    QList<std::pair<QWidget *, bool>> around_keyboard;
    // The parents of except, up to but not including the page; without except the list stays
    // empty.
    for (QWidget *w = except ? except->parentWidget() : nullptr; w && w != page; w = w->parentWidget())
        around_keyboard.append({w, w->isHidden()});
    // A look must not change the values: should the fill alter them, this copy is put back below.
    const LncvTable values = lncv_values;
    {
        // The guards last until tabs and frames are set back, then end in reverse order: the
        // keyboard first, while focus and messages are still quiet.
        const QuietFocus quiet;
        const ui::QuietMessages silent;
        const KeyboardKept keyboard(page->window(), KeyboardKept::Redisplay);
        fill_current_editor();
        for (auto [strip, index] : tabs)
            strip->setCurrentIndex(index);
        for (auto [w, hidden] : around_keyboard)
            w->setHidden(hidden);
    }
    // The modified state is worked out again only after the values were put back, since it may
    // have followed the altered ones.
    if (!(lncv_values == values)) {
        lncv_values = values;
        update_modified_state();
    }
    return page_look(page, except, lncvs_only);
}

QStringList differences_from_fill(const QWidget *except, bool lncvs_only)
{
    EditorForm *page = active_editor_page();
    if (!page)
        return {QStringLiteral("no page")};
    // Taken in a statement of its own: C++ leaves the order of arguments open, so as an argument
    // beside fill_look() it could be read after the fill.
    const QStringList now = page_look(page, except, lncvs_only);
    return look_differences(now, fill_look(except, lncvs_only));
}

QStringList differences_from_fill_page_kept(const QWidget *except)
{
    EditorForm *page = active_editor_page();
    if (!page)
        return {QStringLiteral("no page")};
    // The keyboard goes back where it was once the page is: the fill may have
    // disabled its box.
    const QuietFocus quiet;
    const KeyboardKept keyboard(page->window(), KeyboardKept::Redisplay);
    QList<ControlState> controls;
    QList<std::pair<QWidget *, bool>> hidden;
    QList<std::pair<QLabel *, QString>> labels;
    QList<std::pair<QTabWidget *, QList<bool>>> tabs;
    QList<std::pair<QLineEdit *, bool>> typed; // a step may ask whether the user changed a text
    // Everything to be put back must be recorded in this loop, because the comparison after it
    // refills the page.
    for (QWidget *w : page->findChildren<QWidget *>()) {
        controls.append(state_of(w));
        if (auto *box = qobject_cast<QLineEdit *>(w))
            typed.append({box, box->isModified()});
        hidden.append({w, w->isHidden()});
        if (auto *label = qobject_cast<QLabel *>(w))
            labels.append({label, label->text()});
        if (auto *strip = qobject_cast<QTabWidget *>(w)) {
            QList<bool> shown;
            for (int i = 0; i < strip->count(); ++i)
                shown.append(strip->isTabVisible(i));
            tabs.append({strip, shown});
        }
    }
    const QStringList differences = differences_from_fill(except);
    set_back(controls);
    for (auto [w, was_hidden] : hidden)
        if (w->isHidden() != was_hidden)
            w->setHidden(was_hidden);
    for (const auto &[label, text] : labels)
        label->setText(text);
    // QLineEdit::setText() clears the modified flag, so the flags follow the controls' states.
    for (auto [box, modified] : typed)
        box->setModified(modified);
    // Stops at the shorter of the two, in case the fill changed the number of tabs.
    for (const auto &[strip, shown] : tabs)
        for (int i = 0; i < strip->count() && i < shown.size(); ++i)
            strip->setTabVisible(i, shown[i]);
    return differences;
}
