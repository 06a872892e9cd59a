#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// An image view. With a tint colour the image is drawn as a template: its shape (alpha) filled with the tint.
// The image is fitted into the view, centred, keeping its proportions.
class TintedImageView : public QWidget
{
    Q_OBJECT

public:
    explicit TintedImageView(QWidget *parent = nullptr);
    explicit TintedImageView(const QImage &image, QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    QColor tintColor() const { return m_tintColor; }
    // Invalid: the image in its own colours.
    void setTintColor(const QColor &color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    QColor m_tintColor;
};
