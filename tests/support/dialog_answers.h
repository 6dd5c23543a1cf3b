#pragma once
// Answers Qt's own dialogs as they come, each by what the user does: a message
// box by a click on the button named in `buttons` (in order; then its default
// button), a file dialog by the path in its name box and Return. The dialogs
// open and close for real, so focus and window activation follow as for a user.
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

class DialogAnswers
{
public:
    DialogAnswers();
    QList<QMessageBox::StandardButton> buttons;
    QString path;
    QStringList seen; // the texts of the message boxes answered

private:
    void answer();
    QTimer timer_;
    QPointer<QWidget> last_;
};
