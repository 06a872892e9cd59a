#pragma once

#include "platform/views/GestureRecognizer.h"

#include <functional>

// A drag on the view: it begins once the pointer has moved a little, then reports the translation from the
// press (in points) as it changes and when it ends.
class PanGestureRecognizer : public GestureRecognizer
{
    Q_OBJECT

public:
    enum class State { Began, Changed, Ended };
    using Handler = std::function<void(State state, const QPointF &translation)>;

    explicit PanGestureRecognizer(Handler handler, QObject *parent = nullptr);

protected:
    void pressed(const QPointF &globalPosition, QWidget *target) override;
    void moved(const QPointF &globalPosition) override;
    void released(const QPointF &globalPosition) override;

private:
    Handler m_handler;
    QPointF m_start;
    bool m_began = false;
};
