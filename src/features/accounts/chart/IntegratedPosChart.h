#pragma once

#include "features/accounts/screens/PositionChart.h"

class QChartView;
class QPieSeries;
class QPieSlice;

// The doughnut of the integrated position on Qt Charts: one sector per value, the ring a quarter of the view's
// width thick around a hole half the width across. It tells which sector was tapped. Built into the chart module
// only, which the app loads when the first doughnut is made.
class IntegratedPosChart : public PositionChart
{
public:
    IntegratedPosChart(QWidget *parent, Tapped tapped);

    QChartView *view() const { return m_view; }
    QPieSeries *series() const { return m_series; }
    void setItems(const QList<Item> &items, bool animated) override;
    int highlightedIndex() const override { return m_highlighted; }
    void highlightIndex(int index) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void sliceClicked(QPieSlice *slice);

    QChartView *m_view;
    QPieSeries *m_series;
    Tapped m_tapped;
    QList<QColor> m_colors;
    int m_highlighted = -1;
};
