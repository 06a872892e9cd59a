/*
 * Shows numbered or named steps as a row of labels, with the selected one at its own width and
 * filled by a colour or a gradient. Colours, width, texts and the number of steps come from the
 * data source, with stored values or defaults where it gives no answer. A reload rebuilds the
 * labels only when their number changes; updateItems() then places, fills and names them. An
 * animated update lets updateItems() set the final layout first and then plays the move from the
 * old places to it.
 */
#include "ui/controls/NVStepIndicatorView.h"

#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewLayer.h"
#include "ui/controls/NVStepIndicatorViewDataSource.h"
#include "ui/style/Gradient.h"

#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace {

constexpr double animationSeconds = 0.5;

// Whole pixels whose edges are the frame's edges rounded, so that neighbours neither overlap nor leave a gap.
QRect snapped(const QRectF &frame)
{
    // Two frames meeting at 33.4, one from 0 and one up to 66.8, become 0 to 33 and 33 to 67: the
    // widths differ, but the shared edge is the same.
    const int left = qRound(frame.left());
    const int top = qRound(frame.top());
    return QRect(left, top, qRound(frame.right()) - left, qRound(frame.bottom()) - top);
}

// The data source's answer to the operation when there is one, else the stored value.
template <typename T>
T answered(NVStepIndicatorViewDataSource *source,
           std::optional<T> (NVStepIndicatorViewDataSource::*operation)(const NVStepIndicatorView *),
           const NVStepIndicatorView *indicator, const T &stored)
{
    // Asked afresh at every call and never stored, so a changed answer shows at the next update.
    // An empty answer falls back to the stored value just as a missing source does.
    if (source) {
        if (const std::optional<T> answer = (source->*operation)(indicator))
            return *answer;
    }
    return stored;
}

} // namespace

NVStepIndicatorView::NVStepIndicatorView(QWidget *parent) : QWidget(parent)
{
    QFont font = this->font();
    font.setPixelSize(15);
    setFont(font);
    reloadData();
}

void NVStepIndicatorView::setDataSource(NVStepIndicatorViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    reloadData();
}

void NVStepIndicatorView::setSelectedItemIndex(qint64 index)
{
    // Selecting the same step again does nothing, not even ask the data source for new texts or
    // colours.
    if (index == m_selectedItemIndex)
        return;
    m_selectedItemIndex = index;
    updateItems();
}

QColor NVStepIndicatorView::textColor() const
{
    return answered(m_dataSource, &NVStepIndicatorViewDataSource::textColorForStepIndicator, this, m_textColor);
}

QColor NVStepIndicatorView::unselectedColor() const
{
    return answered(m_dataSource, &NVStepIndicatorViewDataSource::unselectedColorForStepIndicator, this,
                    m_unselectedColor);
}

QColor NVStepIndicatorView::selectedColor() const
{
    return answered(m_dataSource, &NVStepIndicatorViewDataSource::selectedColorForStepIndicator, this, m_selectedColor);
}

QColor NVStepIndicatorView::selectedColorGradientEnd() const
{
    return answered(m_dataSource, &NVStepIndicatorViewDataSource::selectedColorGradientEndForStepIndicator, this,
                    m_selectedColorGradientEnd);
}

double NVStepIndicatorView::selectedItemWidth() const
{
    return answered(m_dataSource, &NVStepIndicatorViewDataSource::selectedItemWidthForStepIndicator, this,
                    m_selectedItemWidth);
}

qint64 NVStepIndicatorView::numberOfSteps() const
{
    return m_dataSource ? m_dataSource->numberOfStepsForStepIndicator(this) : 0;
}

QRectF NVStepIndicatorView::frameForItemAtIndex(qint64 index) const
{
    const qint64 count = m_items.size();
    const double width = this->width();
    const double height = this->height();
    // A single step has no neighbours to share the bar with: it takes all of it.
    if (count == 1)
        return QRectF(0, 0, width, height);
    const double selectedWidth = selectedItemWidth();
    // The steps other than the selected one share the remaining width equally. With a width of
    // 300, 5 steps and a selected width of 100, spacing is 50: if step 2 is selected, steps 0 and
    // 1 start at 0 and 50, step 2 covers 100 to 200, and steps 3 and 4 start at 200 and 250. The
    // return for a single step also keeps this from dividing by zero.
    const double spacing = (width - selectedWidth) / double(count - 1);
    if (index == m_selectedItemIndex)
        return QRectF(spacing * double(index), 0, selectedWidth, height);
    if (index < m_selectedItemIndex)
        return QRectF(spacing * double(index), 0, spacing, height);
    // One slot before this step is the selected one, so it counts with its own width instead of
    // the spacing.
    return QRectF(spacing * double(index - 1) + selectedWidth, 0, spacing, height);
}

