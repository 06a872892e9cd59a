#pragma once

#include "platform/lists/SwipeAction.h"

#include <QList>
#include <QWidget>

// The buttons behind a swiped row, painted in one widget. However much of them is uncovered, each keeps its
// share of the width; the first action sits at the right edge.
class SwipeActionsView : public QWidget
{
    Q_OBJECT

public:
    explicit SwipeActionsView(QWidget *parent = nullptr);

    void setActions(const QList<SwipeAction> &actions);
    const QList<SwipeAction> &actions() const { return m_actions; }
    // The width that uncovers every button fully.
    int fullWidth() const;
    // In this widget's coordinates, by action index.
    QList<QRect> actionRects() const;

Q_SIGNALS:
    void actionTapped(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<int> naturalWidths() const;
    int actionAt(const QPoint &point) const;

    QList<SwipeAction> m_actions;
    int m_pressedAction = -1;
};
