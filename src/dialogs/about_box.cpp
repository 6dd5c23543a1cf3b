/*
 * Shows the about box as a single window that does not block the program. show_about_box finds or
 * makes the box, the constructor lays it out once, and closing it deletes it, so the next request
 * builds a new one. Its second button starts the system-information tool and speaks up only when
 * that fails.
 */
#include "dialogs/about_box.h"

#include "dialogs/dialog_parts.h"
#include "dialogs/main_window_access.h"
#include "platform/system_info.h"
#include "platform/ui_dialogs.h"
#include "services/app_paths.h"
#include "services/log.h"
#include "services/pictures.h"
#include "texts/texts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

const QString kTitle = QStringLiteral("Korvista");

} // namespace

QString about_version_line(int major, int minor, int revision)
{
    return get_text(4898) + QString::number(major) + u'.' + QString::number(minor) + QStringLiteral(".0.") +
           QString::number(revision);
}

frmAbout::frmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    // Closing frees the box. The QPointer in show_about_box turns null with it, so nobody else may
    // keep the pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(get_text(4897) + kTitle);

    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(
        QPixmap::fromImage(built_in_module_picture()).scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icon->setFixedSize(100, 100);
    top->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    auto *title = new QLabel(kTitle, this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    // The title grows with the font in use: 10 points become 16.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    version_ = new QLabel(about_version_line(kVersionMajor, kVersionMinor, kVersionRevision), this);
    version_->setObjectName(QStringLiteral("lblVersion"));
    auto *description = new QLabel(get_text(4909), this);
    description->setObjectName(QStringLiteral("lblDescription"));
    description->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(version_);
    texts->addWidget(description);
    texts->addStretch();
    top->addLayout(texts, 1);
    root->addLayout(top);
    root->addWidget(new_separator(this, 0));
    root->addWidget(new_separator(this, 1));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(get_text(4907), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *sysinfo = new QPushButton(get_text(4908), this);
    sysinfo->setObjectName(QStringLiteral("cmdSysInfo"));
    buttons->addWidget(ok);
    buttons->addWidget(sysinfo);
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
    connect(sysinfo, &QPushButton::clicked, this, &frmAbout::start_system_information);
    // Taken after all parts are in the layout, since the hint depends on them. A hint of 300 by
    // 200 gives 420 by 200; a wider one is kept.
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
}

void frmAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    unsetCursor();
}

// A tool that starts leaves no trace here; a failure is shown to the user and written to the log
// with the same text.
void frmAbout::start_system_information()
{
    if (start_system_info())
        return;
    const QString text = get_text(4903);
    ui::message_box(text, ui::OkOnly);
    write_log_line(QStringLiteral(": ") + text + u' ');
}

frmAbout *show_about_box()
{
    static QPointer<frmAbout> box;
    if (!box)
        box = new frmAbout(main_window_widget());
    // All three calls are needed for a box that is already open, as it may lie behind other
    // windows.
    box->show();
    box->raise();
    box->activateWindow();
    return box;
}
