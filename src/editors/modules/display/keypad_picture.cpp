/*
 * Paints sixteen numbered red and green key pairs from the widget's current size, so the picture
 * scales with the layout and keeps no state between paints.
 */
#include "editors/modules/display/keypad_picture.h"

#include <QPainter>

KeypadPicture::KeypadPicture(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
}

QSize KeypadPicture::sizeHint() const
{
    // At this size the frame is 212 by 192, each row 24 high and each column 106 wide.
    return {220, 200};
}

// Eight rows of key pairs, two columns: memory n on the pair of row (n-1) mod 8.
void KeypadPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(4, 4, -4, -4);
    p.setPen(palette().color(QPalette::WindowText));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRoundedRect(area, 6, 6);
    const double row_h = area.height() / 8.0;
    const double col_w = area.width() / 2.0;
    for (int n = 0; n < 16; ++n) {
        // Fills the left column first: n = 9 gives column 1, row 1 and the label 10.
        const int col = n / 8, row = n % 8;
        const QRectF cell(area.left() + col * col_w + 4, area.top() + row * row_h + 3, col_w - 8, row_h - 6);
        const QRectF number(cell.left(), cell.top(), 22, cell.height());
        const QRectF pair = cell.adjusted(24, 0, 0, 0);
        const QRectF red(pair.left(), pair.top(), pair.width() / 2 - 2, pair.height());
        const QRectF green(pair.center().x() + 2, pair.top(), pair.width() / 2 - 2, pair.height());
        p.setBrush(QColor(0xd0, 0x40, 0x40));
        p.drawRoundedRect(red, 3, 3);
        p.setBrush(QColor(0x40, 0xa0, 0x40));
        p.drawRoundedRect(green, 3, 3);
        // Changing the brush leaves the pen alone, so the numbers keep the palette's text colour.
        p.drawText(number, Qt::AlignRight | Qt::AlignVCenter, QString::number(n + 1));
    }
}
