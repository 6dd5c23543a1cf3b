/*
 * Shows the main window around an MDI area and returns the exit code of Qt's event loop.
 */
#include "startup/startup.h"

#include "texts/texts.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

void load_language_id()
{
    // A language already chosen is kept.
    if (language_id == 0)
        language_id = 1;
}

int Main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setObjectName(QStringLiteral("MDIstart"));
    w.setCentralWidget(new QMdiArea);
    w.setWindowTitle(QStringLiteral("Korvista"));
    w.resize(1024, 768);
    w.show();
    return app.exec();
}
