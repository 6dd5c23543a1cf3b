/*
 * Loads pictures by trying one source after another: a file in pictures_dir first, then a resource
 * compiled into the program. A source that has nothing leaves a null QImage, and that null is the
 * signal to try the next one. load_picture can still return null at the end.
 */
#include "startup/pictures.h"

#include "startup/app_paths.h"
#include "startup/settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

// Resources compiled into a static library must be registered by hand.
static void init_picture_resources()
{
    static bool done = false;
    if (!done) {
        Q_INIT_RESOURCE(startup_pictures);
        done = true;
    }
}

namespace
{

QImage folder_picture(const QString &file_name)
{
    QImage img;
    const QString path = pictures_dir + file_name;
    if (!file_name.isEmpty() && file_exists(path))
        img.load(path);
    return img;
}

QImage built_in_module_picture(const QString &article)
{
    init_picture_resources();
    QImage img(QStringLiteral(":/startup/module.xpm"));
    // An XPM may load as an indexed image, on which QPainter cannot paint.
    img = img.convertToFormat(QImage::Format_ARGB32);
    // Drawing text needs the fonts of a QGuiApplication; without one the picture stays unlabelled.
    if (!article.isEmpty() && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QPainter p(&img);
        QFont font = p.font();
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 26, img.width(), 12), Qt::AlignCenter, article);
    }
    return img;
}

} // namespace

QImage load_picture(const QString &file_name)
{
    QImage img = folder_picture(file_name);
    if (img.isNull() && !file_name.isEmpty()) {
        init_picture_resources();
        // The resource name is lower case without the extension: Gleis.BMP becomes
        // :/bilder/gleis.png.
        img.load(QStringLiteral(":/bilder/") + QFileInfo(file_name).completeBaseName().toLower() +
                 QStringLiteral(".png"));
    }
    return img;
}

QImage article_picture(const QString &article)
{
    QImage img;
    if (!article.isEmpty())
        img = folder_picture(article + QStringLiteral(".bmp"));
    if (img.isNull())
        img = folder_picture(QStringLiteral("leer.bmp"));
    if (img.isNull())
        img = built_in_module_picture(article);
    return img;
}
