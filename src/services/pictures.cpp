/*
 * Finds pictures in stages, the user's folder first and the resources built into the program after
 * it. An article falls back to the folder's leer.bmp and then to the module picture, without
 * trying a built-in picture of its own name.
 */
#include "services/pictures.h"

#include "services/app_paths.h"
#include "services/settings.h"

#include <QFileInfo>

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

} // namespace

// The list names every article below its picture, so the picture carries no number.
QImage built_in_module_picture()
{
    init_picture_resources();
    return QImage(QStringLiteral(":/startup/module.xpm")).convertToFormat(QImage::Format_ARGB32);
}

QImage load_picture(const QString &file_name)
{
    QImage img = folder_picture(file_name);
    // The built-in lookup ignores the extension and the case of the name: "Leer.bmp" is looked for
    // as ":/bilder/leer.png".
    if (img.isNull() && !file_name.isEmpty()) {
        init_picture_resources();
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
    // The last resort, so that an article shows a picture even with an empty folder.
    if (img.isNull())
        img = built_in_module_picture();
    return img;
}
