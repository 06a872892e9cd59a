#pragma once

#include <QWidget>

// The band at the top of the operation screens: the brand gradient from the green to the light green, left to
// right, over its whole frame.
class BrandBand : public QWidget
{
    Q_OBJECT

public:
    static constexpr int height = 10;

    explicit BrandBand(QWidget *parent = nullptr);

    // Lays the screen out as the band over the content, which takes the rest of the height.
    static void stack(QWidget *screen, BrandBand *band, QWidget *content);

protected:
    void paintEvent(QPaintEvent *event) override;
};
