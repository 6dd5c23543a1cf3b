#pragma once
// The layout every module editor page shares. Editor windows open maximised: the page
// keeps its natural size at the top left instead of stretching its groups across a wide
// screen, and scrolls when the window is smaller than the page, so no control is ever cut off.
#include <QLabel>
#include <QString>

class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QPushButton;
class QWidget;

namespace fb
{

// The widget an editor builds its controls on, inside a frameless scroll area that fills
// the form. The controls stay descendants of the form, so lookups by name still find them.
QWidget *page_body(QWidget *form);

// Boxes name(first_index + k) for k = 0..count-1, each after a right-aligned label "n:"
// (n from first_number), in columns of rows boxes, from grid column column onwards.
void add_numbered_edits(QGridLayout *grid, QWidget *parent, const QString &name, int first_index, int count, int rows,
                        int first_number = 1, int column = 0);

// A button at its natural width on a row of its own, at the left.
void add_button_row(QBoxLayout *layout, QPushButton *button);

// A label whose lines wrap. Every change on a page of many tabs asks each such
// label of every tab its height again, for the widths it was asked before: the
// answers are kept for the text, font and margins they were laid out with.
class WrappedLabel : public QLabel
{
public:
    explicit WrappedLabel(QWidget *parent = nullptr);
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    struct Laid {
        QString text;
        QFont font;
        QMargins margins;
        Qt::Alignment alignment;
        int indent = 0, margin = 0, frame = 0, least = 0, most = 0;
        Qt::TextFormat format = Qt::AutoText;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool buddy = false;
        bool operator==(const Laid &) const = default;
    };
    Laid laid() const;
    mutable Laid known_;
    mutable QList<std::pair<int, int>> heights_; // width, height
};

// An explanatory label whose lines wrap.
QLabel *new_note(QWidget *parent, const QString &name, int index, const QString &text);

// A frame captioned with text number caption holding one box, and after it a note that
// says what the box holds (the note moves into the frame; none: the box alone).
QGroupBox *new_value_group(QWidget *parent, const QString &frame, int caption, const QString &box,
                           QLabel *note = nullptr);

// A frame captioned with text number caption that shows the software version in the
// label txtSoftnr, which it returns.
QLabel *add_version_group(QBoxLayout *layout, QWidget *parent, int caption);

// Headings and hints stand out in bold.
void make_bold(QLabel *label);

// The caption of a button, label or frame; other controls carry none.
void set_caption(QWidget *w, const QString &text);

} // namespace fb
