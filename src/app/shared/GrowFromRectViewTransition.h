#pragma once

#include "platform/views/ViewControllerAnimatedTransitioning.h"

#include <QRect>

// Presents a detail screen growing out of a list row's rectangle and dismisses it shrinking back into that
// row. The list keeps one, sets presenting and the row's rectangle (in window coordinates) before presenting,
// and clears presenting before dismissing; the rectangle stays.
class GrowFromRectViewTransition : public ViewControllerAnimatedTransitioning
{
public:
    GrowFromRectViewTransition() = default;
    explicit GrowFromRectViewTransition(double duration) : m_duration(duration) {}

    // Seconds.
    double transitionDuration() const { return m_duration; }
    double duration() const { return m_duration; }
    void setDuration(double duration) { m_duration = duration; }
    bool isPresenting() const { return m_presenting; }
    void setPresenting(bool presenting) { m_presenting = presenting; }
    QRect originFrame() const { return m_originFrame; }
    void setOriginFrame(const QRect &frame) { m_originFrame = frame; }

    // Where the detail screen starts and ends, in the container's coordinates. A screen without an area
    // cannot grow out of the row: it starts where it ends.
    QRect startFrame(const QWidget *detail, const QWidget *container) const;
    QRect endFrame(const QWidget *detail, const QWidget *container) const;

    void animateTransition(QWidget *container, ViewController *from, ViewController *to,
                           std::function<void()> completion) override;

private:
    double m_duration = 1.0;
    bool m_presenting = true;
    QRect m_originFrame;
};
