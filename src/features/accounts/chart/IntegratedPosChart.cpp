#include "features/accounts/chart/IntegratedPosChart.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>

namespace {

// The chosen sector is drawn darker; it stays inside the view, as an exploded one would not at full size.
constexpr int highlightFactor = 125;

} // namespace

// The module's one entry, which the app looks up by name.
extern "C" Q_DECL_EXPORT PositionChart *makePositionChart(QWidget *parent, PositionChart::Tapped tapped)
{
    return new IntegratedPosChart(parent, std::move(tapped));
}

// Made with its chart: a chart set later would leave the view's own first chart to its caller to delete.
IntegratedPosChart::IntegratedPosChart(QWidget *parent, Tapped tapped)
    : PositionChart(parent),
      m_view(new QChartView(new QChart, this)),
      m_series(new QPieSeries),
      m_tapped(std::move(tapped))
{
    m_series->setHoleSize(0.5);
    m_series->setPieSize(1.0);
    QChart *chart = m_view->chart();
    chart->addSeries(m_series);
    chart->setMargins(QMargins());
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundVisible(false);
    chart->legend()->hide();
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setStyleSheet(QStringLiteral("background: transparent;"));
    connect(m_series, &QPieSeries::clicked, this, [this](QPieSlice *slice) { sliceClicked(slice); });
}

void IntegratedPosChart::resizeEvent(QResizeEvent *event)
{
    PositionChart::resizeEvent(event);
    m_view->setGeometry(rect());
}

void IntegratedPosChart::setItems(const QList<Item> &items, bool animated)
{
    m_view->chart()->setAnimationOptions(animated ? QChart::SeriesAnimations : QChart::NoAnimation);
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
    if (index >= 0 && m_tapped)
        m_tapped(index);
}
