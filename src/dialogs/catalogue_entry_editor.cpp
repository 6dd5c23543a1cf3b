/*
 * Edits one user article of the catalogue in memory and brings the article file in line with it.
 * The constructor builds the form and load fills it by mode; leaving a number box runs
 * check_inputs, which copies accepted input into edit_index_, edit_article_ and edit_max_lncv_.
 * choose_picture and ok_clicked work from these held values, not from the text in the boxes. New
 * adds a line to the file, while Change and Delete alter the catalogue lists and then have the
 * file rewritten.
 */
#include "dialogs/catalogue_entry_editor.h"

#include "platform/ui_dialogs.h"
#include "services/app_paths.h"
#include "services/catalogue.h"
#include "services/log.h"
#include "services/pictures.h"
#include "services/settings.h"
#include "texts/own_texts.h"
#include "texts/texts.h"

#include <QEvent>
#include <QFile>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QVBoxLayout>

namespace
{

const QString kCrLf = QStringLiteral("\r\n");
// These three numbers only go into the log line that choose_picture writes; none of them is
// thrown.
constexpr int kErrNoFile = 32755; // the file dialog was cancelled
constexpr int kErrCopy = 75;
constexpr int kErrNoPicture = 481;

QString t(int n)
{
    return get_text(n);
}

// The leading number of a text, 0 when it has none.
int leading_number(const QString &text)
{
    // Nine digits at most keep toInt within range, as 999999999 still fits an int. "12a" gives 12,
    // "a12" gives 0.
    static const QRegularExpression lead(QStringLiteral("^\\s*([0-9]{1,9})"));
    const QRegularExpressionMatch m = lead.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Reads the whole text as a number, blanks around it allowed: " 0812" gives 812, "812a" gives -1.
int article_value(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : -1;
}

// The first catalogue entry with the same article number, skipping skip; -1 none.
int duplicate_of(const QString &article, int skip)
{
    // Numbers are compared by value, so "0812" meets an entry "812". The search starts at place 0,
    // which makes the built-in articles count as duplicates too.
    const int n = article_value(article);
    // catalogue_count is the real end, since the list may hold a spare empty place behind it. The
    // size check covers a list shorter than the count.
    for (int i = 0; i < catalogue_count && i < catalogue_entries.size(); ++i)
        if (i != skip && article_value(catalogue_entries[i].article) == n)
            return i;
    return -1;
}

// "Bitmaps (*.bmp)|*.bmp|..." as the file dialog's filter list.
QString dialog_filter(const QString &pairs)
{
    const QStringList parts = pairs.split(u'|');
    QStringList filters;
    // Takes the first part of each pair, which already names its pattern in brackets: "Bitmaps
    // (*.bmp)|*.bmp|GIF-Bilder (*.gif)|*.gif" becomes "Bitmaps (*.bmp);;GIF-Bilder (*.gif)". A
    // last part without a partner is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i];
    return filters.join(QStringLiteral(";;"));
}

// The old file stays as it was when the new one cannot be written.
void report_unwritten_file()
{
    if (rewrite_article_file(article_file_path()))
        return;
    ui::message_box(own_text(OwnText::ArticleFileNotWritten).arg(article_file_path()), ui::Exclamation);
    write_log_line(QStringLiteral(": form modul cmdOK -->Artikel.dat nicht geschrieben"));
}

} // namespace

bool rewrite_article_file(const QString &path)
{
    // QSaveFile writes beside the target and replaces it only in commit, so leaving early or
    // failing on the way keeps the old file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Built-in articles are passed over. Article 5000 at place 30 with highest LNCV 40 is written
    // as "5000,30,40".
    for (int i = kBuiltInArticles; i < catalogue_count && i < catalogue_entries.size(); ++i) {
        const CatalogueEntry &e = catalogue_entries[i];
        file.write((e.article + u',' + QString::number(i) + u',' + e.max_lncv).toLatin1() + "\r\n");
    }
    // commit also reports an error from an earlier write, which is why the single writes are not
    // checked.
    return file.commit();
}

frmModul::frmModul(const QString &mode, const QString &selected, QWidget *parent) : QDialog(parent), mode_(mode)
{
    setObjectName(QStringLiteral("frmModul"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Picture1"));
    picture_->setFixedSize(144, 119);
    picture_->setFrameShape(QFrame::Box);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the click is picked up in eventFilter.
    picture_->installEventFilter(this);
    top->addWidget(picture_, 0, Qt::AlignTop);
    auto *grid = new QGridLayout;
    const int captions[] = {7173, 7172, 7171};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(t(captions[i]), this);
        label->setObjectName(QStringLiteral("lblAdress_%1").arg(i));
        boxes_[i] = new QLineEdit(this);
        boxes_[i]->setObjectName(QStringLiteral("txtAdress_%1").arg(i));
        // The article number in box 1 may have five characters, the other two boxes four.
        boxes_[i]->setMaxLength(i == 1 ? 5 : 4);
        boxes_[i]->installEventFilter(this);
        grid->addWidget(label, i, 0);
        grid->addWidget(boxes_[i], i, 1);
    }
    // Box 0 shows the place in the catalogue, which load sets and the user may not change.
    boxes_[0]->setReadOnly(true);
    boxes_[0]->setEnabled(false);
    boxes_[0]->setFocusPolicy(Qt::NoFocus);
    grid->itemAtPosition(0, 0)->widget()->setEnabled(false);
    grid->setRowStretch(3, 1);
    top->addLayout(grid, 1);
    root->addLayout(top);
    auto *note = new QLabel(t(7169), this);
    note->setObjectName(QStringLiteral("Label1"));
    note->setWordWrap(true);
    root->addWidget(note);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    ok_ = new QPushButton(t(7168), this);
    ok_->setObjectName(QStringLiteral("cmdOk"));
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // With no default button, Return in a box presses neither of them; the input is checked when
    // the box loses the focus.
    ok_->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &frmModul::ok_clicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because load writes into the boxes and the picture made above.
    load(selected);
}

// Fills the form for its mode. New only needs the next place; the other modes look up the selected
// article and take its values over as the held ones.
void frmModul::load(const QString &selected)
{
    const int caption = mode_ == QLatin1String("View")     ? 7153
                        : mode_ == QLatin1String("New")    ? 7154
                        : mode_ == QLatin1String("Change") ? 7155
                                                           : 7156;
    setWindowTitle(t(caption));
    if (mode_ == QLatin1String("New")) {
        // Places count from 0, so with 30 entries (0 to 29) the new one gets place 30.
        edit_index_ = catalogue_count;
        boxes_[0]->setText(QString::number(catalogue_count));
        return;
    }
    if (selected.isEmpty())
        return;
    const int wanted = article_value(selected);
    int found = -1;
    // Only user articles are searched, so a built-in one can never become the entry to change or
    // delete.
    for (int i = kBuiltInArticles; i < catalogue_count && i < catalogue_entries.size(); ++i)
        if (article_value(catalogue_entries[i].article) == wanted) {
            found = i;
            break;
        }
    if (mode_ == QLatin1String("View")) {
        boxes_[1]->setEnabled(false);
        boxes_[2]->setEnabled(false);
        picture_->setEnabled(false);
    }
    // Without a find edit_index_ stays 0, which lies in the built-in range, and ok_clicked then
    // refuses Change and Delete.
    if (found < 0)
        return;
    const CatalogueEntry &e = catalogue_entries[found];
    // Holding the entry's values at once lets OK work even when the user leaves no box.
    edit_index_ = found;
    edit_article_ = QString::number(wanted);
    edit_max_lncv_ = e.max_lncv;
    boxes_[0]->setText(QString::number(found));
    boxes_[1]->setText(edit_article_);
    boxes_[2]->setText(edit_max_lncv_);
    if (!e.picture.isNull())
        show_picture(e.picture);
}

bool frmModul::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == picture_ && event->type() == QEvent::MouseButtonRelease && picture_->isEnabled()) {
        choose_picture();
        return true;
    }
    // The check runs as the box loses the focus, and the event still goes on to the box. Box 0 is
    // left out because it takes no input.
    if (event->type() == QEvent::FocusOut && (watched == boxes_[1] || watched == boxes_[2]))
        check_inputs(watched == boxes_[1] ? 1 : 2);
    return QDialog::eventFilter(watched, event);
}

