#pragma once

#include <QColor>
#include <QList>
#include <QWidget>
#include <functional>

// The doughnut of the integrated position, as the screen sees it. It is drawn with Qt Charts, which (with the
// OpenGL libraries under it) costs every start of the app more than its first screen does: the doughnut lives in a
// module of its own, loaded when the first one is made.
class PositionChart : public QWidget
{
public:
    struct Item
    {
        double value;
        QColor color;
    };

    // Calls back with the sector tapped.
    using Tapped = std::function<void(int)>;

    // Loads the module on first use. Without it (a broken installation) the doughnut stays blank, and the rest of
    // the screen works.
    static PositionChart *make(QWidget *parent, Tapped tapped);

    using QWidget::QWidget;

    // Replaces the sectors, drawn with their stroke animation where animated; nothing is highlighted.
    virtual void setItems(const QList<Item> &items, bool animated) = 0;
    // -1 for none.
    virtual int highlightedIndex() const = 0;
    virtual void highlightIndex(int index) = 0;
};
