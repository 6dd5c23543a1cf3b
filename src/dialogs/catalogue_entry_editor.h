#pragma once
// The catalogue entry editor frmModul: adds, changes, deletes or shows one
// user article (article number, highest LNCV, picture) and keeps Artikel.dat
// in step.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmModul : public QDialog
{
    Q_OBJECT
public:
    // mode (RecordsetState): "New", "Change", "Delete" or "View"; selected:
    // the text of the options dialog's selected user article, empty for none.
    frmModul(const QString &mode, const QString &selected, QWidget *parent = nullptr);

    QString RecordsetState() const { return mode_; }
    int edit_index() const { return edit_index_; }
    QString edit_article() const { return edit_article_; }
    QString edit_max_lncv() const { return edit_max_lncv_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load(const QString &selected);
    void check_inputs(int left_box);
    void choose_picture();
    void ok_clicked();
    void refuse();
    void show_picture(const QImage &picture);

    QString mode_;
    int edit_index_ = 0;
    QString edit_article_;
    QString edit_max_lncv_;
    QLineEdit *boxes_[3] = {};
    QLabel *picture_ = nullptr;
    QPushButton *ok_ = nullptr;
};

// Rewrites Artikel.dat from the user entries in memory (CR LF, all or nothing).
bool rewrite_article_file(const QString &path);
