/*
 * Supplies the pixmaps for the toolbar, the lamp and the menus. Toolbar pictures come through
 * load_picture; the other two kinds are painted on a transparent image and then converted. Menu
 * names go to draw_menu_image, which leaves flags to draw_flag and tables to draw_table and paints
 * the rest itself. These helpers use fixed coordinates for a 16 x 16 image and leave pen, brush
 * and render hints changed, so menu_picture gives each picture a new painter. A name no branch
 * knows leaves the picture transparent.
 */
#include "mainwindow/bar_pictures.h"

#include "services/pictures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace
{

// Paints one flag into r; a name other than the three tested gets the last branch. The closing
// frame is one pixel smaller than r because drawRect with a one pixel pen reaches one pixel past
// the given width and height.
void draw_flag(QPainter &p, const QRect &r, const QString &image)
{
    // Offsets are multiplied before they are divided, so rounding does not add up: a height of 10
    // with three colours starts the stripes at 0, 3 and 6. Each is 10 / 3 + 1 = 4 high, so the
    // next one covers the overlap and the last reaches the bottom row without a gap. Where the
    // division leaves no remainder, intersected cuts off the extra pixel.
    auto stripes = [&](const std::initializer_list<QColor> &colours, bool horizontal) {
        const int n = static_cast<int>(colours.size());
        int i = 0;
        for (const QColor &c : colours) {
            QRect part = horizontal ? QRect(r.left(), r.top() + r.height() * i / n, r.width(), r.height() / n + 1)
                                    : QRect(r.left() + r.width() * i / n, r.top(), r.width() / n + 1, r.height());
            p.fillRect(part.intersected(r), c);
            ++i;
        }
    };
    if (image == QLatin1String("imgDE")) {
        stripes({QColor(0x10, 0x10, 0x10), QColor(0xdd, 0x00, 0x00), QColor(0xff, 0xce, 0x00)}, true);
    } else if (image == QLatin1String("imgNLD")) {
        stripes({QColor(0xae, 0x1c, 0x28), Qt::white, QColor(0x21, 0x46, 0x8b)}, true);
    } else if (image == QLatin1String("imgES")) {
        p.fillRect(r, QColor(0xc6, 0x0b, 0x1e));
        // In the menu's flag rectangle (top 3, height 10) the band starts at 3 + 2 = 5 and is 6
        // high, leaving two red rows above and two below.
        p.fillRect(QRect(r.left(), r.top() + r.height() / 4, r.width(), r.height() / 2 + 1), QColor(0xff, 0xc4, 0x00));
    } else { // imgEN
        // Painted from back to front: wide white diagonals, thin red ones on them, then the white
        // cross and the narrower red cross. Another order would bury the thin red parts under
        // white.
        p.fillRect(r, QColor(0x01, 0x21, 0x69));
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.topRight());
        p.setPen(QPen(QColor(0xc8, 0x10, 0x2e), 1));
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.topRight());
        p.fillRect(QRect(r.center().x() - 2, r.top(), 4, r.height()), Qt::white);
        p.fillRect(QRect(r.left(), r.center().y() - 2, r.width(), 4), Qt::white);
        p.fillRect(QRect(r.center().x() - 1, r.top(), 2, r.height()), QColor(0xc8, 0x10, 0x2e));
        p.fillRect(QRect(r.left(), r.center().y() - 1, r.width(), 2), QColor(0xc8, 0x10, 0x2e));
    }
    p.setPen(QColor(0, 0, 0, 90));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

// Expects antialiasing to be off, so that the whole-number coordinates give sharp lines. The row
// lines fall at y = 6, 9 and 12; the "10" comes last because it lies over the grid.
void draw_table(QPainter &p, bool ten)
{
    p.setPen(QColor(0x45, 0x5a, 0x64));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 11);
    p.fillRect(2, 3, 12, 3, QColor(0x90, 0xca, 0xf9));
    for (int y = 6; y < 13; y += 3)
        p.drawLine(2, y, 13, y);
    p.drawLine(6, 3, 6, 12);
    if (ten) {
        QFont f = p.font();
        f.setPixelSize(7);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(0xc6, 0x28, 0x28));
        p.drawText(QRect(6, 6, 9, 8), Qt::AlignCenter, QStringLiteral("10"));
    }
}

