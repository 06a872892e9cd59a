#pragma once

#include "platform/lists/TableViewCell.h"

class TintedImageView;

// A row of the contact sheet: a grey caption over a brand-green value, and an icon at the right, either in a
// 30 x 20 box at its left or at the image's own size.
class AccInfoDetailCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "accInfoDetailCell";

    explicit AccInfoDetailCell(QWidget *parent = nullptr);

    // A null image shows no icon.
    void setIcon(const QImage &image, bool boxed);
    TintedImageView *iconView() const { return m_iconView; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeIcon();

    TintedImageView *m_iconView;
    bool m_boxed = false;
};
