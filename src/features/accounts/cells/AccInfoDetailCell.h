#pragma once

#include "platform/lists/TableViewCell.h"

class QToolButton;

// A row of the contact sheet: a grey caption over a brand-green value, and at the right the icon of what a tap
// on it does (write, call, find the way), either in a 30 x 20 box at its left or at the image's own size.
class AccInfoDetailCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "accInfoDetailCell";
    // The tap target around the icon, however small the icon.
    static constexpr int tapSide = 44;

    explicit AccInfoDetailCell(QWidget *parent = nullptr);

    // A null image shows no icon.
    void setIcon(const QImage &image, bool boxed);
    QToolButton *iconButton() const { return m_iconButton; }

Q_SIGNALS:
    void iconTapped();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeIcon();

    QToolButton *m_iconButton;
    QSize m_iconSize;
};
