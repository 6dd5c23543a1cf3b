/*
 * Builds the shared parts of an editor page out of Qt widgets and layouts. An editor first takes
 * its page body, puts its own layout on it and then fills that with numbered boxes, notes, framed
 * values and a version display. Widgets are created under the parent handed in, so they go when it
 * does. The wrapping label also remembers the heights it has worked out, since layouts ask for
 * them repeatedly.
 */
#include "editors/framework/page_layout.h"

#include "editors/framework/field_binding.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace fb
{

QWidget *page_body(QWidget *form)
{
    auto *outer = new QVBoxLayout(form);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(form);
    scroll->setFrameShape(QFrame::NoFrame);
    // Without this the canvas would keep its own size instead of filling the viewport, and the
    // stretching row and column would have no spare room to take.
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus); // no stop of its own between the controls
    auto *canvas = new QWidget(scroll);
    // The page sits at the top left; the spare room goes to the empty row and column.
    auto *grid = new QGridLayout(canvas);
    auto *body = new QWidget(canvas);
    grid->addWidget(body, 0, 0);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    scroll->setWidget(canvas);
    outer->addWidget(scroll);
    return body;
}

void add_numbered_edits(QGridLayout *grid, QWidget *parent, const QString &name, int first_index, int count, int rows,
                        int first_number, int column)
{
    for (int k = 0; k < count; ++k) {
        // Each run of rows boxes takes two grid columns, label and box: with rows 4 and column 0,
        // k = 5 lands in row 1, its label in column 2 and its box in column 3. rows must not be 0.
        const int col = column + 2 * (k / rows), row = k % rows;
        auto *label = new QLabel(QStringLiteral("%1:").arg(first_number + k), parent);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, row, col);
        grid->addWidget(new_edit(parent, name, first_index + k), row, col + 1);
        // A gap between the columns, so a box does not seem to belong to the next label.
        if (col > column)
            grid->setColumnMinimumWidth(col, label->fontMetrics().horizontalAdvance(QStringLiteral("000:")) + 12);
    }
}

void add_button_row(QBoxLayout *layout, QPushButton *button)
{
    auto *row = new QHBoxLayout;
    row->addWidget(button);
    row->addStretch(1);
    layout->addLayout(row);
}

WrappedLabel::WrappedLabel(QWidget *parent) : QLabel(parent)
{
    setWordWrap(true);
}

// Gathers the properties the stored heights depend on; one left out here would let an old height
// survive its change.
WrappedLabel::Laid WrappedLabel::laid() const
{
    return {text(),       font(),         contentsMargins(), alignment(),  indent(),          margin(),
            frameWidth(), minimumWidth(), maximumWidth(),    textFormat(), layoutDirection(), buddy() != nullptr};
}

int WrappedLabel::heightForWidth(int width) const
{
    if (!wordWrap())
        return QLabel::heightForWidth(width);
    // Any difference from the last layout drops every stored height at once, so the heights kept
    // here belong to one state only.
    if (Laid now = laid(); !(now == known_)) {
        known_ = std::move(now);
        heights_.clear();
    }
    for (const auto &[w, h] : std::as_const(heights_))
        if (w == width)
            return h;
    const int height = QLabel::heightForWidth(width);
    // Only the four latest widths are kept; a fifth pushes out the one stored first.
    if (heights_.size() == 4)
        heights_.removeFirst();
    heights_.append({width, height});
    return height;
}

void WrappedLabel::changeEvent(QEvent *event)
{
    // The font's glyphs and the style's metrics may change under an equal font.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        heights_.clear();
    QLabel::changeEvent(event);
}

QLabel *new_note(QWidget *parent, const QString &name, int index, const QString &text)
{
    auto *l = new WrappedLabel(parent);
    l->setText(text);
    l->setObjectName(control_name(name, index));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Wide enough that a note of a sentence or two wraps into a few lines, not a column.
    l->setMinimumWidth(l->fontMetrics().averageCharWidth() * 48);
    return l;
}

QGroupBox *new_value_group(QWidget *parent, const QString &frame, int caption, const QString &box, QLabel *note)
{
    QGroupBox *g = new_group(parent, frame, caption);
    auto *l = new QHBoxLayout(g);
    l->addWidget(new_edit(g, box));
    if (note) {
        note->setParent(g);
        l->addWidget(note, 1);
    } else {
        // Takes up the rest of the row so the box stays at the left.
        l->addStretch(1);
    }
    return g;
}

QLabel *add_version_group(QBoxLayout *layout, QWidget *parent, int caption)
{
    QGroupBox *g = new_group(parent, QStringLiteral("fraSoftware"), caption);
    auto *l = new QHBoxLayout(g);
    QLabel *version = new_label(g, QStringLiteral("txtSoftnr"), -1, QStringLiteral("-"));
    l->addWidget(version);
    layout->addWidget(g);
    return version;
}

void make_bold(QLabel *label)
{
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
}

void set_caption(QWidget *w, const QString &text)
{
    // A null widget fails all three casts and is left alone, like a control of another kind.
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->setText(text);
    else if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(text);
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        g->setTitle(text);
}

} // namespace fb
