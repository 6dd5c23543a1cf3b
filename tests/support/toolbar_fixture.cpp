/*
 * Looks up the address box by object name and creates only what is missing, so a later call finds
 * the same box; Qt parents own both widgets.
 */
#include "support/toolbar_fixture.h"

#include "mainwindow/main_window.h"

#include <QLineEdit>

QLineEdit *toolbar_address_box()
{
    MainWindow *mw = ensure_main_window();
    QWidget *bar = mw->findChild<QWidget *>(QStringLiteral("frmMainBar"));
    if (!bar) {
        bar = new QWidget(mw);
        bar->setObjectName(QStringLiteral("frmMainBar"));
    }
    auto *box = bar->findChild<QLineEdit *>(QStringLiteral("Text1"));
    if (!box) {
        box = new QLineEdit(bar);
        box->setObjectName(QStringLiteral("Text1"));
    }
    return box;
}
