/*
 * Follows one press until its release and runs the action only if the pointer stayed near its
 * start; straying once rules the tap out, even if the pointer comes back.
 */
#include "platform/views/TapGestureRecognizer.h"

#include <QLineF>
#include <QWidget>

namespace {
// A finger that moves further than this is not tapping.
constexpr qreal tapSlop = 10.0;
} // namespace

TapGestureRecognizer::TapGestureRecognizer(Action action, QObject *parent)
    : GestureRecognizer(parent),
      m_action(std::move(action))
{
}

void TapGestureRecognizer::pressed(const QPointF &globalPosition, QWidget *target)
{
    m_target = target;
    m_start = globalPosition;
    m_possible = true;
}

void TapGestureRecognizer::moved(const QPointF &globalPosition)
{
    if (QLineF(m_start, globalPosition).length() > tapSlop)
        m_possible = false;
}

void TapGestureRecognizer::released(const QPointF &globalPosition)
{
    // The release point is measured too, as it may lie beyond the last move reported.
    moved(globalPosition);
    if (m_possible && m_action)
        m_action(m_target);
    m_possible = false;
}
