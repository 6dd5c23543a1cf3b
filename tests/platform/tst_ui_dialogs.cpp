// The dialog layer's real dialogs: once one closes and the window system
// leaves no window active (a bare X server does), the window it was shown over
// gets the keyboard back, and its box's focus gain runs again.
#include "platform/ui_dialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

namespace
{

// A box that counts its focus gains.
class CountingBox : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    int gains = 0;

protected:
    void focusInEvent(QFocusEvent *e) override
    {
        ++gains;
        QLineEdit::focusInEvent(e);
    }
};

} // namespace

class TestUiDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ui::return_keyboard_after_dialogs(); }

    void closedDialogGivesTheKeyboardBack_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("message box") << "message";
        QTest::newRow("file dialog") << "file";
    }
    void closedDialogGivesTheKeyboardBack()
    {
        QFETCH(QString, dialog);
        ui::clear_responder();
        QWidget window;
        auto *box = new CountingBox(&window);
        (new QVBoxLayout(&window))->addWidget(box);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        QCOMPARE(QApplication::focusWidget(), box);

        QTimer::singleShot(0, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            // What the window system leaves once the dialog has gone.
            QApplication::setActiveWindow(nullptr);
            if (auto *m = qobject_cast<QMessageBox *>(modal))
                QTest::mouseClick(m->button(QMessageBox::Ok), Qt::LeftButton);
            else
                QTest::keyClick(modal, Qt::Key_Escape);
        });
        const int gains = box->gains;
        if (dialog == QLatin1String("message"))
            QCOMPARE(ui::message_box(QStringLiteral("Hinweis")), int(ui::Ok));
        else
            QVERIFY(ui::open_file_name(QStringLiteral("Öffnen"), QDir::tempPath(), QStringLiteral("*.lcv")).isEmpty());
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QCOMPARE(QApplication::focusWidget(), box);
        QVERIFY(box->gains > gains);
    }
};

QTEST_MAIN(TestUiDialogs)
#include "tst_ui_dialogs.moc"
