#pragma once

#include <QWidget>

// The touch area of a movement row: while it is touched its direct image children are tinted brand green, and
// black again when the touch ends. A release inside it is a tap.
class MovControl : public QWidget
{
    Q_OBJECT

public:
    explicit MovControl(QWidget *parent = nullptr);

Q_SIGNALS:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void tintImages(const QColor &color);
};
