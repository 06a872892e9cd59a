#pragma once

#include "ui/views/TintedImageView.h"

// The access-group switcher's arrow, which turns as the group list opens and closes.
class MenuGroupArrow : public TintedImageView
{
    Q_OBJECT
    Q_PROPERTY(qreal angle READ angle WRITE setAngle)

public:
    explicit MenuGroupArrow(QWidget *parent = nullptr);

    // The arrow drawn turned clockwise by this many degrees.
    qreal angle() const { return m_angle; }
    void setAngle(qreal angle);
    void setArrowImage(const QImage &image);

private:
    QImage m_arrow;
    qreal m_angle = 0;
};
