/*
 * Keeps a cell's background in step with its selected and highlighted state. Each setter that can
 * change the colour shown stores its value, then works out the opaque-paint attribute again and
 * asks for a repaint. The content view follows every resize of the cell and takes the rectangle
 * that contentRect() answers, which subclasses can override.
 */
#include "platform/lists/ReusableCell.h"

#include <QPainter>

ReusableCell::ReusableCell(const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent),
      m_reuseIdentifier(reuseIdentifier),
      m_contentView(new QWidget(this)),
      m_selectedBackgroundColor(0xD9, 0xD9, 0xD9)
{
}

void ReusableCell::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    updateOpaqueness();
    update();
}

void ReusableCell::setSelectedBackgroundColor(const QColor &color)
{
    m_selectedBackgroundColor = color;
    updateOpaqueness();
    update();
}

void ReusableCell::setSelected(bool selected)
{
    m_selected = selected;
    updateOpaqueness();
    update();
}

void ReusableCell::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    updateOpaqueness();
    update();
}

void ReusableCell::prepareForReuse()
{
    // Goes through the virtual setters, so subclasses that override them see the reset too.
    setSelected(false);
    setHighlighted(false);
}

void ReusableCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter);
}

void ReusableCell::setFillsBackground(bool fills)
{
    m_fillsBackground = fills;
    updateOpaqueness();
}

void ReusableCell::paintBackground(QPainter &painter) const
{
    const QColor color = shownBackgroundColor();
    if (color.isValid())
        painter.fillRect(rect(), color);
}

void ReusableCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateContentGeometry();
}

QRect ReusableCell::contentRect() const
{
    return rect();
}

void ReusableCell::updateContentGeometry()
{
    m_contentView->setGeometry(contentRect());
}

QColor ReusableCell::shownBackgroundColor() const
{
    // Either state is enough for the selected colour; when that colour is invalid, the plain
    // background stays.
    return (m_selected || m_highlighted) && m_selectedBackgroundColor.isValid() ? m_selectedBackgroundColor
                                                                                : m_backgroundColor;
}

void ReusableCell::updateOpaqueness()
{
    // With this attribute Qt skips erasing beneath the cell, so a colour even slightly transparent
    // must turn it off or stale pixels would show through.
    const QColor color = shownBackgroundColor();
    setAttribute(Qt::WA_OpaquePaintEvent, m_fillsBackground && color.isValid() && color.alpha() == 255);
}
