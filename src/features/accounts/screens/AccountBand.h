#pragma once

#include <QWidget>

class ZELUIButton;
class TintedImageView;

// The brand-green band at the top of the account screens: one button over its whole size that shows the
// account (the screen fills it) and an arrow 40 points from its right end.
class AccountBand : public QWidget
{
    Q_OBJECT

public:
    explicit AccountBand(const QColor &arrowTint, QWidget *parent = nullptr);

    ZELUIButton *button() const { return m_button; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ZELUIButton *m_button;
    TintedImageView *m_arrow;
};
