#pragma once
// The pictures of the main window, the toolbar and the lamp. The toolbar's come
// from the pictures folder when it holds them, otherwise from the program, so
// that a fresh (empty) bilder/ still gives a usable window; the lamp and menu
// pictures are drawn by the program.
#include <QPixmap>
#include <QString>

// A toolbar picture by its file name ("on_48.bmp", "send_48_over.bmp", ...),
// the pictures folder's own or the built-in one.
QPixmap toolbar_picture(const QString &file);
// The two lamp pictures: lit (red bulb) and dark (white bulb), 32 x 31.
QPixmap lamp_picture(bool lit);
// A menu picture by its image name ("imgDrucker", "imgDE", ...); 16 x 16.
QPixmap menu_picture(const QString &image);
