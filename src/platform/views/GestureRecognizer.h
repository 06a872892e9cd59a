#pragma once

#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QPointer>

class QMouseEvent;
class QWidget;

// Recognises a gesture of the mouse (the platform's touches) on a view, including on its subviews, without
// taking the events away from them: the control under the pointer still gets its press and release.
class GestureRecognizer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~GestureRecognizer() override;

    // One view at a time; adding to another leaves the first.
    void addToView(QWidget *view);
    void removeFromView();
    QWidget *view() const;

protected:
    // Global positions, which keep still while the view moves; the target is the widget under the press.
    virtual void pressed(const QPointF &globalPosition, QWidget *target) = 0;
    virtual void moved(const QPointF &globalPosition) = 0;
    virtual void released(const QPointF &globalPosition) = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_view;
    bool m_tracking = false;
    // One event reaches the application's filter once for each widget it is offered to.
    const QMouseEvent *m_lastEvent = nullptr;
    quint64 m_lastTimestamp = 0;
    QEvent::Type m_lastType = QEvent::None;
};