void NVStepIndicatorView::reloadDataAnimated(bool animated)
{
    const qint64 count = numberOfSteps();
    // Without steps the bar is just its background in the unselected colour.
    if (count <= 0) {
        resetItems();
        removeGradient();
        View::setBackgroundColor(this, unselectedColor());
        return;
    }
    // With an unchanged count the labels stay, which keeps their present geometry as the starting
    // point for an animation.
    if (count != m_items.size()) {
        resetItems();
        // Read when the labels are made; a reload that keeps the labels keeps their text colour
        // too.
        const QColor color = textColor();
        for (qint64 i = 0; i < count; ++i) {
            auto *label = new QLabel(this);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignCenter);
            if (color.isValid()) {
                QPalette palette = label->palette();
                palette.setColor(QPalette::WindowText, color);
                label->setPalette(palette);
            }
            // A child added to a parent that is already visible stays hidden until it is shown.
            label->show();
            m_items.append(label);
        }
        // A second loop, because frameForItemAtIndex() divides the width by the number of labels
        // in m_items, which is complete only now.
        for (qint64 i = 0; i < count; ++i)
            m_items[i]->setGeometry(snapped(frameForItemAtIndex(i)));
    }
    updateItemsAnimated(animated);
}

void NVStepIndicatorView::resetItems()
{
    qDeleteAll(m_items);
    m_items.clear();
}

void NVStepIndicatorView::updateItems()
{
    View::setBackgroundColor(this, unselectedColor());
    const QColor selected = selectedColor();
    const QColor gradientEnd = selectedColorGradientEnd();
    for (qint64 i = 0; i < m_items.size(); ++i) {
        QLabel *label = m_items[i];
        const QRectF frame = frameForItemAtIndex(i);
        label->setGeometry(snapped(frame));
        // Steps before the selected one keep the fill they had.
        if (i == m_selectedItemIndex)
            View::setBackgroundColor(label, selected);
        else if (i > m_selectedItemIndex)
            View::setBackgroundColor(label, Qt::transparent);
        const std::optional<QString> text = m_dataSource ? m_dataSource->textForStepAtIndex(this, i) : std::nullopt;
        // The fallback is the index counted from 0, so the third step reads "2". An empty text
        // from the data source is an answer and is shown as such.
        label->setText(text ? *text : QString::number(i));
        if (gradientEnd.isValid()) {
            // Replaces the fill set above: the gradient lies beneath the labels and shows only
            // through a transparent one.
            View::setBackgroundColor(label, Qt::transparent);
            if (i == m_selectedItemIndex)
                placeGradient(frame);
        }
    }
    if (!gradientEnd.isValid())
        removeGradient();
}

void NVStepIndicatorView::removeGradient()
{
    if (m_gradient)
        m_gradient->removeFromSuperlayer();
    // With the pointer cleared, the next placeGradient() builds a new layer in the colours of that
    // moment.
    m_gradient = nullptr;
}

void NVStepIndicatorView::placeGradient(const QRectF &frame)
{
    if (m_gradient) {
        m_gradient->setFrame(frame);
        return;
    }
    // Made once, in the colours of now; later it only follows the selected step.
    const QLinearGradient gradient = Gradient::linearGradientWithFrame(QRectF(0, 0, 1, 1), Gradient::LeftToRight,
                                                                       selectedColor(), selectedColorGradientEnd());
    QList<QColor> colors;
    QList<qreal> locations;
    for (const QGradientStop &stop : gradient.stops()) {
        locations.append(stop.first);
        colors.append(stop.second);
    }
    // Colours and locations are parallel lists, one entry for each stop in the same order.
    m_gradient = new ViewLayer(frame);
    m_gradient->setGradient(colors, locations, gradient.start(), gradient.finalStop());
    m_gradient->addTo(this);
    m_gradient->lower(); // beneath the labels
}

void NVStepIndicatorView::updateItemsAnimated(bool animated)
{
    if (!animated) {
        updateItems();
        return;
    }
    // Taken before updateItems(), which moves the labels to their final places but neither adds
    // nor removes any, so the indexes still match below.
    QList<QRect> before;
    for (QLabel *label : std::as_const(m_items))
        before.append(label->geometry());
    const std::optional<QPointF> gradientBefore =
        m_gradient ? std::optional<QPointF>(m_gradient->position()) : std::nullopt;
    updateItems();

    // The bar's own: a bar that goes while its labels move frees the move with it.
    auto *group = new QParallelAnimationGroup(this);
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        QPropertyAnimation *move =
            ViewAnimation::property(m_items[i], "geometry", m_items[i]->geometry(), animationSeconds);
        // The label already has its final geometry, which is the end value; the move starts from
        // the place noted before.
        move->setStartValue(before[i]);
        group->addAnimation(move);
    }
    // A gradient made during this update has no earlier position, so it appears in place without
    // moving.
    if (m_gradient && gradientBefore) {
        QPropertyAnimation *move =
            ViewAnimation::property(m_gradient, "position", m_gradient->position(), animationSeconds);
        move->setStartValue(*gradientBefore);
        group->addAnimation(move);
    }
    ViewAnimation::run(group);
}

void NVStepIndicatorView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Frames depend on the bar's size, so every label and the gradient are placed again, at once
    // and without animation.
    updateItems();
}
