#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A picture clipped to the circle inscribed in the view, filling it (cropped, proportions kept), with an
// optional ring around it.
class CircularImageView : public QWidget
{
    Q_OBJECT

public:
    explicit CircularImageView(QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    // No ring while the width is 0.
    void setBorder(const QColor &color, qreal width);
    qreal borderWidth() const { return m_borderWidth; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    QColor m_borderColor;
    qreal m_borderWidth = 0;
};
