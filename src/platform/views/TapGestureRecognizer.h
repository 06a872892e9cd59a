#pragma once

#include "platform/views/GestureRecognizer.h"

#include <functional>

// A tap (press and release without moving away) anywhere on the view runs the action with the widget tapped.
class TapGestureRecognizer : public GestureRecognizer
{
    Q_OBJECT

public:
    using Action = std::function<void(QWidget *tapped)>;

    explicit TapGestureRecognizer(Action action, QObject *parent = nullptr);

protected:
    void pressed(const QPointF &globalPosition, QWidget *target) override;
    void moved(const QPointF &globalPosition) override;
    void released(const QPointF &globalPosition) override;

private:
    Action m_action;
    QPointer<QWidget> m_target;
    QPointF m_start;
    bool m_possible = false;
};
