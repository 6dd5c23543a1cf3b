#pragma once
// The about box frmAbout: title, version, a short description and the start
// of the system-information tool.
#include <QDialog>

class QLabel;

class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);
    QLabel *version_label() const { return version_; }

    // cmdSysInfo's click.
    void start_system_information();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *version_ = nullptr;
};

// "Version 1.6.0.2": the minor and the revision number always with ".0." between.
QString about_version_line(int major, int minor, int revision);
// The menu command: the open box, else a new one; not modal.
frmAbout *show_about_box();
