#pragma once

#include <QChartView>
#include <QColor>
#include <QList>

class QPieSeries;
class QPieSlice;

// The doughnut of the integrated position: one sector per value, the ring a quarter of the view's width thick
// around a hole half the width across. It tells which sector was tapped.
class IntegratedPosChart : public QChartView
{
    Q_OBJECT

public:
    struct Item
    {
        double value;
        QColor color;
    };

    explicit IntegratedPosChart(QWidget *parent = nullptr);

    QPieSeries *series() const { return m_series; }
    // Replaces the sectors, drawn with their stroke animation; nothing is highlighted.
    void setItems(const QList<Item> &items);
    // -1 for none.
    int highlightedIndex() const { return m_highlighted; }
    void highlightIndex(int index);

Q_SIGNALS:
    void sectorTapped(int index);

private:
    void sliceClicked(QPieSlice *slice);

    QPieSeries *m_series;
    QList<QColor> m_colors;
    int m_highlighted = -1;
};
