#include "platform/views/PanGestureRecognizer.h"

#include <QLineF>

namespace {
// The pointer must move this far before the drag begins, so that a tap stays a tap.
constexpr qreal panSlop = 10.0;
} // namespace

PanGestureRecognizer::PanGestureRecognizer(Handler handler, QObject *parent)
    : GestureRecognizer(parent),
      m_handler(std::move(handler))
{
}

void PanGestureRecognizer::pressed(const QPointF &globalPosition, QWidget *)
{
    m_start = globalPosition;
    m_began = false;
}

void PanGestureRecognizer::moved(const QPointF &globalPosition)
{
    if (!m_began) {
        if (QLineF(m_start, globalPosition).length() <= panSlop)
            return;
        m_began = true;
        m_handler(State::Began, globalPosition - m_start);
    }
    m_handler(State::Changed, globalPosition - m_start);
}

void PanGestureRecognizer::released(const QPointF &globalPosition)
{
    if (!m_began)
        return;
    m_began = false;
    m_handler(State::Ended, globalPosition - m_start);
}
