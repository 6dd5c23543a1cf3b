#pragma once
// Small pieces the dialogs share.
class QFrame;
class QWidget;

// A sunken horizontal line Line1(index).
QFrame *new_separator(QWidget *parent, int index);
