#include "features/accounts/screens/IntegratedPosChart.h"

#include "platform/views/ViewAnimation.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>

namespace {

// The chosen sector is drawn darker; it stays inside the view, as an exploded one would not at full size.
constexpr int highlightFactor = 125;

} // namespace

// Made with its chart: a chart set later would leave the view's own first chart to its caller to delete.
IntegratedPosChart::IntegratedPosChart(QWidget *parent) : QChartView(new QChart, parent), m_series(new QPieSeries)
{
    m_series->setHoleSize(0.5);
    m_series->setPieSize(1.0);
    QChart *chart = this->chart();
    chart->addSeries(m_series);
    chart->setMargins(QMargins());
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundVisible(false);
    chart->legend()->hide();
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("background: transparent;"));
    connect(m_series, &QPieSeries::clicked, this, &IntegratedPosChart::sliceClicked);
}

void IntegratedPosChart::setItems(const QList<Item> &items)
{
    // New sectors draw with the series' stroke animation, except while animations are instant.
    chart()->setAnimationOptions(ViewAnimation::isInstant() ? QChart::NoAnimation : QChart::SeriesAnimations);
    m_series->clear();
    m_colors.clear();
    m_highlighted = -1;
    for (const Item &item : items) {
        QPieSlice *slice = m_series->append(QString(), item.value);
        slice->setColor(item.color);
        slice->setBorderColor(Qt::transparent);
        m_colors.append(item.color);
    }
}

void IntegratedPosChart::highlightIndex(int index)
{
    const QList<QPieSlice *> slices = m_series->slices();
    if (index < 0 || index >= slices.size())
        return;
    for (int i = 0; i < slices.size(); ++i)
        slices[i]->setColor(i == index ? m_colors[i].darker(highlightFactor) : m_colors[i]);
    m_highlighted = index;
}

void IntegratedPosChart::sliceClicked(QPieSlice *slice)
{
    const int index = int(m_series->slices().indexOf(slice));
    if (index >= 0)
        Q_EMIT sectorTapped(index);
}
