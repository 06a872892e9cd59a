#pragma once

#include <QWidget>

class QPainterPath;

// The drawn face behind a card tile: white with rounded corners, a light gradient over the top half and, over
// it, a darker gradient cut off below by a wave.
class CardView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int cornerRadius = 10;

    explicit CardView(QWidget *parent = nullptr);

    // The wave's band for a face of that size: from a quarter of the height down on the left to a third down on
    // the right, closed along the top edge.
    static QPainterPath creatPath(const QSizeF &size);

protected:
    void paintEvent(QPaintEvent *event) override;
};
