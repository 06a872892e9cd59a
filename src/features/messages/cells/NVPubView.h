#pragma once

#include <QWidget>

class QLabel;

// The alerts screen's banner: three pictures side by side, each as wide as the window.
class NVPubView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int pages = 3;

    // Each picture width wide and height high.
    NVPubView(int width, int height, QWidget *parent = nullptr);

    QLabel *firstImageView() const { return m_imageViews[0]; }
    QLabel *secondImageView() const { return m_imageViews[1]; }
    QLabel *thirdImageView() const { return m_imageViews[2]; }

private:
    QLabel *m_imageViews[pages];
};
