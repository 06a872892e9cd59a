#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// While an alert is up it owns its window's keyboard, as a phone's alert does: no key reaches anything else in the
// window (the screens under it, their fields, the window's shortcuts), a key sent there brings the focus back to the
// alert, and Tab goes round the alert's own controls only. Every alert goes through here: the platform's and the
// app's own dialog. The alert held last owns the keys; once it is released, hidden or gone, the one before does.
class AlertKeyboard : public QObject
{
    Q_OBJECT

public:
    // From when the alert shows; the focus comes into it.
    static void hold(QWidget *alert);
    // When the alert is answered: its fade-out holds nothing back.
    static void release(QWidget *alert);
    // The alert that owns the window's keys; null when none does.
    static QWidget *owner(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit AlertKeyboard(QObject *parent);
    static AlertKeyboard *shared();

    QList<QPointer<QWidget>> m_alerts;
};
