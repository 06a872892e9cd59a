#pragma once

#include <QScrollArea>
#include <QTimer>

// A horizontal scroll area of pages as wide as itself. A drag moves the content with the finger; when the drag
// ends, or the wheel has rested for a moment, it settles on the nearest page.
class PagingScrollView : public QScrollArea
{
    Q_OBJECT

public:
    explicit PagingScrollView(QWidget *parent = nullptr);

    int contentOffsetX() const;
    void setContentOffsetX(int x);
    // The page nearest to the offset.
    int nearestPage() const;

Q_SIGNALS:
    // After every change of the horizontal offset.
    void didScroll(int x);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void settle();

    QTimer m_restTimer;
    QPoint m_pressPoint;
    int m_pressOffset = 0;
    bool m_dragging = false;
};