void draw_menu_image(QPainter &p, const QString &image)
{
    // Flags and the printer are built from whole pixels and need hard edges. Smoothing is switched
    // on further down for slanted and round shapes, and the table and form branches switch it off
    // again.
    p.setRenderHint(QPainter::Antialiasing, false);
    if (image.startsWith(QLatin1String("imgDE")) || image == QLatin1String("imgEN") ||
        image == QLatin1String("imgES") || image == QLatin1String("imgNLD")) {
        draw_flag(p, QRect(1, 3, 14, 10), image);
        return;
    }
    if (image == QLatin1String("imgDrucker")) {
        p.setPen(QColor(0x37, 0x47, 0x4f));
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 7, 5);
        p.setBrush(QColor(0x78, 0x90, 0x9c));
        p.drawRect(1, 5, 13, 6);
        p.setBrush(Qt::white);
        p.drawRect(4, 9, 7, 5);
        p.fillRect(12, 7, 1, 1, QColor(0x66, 0xbb, 0x6a));
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    if (image == QLatin1String("imgEnde")) {
        p.setPen(QPen(QColor(0x6d, 0x4c, 0x41), 1));
        p.setBrush(QColor(0xa1, 0x88, 0x7f));
        // With smoothing on, a one pixel pen centred on 2.5 fills exactly pixel column 2; a
        // whole-number coordinate would spread the line over two half-tinted columns.
        p.drawRect(QRectF(2.5, 1.5, 7, 13));
        p.setPen(QPen(QColor(0xc6, 0x28, 0x28), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(7, 8), QPointF(14, 8));
        p.drawLine(QPointF(11.5, 5.5), QPointF(14, 8));
        p.drawLine(QPointF(11.5, 10.5), QPointF(14, 8));
    } else if (image == QLatin1String("imgOptionen")) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x60, 0x7d, 0x8b));
        // The origin moves to the centre so that one tooth can be drawn eight times, turned by 45
        // degrees each time; 8 x 45 = 360 brings the axes back round. A tooth reaches from radius
        // 7.5 in to 3.5, and the disc of radius 5.2 painted afterwards hides the inner ends.
        p.translate(8, 8);
        for (int i = 0; i < 8; ++i) {
            p.drawRect(QRectF(-1.5, -7.5, 3, 4));
            p.rotate(45);
        }
        p.drawEllipse(QPointF(0, 0), 5.2, 5.2);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(0, 0), 2, 2);
        p.resetTransform();
    } else if (image == QLatin1String("imgTabelle")) {
        p.setRenderHint(QPainter::Antialiasing, false);
        draw_table(p, false);
    } else if (image == QLatin1String("imgTabelle10")) {
        p.setRenderHint(QPainter::Antialiasing, false);
        draw_table(p, true);
    } else if (image == QLatin1String("imgForm")) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QColor(0x45, 0x5a, 0x64));
        p.setBrush(Qt::white);
        p.drawRect(1, 2, 13, 11);
        p.fillRect(2, 3, 12, 2, QColor(0x42, 0xa5, 0xf5));
        p.fillRect(3, 7, 4, 2, QColor(0x90, 0xa4, 0xae));
        p.fillRect(8, 7, 5, 2, QColor(0xcf, 0xd8, 0xdc));
        p.fillRect(3, 10, 4, 2, QColor(0x90, 0xa4, 0xae));
        p.fillRect(8, 10, 5, 2, QColor(0xcf, 0xd8, 0xdc));
    } else if (image == QLatin1String("imgMonitorOn") || image == QLatin1String("imgMonitorOff")) {
        const bool on = image == QLatin1String("imgMonitorOn");
        p.setPen(QColor(0x37, 0x47, 0x4f));
        p.setBrush(QColor(0x26, 0x32, 0x38));
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 10), 1.5, 1.5);
        p.fillRect(QRectF(7, 11.5, 2, 2), QColor(0x37, 0x47, 0x4f));
        p.fillRect(QRectF(4, 13.5, 8, 1.5), QColor(0x37, 0x47, 0x4f));
        // Both states share the same curve; only its colour differs, and the off state gets a red
        // cross on top in the lower right corner.
        p.setPen(QPen(on ? QColor(0x69, 0xf0, 0xae) : QColor(0x78, 0x90, 0x9c), 1.2));
        QPainterPath wave;
        wave.moveTo(3, 7);
        wave.lineTo(5.5, 7);
        wave.lineTo(7, 4);
        wave.lineTo(9, 10);
        wave.lineTo(10.5, 7);
        wave.lineTo(13, 7);
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
        if (!on) {
            p.setPen(QPen(QColor(0xe5, 0x39, 0x35), 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(10, 10), QPointF(15, 15));
            p.drawLine(QPointF(15, 10), QPointF(10, 15));
        }
    }
}

} // namespace

