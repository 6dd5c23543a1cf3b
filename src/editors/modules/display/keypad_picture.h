#pragma once
// The command station's middle keypad with the display memories on its key pairs.
#include <QWidget>

class KeypadPicture : public QWidget
{
public:
    explicit KeypadPicture(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