// Checks both inputs when box left_box is left. The held values change only at the end, once
// number, duplicate and highest LNCV have all passed; a refused input leaves the earlier ones in
// place.
void frmModul::check_inputs(int left_box)
{
    if (mode_ == QLatin1String("Delete") || mode_ == QLatin1String("View"))
        return;
    const QString article = boxes_[1]->text();
    const QString max_lncv = boxes_[2]->text();
    // As long as one box is empty nothing is checked, so the user can go from the first to the
    // second without a complaint.
    if (article.isEmpty() || max_lncv.isEmpty())
        return;
    QLineEdit *left = boxes_[left_box];
    auto clear_after_article_fault = [&] {
        left->clear();
        if (left_box == 1)
            boxes_[2]->clear();
        left->setFocus();
    };
    if (!valid_article_number(article)) {
        ui::message_box(t(7158) + kCrLf + kCrLf + t(7159), ui::Critical);
        // The article box is the one at fault here, whichever box was left.
        boxes_[1]->clear();
        boxes_[1]->setFocus();
        write_log_line(QStringLiteral(": form options cmdArtikel -->ArtikelNr error: not a number "));
        return;
    }
    // The entry being changed may keep its own number.
    const int skip = mode_ == QLatin1String("Change") ? edit_index_ : -1;
    if (duplicate_of(article, skip) >= 0) {
        ui::message_box(t(7160) + kCrLf + kCrLf + t(7161), ui::Critical);
        clear_after_article_fault();
        write_log_line(QStringLiteral(": form options cmdArtikel -->ArtikelNr error: already exist "));
        return;
    }
    if (!valid_max_lncv(max_lncv)) {
        // Needed only for the message, which names the typed text and the number one below it: for
        // 1000 it ends in 999.
        const int value = leading_number(max_lncv);
        ui::message_box(t(7162) + kCrLf + kCrLf + t(7163) + kCrLf + kCrLf + t(7164) + kCrLf + t(7165) + max_lncv +
                            t(7166) + QString::number(value - 1) + QStringLiteral("!  "),
                        ui::Critical);
        left->clear();
        left->setFocus();
        write_log_line(QStringLiteral(": form options cmdArtikel -->ArtikelNr error: to much config vars "));
        return;
    }
    // From here on choose_picture has a file name and ok_clicked has values to store.
    edit_index_ = boxes_[0]->text().toInt();
    edit_article_ = article;
    edit_max_lncv_ = max_lncv;
}

