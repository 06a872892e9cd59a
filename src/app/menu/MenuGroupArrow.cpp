/*
 * Keeps the upright picture apart from the shown one and turns it afresh for each angle, so
 * repeated turns never blur it.
 */
#include "app/menu/MenuGroupArrow.h"

#include <QTransform>

MenuGroupArrow::MenuGroupArrow(QWidget *parent) : TintedImageView(parent) {}

void MenuGroupArrow::setAngle(qreal angle)
{
    m_angle = angle;
    setImage(m_arrow.isNull() ? QImage() : m_arrow.transformed(QTransform().rotate(angle), Qt::SmoothTransformation));
}

void MenuGroupArrow::setArrowImage(const QImage &image)
{
    m_arrow = image;
    setAngle(m_angle);
}
