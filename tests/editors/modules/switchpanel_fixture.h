#pragma once
// The switch-panel windows opened as the user opens them: the article, then an
// aid from the start window.
#include "module_editor_fixture.h"

#include <QComboBox>
#include <QTabWidget>

namespace sptest
{

using namespace modtest;

// The start window, then aid n (1 to 4) when n > 0; the page shown.
inline EditorForm *open_panel(int aid = 0)
{
    if (!open_article(QStringLiteral("74300")))
        return nullptr;
    if (aid > 0)
        QTest::mouseClick(ctl("Command1", aid - 1), Qt::LeftButton);
    return active_editor_page();
}

// A pick in a key list with the keyboard, as a user makes it.
inline void pick(const QString &name, int index, int item)
{
    auto *list = ctl<QComboBox>(name, index);
    QVERIFY2(list, qPrintable(name));
    list->setFocus();
    while (list->currentIndex() < item)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > item)
        QTest::keyClick(list, Qt::Key_Up);
}

// Brings tab k (1-based) of the tab strip to the front.
inline void show_tab(int k)
{
    auto *strip = ctl<QTabWidget>(QStringLiteral("SSTab1"));
    QVERIFY(strip);
    strip->setCurrentIndex(k - 1);
}

inline QString tab_caption(int k)
{
    auto *strip = ctl<QTabWidget>(QStringLiteral("SSTab1"));
    return strip ? strip->tabText(k - 1) : QString();
}

inline QString text_of(const QString &name, int index = -1)
{
    auto *e = ctl<QLineEdit>(name, index);
    return e ? e->text() : QStringLiteral("<none>");
}

// Types keys into a box that has the focus; "\b" is Backspace. The LNCV after each key.
inline QList<int> type_keys(const QString &name, int index, const QString &keys, int lncv)
{
    QList<int> after;
    auto *e = ctl<QLineEdit>(name, index);
    if (!e)
        return after;
    e->setFocus();
    for (QChar c : keys) {
        if (c == u'\b')
            QTest::keyClick(e, Qt::Key_Backspace);
        else
            QTest::keyClicks(e, QString(c));
        after << lncv_values[lncv];
    }
    return after;
}

} // namespace sptest