void frmModul::show_picture(const QImage &picture)
{
    // contentsRect leaves out the frame, so the scaled picture does not run under the border.
    picture_->setPixmap(QPixmap::fromImage(picture).scaled(picture_->contentsRect().size(), Qt::KeepAspectRatio,
                                                           Qt::SmoothTransformation));
}

// Copies the chosen file into the pictures folder under the article number, such as 5000.bmp, and
// shows the copy. Each failure ends in a log line and leaves the picture on show as it is.
void frmModul::choose_picture()
{
    // The copy is named by the article number: without an accepted one there
    // is no name to copy to.
    if (edit_article_.isEmpty()) {
        ui::message_box(t(7158), ui::Exclamation);
        boxes_[1]->setFocus();
        return;
    }
    const QString filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp|GIF-Bilder (*.gif)|*.gif|") + t(7157);
    const QString source = ui::open_file_name(QString(), QString(), dialog_filter(filter));
    const QString target = pictures_dir + edit_article_ + QStringLiteral(".bmp");
    auto fail = [&](int number) {
        write_log_line(QStringLiteral("Picture.click -->bitmap = ") + source + QStringLiteral(" copy to ") + target +
                       QStringLiteral(" FehlerNr.: ") + QString::number(number));
    };
    if (source.isEmpty()) {
        fail(kErrNoFile);
        return;
    }
    // QFile::copy does not overwrite, so a picture already stored for this article has to go
    // first.
    if (QFile::exists(target))
        QFile::remove(target);
    if (!QFile::copy(source, target)) {
        fail(kErrCopy);
        return;
    }
    const QImage picture(target); // read by its content, whatever the name says
    if (picture.isNull()) {
        fail(kErrNoPicture);
        return;
    }
    // This changes only the display; for a changed entry, ok_clicked reads the file again into the
    // catalogue.
    show_picture(picture);
}

