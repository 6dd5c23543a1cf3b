/*
 * A 5 ms timer polls for a visible modal widget and answers it from within that widget's own event
 * loop, so the code that opened the dialog can block as usual.
 */
#include "dialog_answers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>

DialogAnswers::DialogAnswers()
{
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
    timer_.start();
}

void DialogAnswers::answer()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == last_)
        return;
    // Marked before the click, so later ticks leave a dialog that is still closing alone. The
    // QPointer turns null when the dialog is destroyed, so the next one counts as new.
    last_ = modal;
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        seen << box->text();
        QAbstractButton *b = buttons.isEmpty() ? box->defaultButton() : box->button(buttons.takeFirst());
        if (b)
            QTest::mouseClick(b, Qt::LeftButton);
    } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name)
            return;
        // Set, not typed: the completer's popup would take the Return.
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    }
}
