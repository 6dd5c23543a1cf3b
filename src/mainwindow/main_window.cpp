#include "mainwindow/main_window.h"

#include "mainwindow/programming_commands.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QStatusBar>

namespace {
MainWindow *g_main = nullptr;
}

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIstart"));
    setWindowTitle(QStringLiteral("Korvista"));
    mdi_ = new QMdiArea(this);
    setCentralWidget(mdi_);
    // The hidden bar's controls stay the program's working controls.
    auto *hidden = new QWidget(this);
    hidden->setObjectName(QStringLiteral("Picture1"));
    hidden->hide();
    cmbArtikel_ = new QComboBox(hidden);
    cmbArtikel_->setObjectName(QStringLiteral("cmbArtikel"));
    text1_ = new QLineEdit(hidden);
    text1_->setObjectName(QStringLiteral("Text1_0"));
    cmdAn_ = new QPushButton(hidden);
    cmdAn_->setObjectName(QStringLiteral("cmdAn"));
    cmdAus_ = new QPushButton(hidden);
    cmdAus_->setObjectName(QStringLiteral("cmdAus"));
    cmdLNCVladen_ = new QPushButton(hidden);
    cmdLNCVladen_->setObjectName(QStringLiteral("cmdLNCVladen"));
    cmdSpeichern_ = new QPushButton(hidden);
    cmdSpeichern_->setObjectName(QStringLiteral("cmdSpeichern"));
    connect(cmdAn_, &QPushButton::clicked, this, [] { programming_on_command(); });
    connect(cmdAus_, &QPushButton::clicked, this, [] { programming_off_command(); });
    connect(cmdLNCVladen_, &QPushButton::clicked, this, [] { read_module_command(); });
    connect(cmdSpeichern_, &QPushButton::clicked, this, [] { write_module_command(); });
    label1_ = new QLabel(hidden);
    label1_->setObjectName(QStringLiteral("Label1"));
    auto *sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sbProgrammierung"));
    panel1_ = new QLabel(sb);
    panel2_ = new QLabel(sb);
    sb->addWidget(panel1_, 1);
    sb->addWidget(panel2_, 1);
    setStatusBar(sb);
}

MainWindow::~MainWindow()
{
    if (g_main == this)
        g_main = nullptr;
}

void MainWindow::set_status_panel(int panel, const QString &text) { (panel == 1 ? panel1_ : panel2_)->setText(text); }

QString MainWindow::status_panel(int panel) const { return (panel == 1 ? panel1_ : panel2_)->text(); }

MainWindow *main_window() { return g_main; }

MainWindow *ensure_main_window()
{
    if (!g_main)
        g_main = new MainWindow;
    return g_main;
}

void destroy_main_window()
{
    delete g_main;
    g_main = nullptr;
}