// Carries out the mode with the held values. A finished action closes the dialog through accept;
// whatever fits no branch ends in refuse and leaves it open.
void frmModul::ok_clicked()
{
    const bool held = !edit_article_.isEmpty() && !edit_max_lncv_.isEmpty();
    if (mode_ == QLatin1String("New") && held) {
        if (duplicate_of(edit_article_, -1) >= 0) {
            refuse();
            return;
        }
        // Going through toInt drops leading zeros, so "0812" is stored as 812.
        append_catalogue_line(QString::number(edit_article_.toInt()), QString::number(edit_max_lncv_.toInt()),
                              article_file_path());
        accept();
        return;
    }
    // The range keeps built-in articles out of reach and the index within the catalogue.
    if (mode_ == QLatin1String("Change") && held && edit_index_ >= kBuiltInArticles && edit_index_ < catalogue_count) {
        CatalogueEntry &e = catalogue_entries[edit_index_];
        e.index = static_cast<int16_t>(edit_index_);
        e.article = edit_article_;
        e.max_lncv = edit_max_lncv_;
        const QString own = pictures_dir + edit_article_ + QStringLiteral(".bmp");
        // The number may have changed, so the picture is looked up under the new one; without such
        // a file the entry gets leer.bmp.
        e.picture = file_exists(own) ? QImage(own) : load_picture(QStringLiteral("leer.bmp"));
        // The number and count lists run parallel to the entries by index, so they are changed
        // along with them. Each is checked by its own size, as it may be shorter.
        if (edit_index_ < catalogue_article_numbers.size())
            catalogue_article_numbers[edit_index_] = edit_article_;
        if (edit_index_ < catalogue_lncv_counts.size())
            catalogue_lncv_counts[edit_index_] = static_cast<int16_t>(edit_max_lncv_.toInt());
        report_unwritten_file();
        accept();
        return;
    }
    // Delete needs no held texts, only a place that load found among the user articles.
    if (mode_ == QLatin1String("Delete") && edit_index_ >= kBuiltInArticles && edit_index_ < catalogue_count) {
        catalogue_entries.removeAt(edit_index_);
        if (edit_index_ < catalogue_article_numbers.size())
            catalogue_article_numbers.removeAt(edit_index_);
        if (edit_index_ < catalogue_lncv_counts.size())
            catalogue_lncv_counts.removeAt(edit_index_);
        --catalogue_count;
        // Each entry's index must equal its place. When place 27 goes, the former 28 moves there
        // and is renumbered to 27, and so on to the end.
        for (int i = edit_index_; i < catalogue_count; ++i)
            catalogue_entries[i].index = static_cast<int16_t>(i);
        // One spare empty place after the last entry, as everywhere else.
        catalogue_entries.resize(catalogue_count + 1);
        catalogue_entries[catalogue_count] = CatalogueEntry{};
        // With 29 entries left the three lists have 30 places each, place 29 being the spare one.
        catalogue_article_numbers.resize(catalogue_count + 1);
        catalogue_article_numbers[catalogue_count] = QStringLiteral("0");
        catalogue_lncv_counts.resize(catalogue_count + 1);
        catalogue_lncv_counts[catalogue_count] = 0;
        report_unwritten_file();
        accept();
        return;
    }
    // Reached in View, in New or Change without complete held values, and when the index is out of
    // range.
    refuse();
}

void frmModul::refuse()
{
    ui::message_box(t(7167), ui::Exclamation);
    write_log_line(QStringLiteral(": cmdOK.click -->ArtNr=") + edit_article_ + QStringLiteral(" AnzCV=") +
                   edit_max_lncv_);
}
