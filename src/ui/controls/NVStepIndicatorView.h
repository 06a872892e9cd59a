#pragma once

#include "platform/views/ViewLayer.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QWidget>

class NVStepIndicatorViewDataSource;
class QLabel;

// A bar of one label per step in which the selected step is wider and filled with a left-to-right gradient (or
// its solid colour when there is no gradient end). Steps, widths, colours and texts come from the data source
// when it answers them, else from the indicator's own values. The labels follow every change of size.
class NVStepIndicatorView : public QWidget
{
    Q_OBJECT

public:
    explicit NVStepIndicatorView(QWidget *parent = nullptr);

    NVStepIndicatorViewDataSource *dataSource() const { return m_dataSource; }
    // Kept as a plain pointer: the data source is the screen that owns the indicator. Reloads the steps.
    void setDataSource(NVStepIndicatorViewDataSource *dataSource);

    // Counted from 0. A new index lays out and titles the steps again at once; the same index changes nothing.
    qint64 selectedItemIndex() const { return m_selectedItemIndex; }
    void setSelectedItemIndex(qint64 index);

    // Each getter answers the data source's value when it gives one, else the indicator's own.
    QColor textColor() const;
    void setTextColor(const QColor &color) { m_textColor = color; }
    // The background of the whole bar; black unless set.
    QColor unselectedColor() const;
    void setUnselectedColor(const QColor &color) { m_unselectedColor = color; }
    // The fill of the selected step and the gradient's start; black unless set.
    QColor selectedColor() const;
    void setSelectedColor(const QColor &color) { m_selectedColor = color; }
    // Grey unless set; an invalid colour fills the selected step solid.
    QColor selectedColorGradientEnd() const;
    void setSelectedColorGradientEnd(const QColor &color) { m_selectedColorGradientEnd = color; }
    // 0 unless set.
    double selectedItemWidth() const;
    void setSelectedItemWidth(double width) { m_selectedItemWidth = width; }

    // One label per step, in step order; empty without steps.
    const QList<QLabel *> &items() const { return m_items; }
    // The gradient under the selected step, or null.
    ViewLayer *gradientLayer() const { return m_gradient; }
    // Where the step's label goes in the bar as it is now.
    QRectF frameForItemAtIndex(qint64 index) const;

    // Builds the labels again when the number of steps changed, then updates them.
    void reloadData() { reloadDataAnimated(false); }
    void reloadDataAnimated(bool animated);
    void resetItems();
    // Lays out, colours and titles the labels and places the gradient.
    void updateItems();
    // Animated: the labels and the gradient move to their places over half a second.
    void updateItemsAnimated(bool animated);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    qint64 numberOfSteps() const;
    void placeGradient(const QRectF &frame);
    // Also when the steps are gone: a gradient without its step would stand alone.
    void removeGradient();

    NVStepIndicatorViewDataSource *m_dataSource = nullptr;
    qint64 m_selectedItemIndex = 0;
    QColor m_textColor;
    QColor m_unselectedColor = Qt::black;
    QColor m_selectedColor = Qt::black;
    QColor m_selectedColorGradientEnd = QColor(128, 128, 128);
    double m_selectedItemWidth = 0;
    QList<QLabel *> m_items;
    QPointer<ViewLayer> m_gradient;
};
