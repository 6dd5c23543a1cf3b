#pragma once
// The pictures of the main window, the toolbar and the lamp: a file of the
// pictures folder when it is there and readable, otherwise one drawn by the
// program itself, so that a fresh (empty) bilder/ still gives a usable window.
#include <QPixmap>
#include <QString>

// A toolbar picture by its file name ("on_48.bmp", "send_48_over.bmp", ...).
QPixmap toolbar_picture(const QString &file);
// The two lamp pictures: lit (red bulb) and dark (white bulb), 32 x 31.
QPixmap lamp_picture(bool lit);
// A menu picture by its image name ("imgDrucker", "imgDE", ...); 16 x 16.
QPixmap menu_picture(const QString &image);
// The built-in drawing alone (tests compare against it).
QPixmap drawn_toolbar_picture(const QString &file);
