#pragma once
// Pictures of the pictures folder (bilder/). What the folder does not hold is
// taken from the pictures built into the program, so a fresh program folder
// still shows a complete window.
#include <QImage>
#include <QString>

// The picture file of that name in the pictures folder; where the folder does
// not hold it (or it does not load), the built-in picture of the same base
// name; a null image when there is neither.
QImage load_picture(const QString &file_name);
// The picture an article shows: bilder/<article>.bmp, else bilder/leer.bmp,
// else the built-in module picture.
QImage article_picture(const QString &article);
// The program's own module picture (also the icon of its windows).
QImage built_in_module_picture();
