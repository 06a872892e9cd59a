/*
 * Paints a white rounded shape under a view's content by filtering the view's events, and can clip
 * the view through its ViewEffect. The object is a child of its view and goes with it. Each paint
 * works the shape out from the current size, while the clip path is stored in the effect and has
 * to be set again after a resize.
 */
#include "ui/extensions/RoundedBackground.h"

#include "platform/views/ViewEffect.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace {

QPainterPath roundedShape(const QRectF &rect)
{
    // A 100 x 40 view gets radius 20, a pill; a square view gets a circle.
    const qreal radius = qMin(rect.width(), rect.height()) / 2;
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

RoundedBackground *RoundedBackground::of(QWidget *view)
{
    // Searched as a plain QObject and cast by name alone, so no other direct child of the view may
    // carry this key.
    if (auto *existing = view->findChild<QObject *>(QLatin1String(key), Qt::FindDirectChildrenOnly))
        return static_cast<RoundedBackground *>(existing);
    return new RoundedBackground(view);
}

RoundedBackground::RoundedBackground(QWidget *view) : QObject(view), m_view(view)
{
    setObjectName(QLatin1String(key));
    view->installEventFilter(this);
    view->update();
}

void RoundedBackground::setClipsView(bool clips)
{
    m_clipsView = clips;
    updateClip();
}

bool RoundedBackground::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::Paint) {
            // Runs before the view's own painting, so the shape lies under its content.
            QPainter painter(m_view);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(roundedShape(m_view->rect()), Qt::white);
        } else if (event->type() == QEvent::Resize && m_clipsView) {
            updateClip();
        }
    }
    // The view must still handle the event itself; true would stop its own painting and layout.
    return false;
}

void RoundedBackground::updateClip()
{
    // Through the view's effect rather than a widget mask, whose edge is a staircase.
    ViewEffect::of(m_view)->setClipPath(m_clipsView ? roundedShape(m_view->rect()) : QPainterPath());
}