QPixmap toolbar_picture(const QString &file)
{
    return QPixmap::fromImage(load_picture(file));
}

QPixmap lamp_picture(bool lit)
{
    // The pixels of a new QImage are uninitialised, so the transparent fill has to come before any
    // drawing.
    QImage img(32, 31, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, 31);
    back.setColorAt(0, QColor(0x1a, 0x23, 0x7e));
    back.setColorAt(1, QColor(0x0d, 0x13, 0x4a));
    p.setPen(QPen(QColor(0x0a, 0x0f, 0x3a), 1));
    p.setBrush(back);
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 30), 4, 4);
    if (lit) {
        // The gradient ends at the ellipse's own radius of 14 with alpha 0, so the glow fades out
        // without a visible rim. It is painted before the bulb, whose radius is 8, and therefore
        // shows only as a halo around it.
        QRadialGradient glow(16, 12, 14);
        glow.setColorAt(0, QColor(255, 80, 60, 160));
        glow.setColorAt(1, QColor(255, 80, 60, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QPointF(16, 12), 14, 14);
    }
    // The gradient's centre (14, 9) lies up and left of the bulb's centre (16, 12), which puts the
    // highlight off centre. Bulb points farther than 10 from it, at the lower right, keep the last
    // colour, as a gradient pads beyond its end by default.
    QRadialGradient bulb(14, 9, 10);
    bulb.setColorAt(0, lit ? QColor(0xff, 0xcd, 0xd2) : Qt::white);
    bulb.setColorAt(0.35, lit ? QColor(0xff, 0x3d, 0x00) : QColor(0xf5, 0xf5, 0xf5));
    bulb.setColorAt(1, lit ? QColor(0xb7, 0x1c, 0x1c) : QColor(0x9e, 0x9e, 0x9e));
    p.setPen(QPen(lit ? QColor(0x7f, 0x00, 0x00) : QColor(0x61, 0x61, 0x61), 0.8));
    p.setBrush(bulb);
    p.drawEllipse(QPointF(16, 12), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xb0, 0xbe, 0xc5));
    p.drawRect(QRectF(12.5, 19, 7, 6));
    p.setPen(QPen(QColor(0x54, 0x6e, 0x7a), 1));
    p.drawLine(QPointF(12.5, 21), QPointF(19.5, 21));
    p.drawLine(QPointF(12.5, 23), QPointF(19.5, 23));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x45, 0x5a, 0x64));
    p.drawRoundedRect(QRectF(14, 25, 4, 2.5), 1, 1);
    return QPixmap::fromImage(img);
}

QPixmap menu_picture(const QString &image)
{
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    draw_menu_image(p, image);
    p.end();
    return QPixmap::fromImage(img);
}
