#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Where a window's keys go. While an alert is up it owns its window's keyboard, as a phone's alert does: no key
// reaches anything else in the window (the screens under it, their fields, the window's shortcuts), a key sent there
// brings the focus back to the alert, and Tab goes round the alert's own controls only. Every alert goes through
// here: the platform's and the app's own dialog. The alert held last owns the keys; once it is released, hidden or
// gone, the one before does, and after the last the focus goes back to the widget that had it when the alert came.
// A cover (a loader) takes the focus only to keep the keys from what lies under it: the focus never goes back to it,
// and when it goes the focus goes back to where it was before it came.
// Without an alert, only the screens in front take the focus and the keys (ViewController::isInFront): one covered
// by a screen presented or pushed over it takes neither, nor does one a dismissed screen still leaves from over (the
// focus waits where it is until it has gone), whatever the window's focus chain holds, and Tab passes it.
class WindowKeyboard : public QObject
{
    Q_OBJECT

public:
    // Starts watching the application's keys and focus; once is enough.
    static void install();
    // From when the alert shows; the focus comes into it.
    static void hold(QWidget *alert);
    // When the alert is answered: its fade-out holds nothing back.
    static void release(QWidget *alert);
    // From when the cover shows: it takes the focus, unless an alert owns the keys.
    static void cover(QWidget *cover);
    // When the cover goes: the focus it held goes back where it was before it came.
    static void uncover(QWidget *cover);
    // The control made again in place of the old one (a bar's button for the same item): where the focus was on the
    // old one, it is on the new one.
    static void replace(QWidget *old, QWidget *now);
    // Whether the widget is a cover shown now, or lies in one.
    static bool covers(const QWidget *widget);
    // The alert that owns the window's keys; null when none does.
    static QWidget *owner(const QWidget *window);
    // Gives the focus to the alert that owns the window's keys, else to the screen in front as focusFirstOf does.
    static void focusFront(QWidget *window);
    // Gives the focus to the screen's first field, else to its first control unless that is destructive, else to
    // the screen itself.
    static void focusFirstOf(QWidget *screen);
    // Gives the focus back to the widget that had it, while it is in the window and can take keys (when it is
    // disabled or hidden, to the next control after it in its place); else as focusFront does.
    static void focusBack(QWidget *window, QWidget *before, Qt::FocusReason reason);
    // The next (or previous) control from the given one that Tab reaches inside the area, going round; null when
    // there is none.
    static QWidget *nextWithin(QWidget *area, QWidget *from, bool forward);
    // When the application's last key press was typed, on the platform's clock of key events (QInputEvent::timestamp,
    // in milliseconds); 0 when it gave none. Taken or dropped, every key press counts.
    static quint64 lastKeyPressTime();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Where the focus was: the widget, and the controls after it, for when it has gone.
    struct Place
    {
        QPointer<QWidget> widget;
        QList<QPointer<QWidget>> after;
    };
    struct Held
    {
        QPointer<QWidget> alert;
        Place focusBefore;
    };

    explicit WindowKeyboard(QObject *parent);
    static WindowKeyboard *shared();
    bool filterAlertKey(QWidget *alert, QWidget *target, QEvent *event);
    void focusChanged(QWidget *old, QWidget *now);
    bool isWithinAlert(const QWidget *widget) const;
    bool isCover(const QWidget *widget) const;
    static Place placeOf(QWidget *widget);
    static QWidget *nextOutsideAlerts(QWidget *window, QWidget *from);
    static void focusBack(QWidget *window, const Place &before, Qt::FocusReason reason);

    QList<Held> m_alerts;
    // The widget outside the alerts and overlays that had the focus last, even when it gave it up to nothing (a
    // field ending its editing as the alert comes).
    QPointer<QWidget> m_lastFocus;
    // Where Qt moved the focus on from a control disabled or hidden under it: not where the customer went.
    QPointer<QWidget> m_movedTo;
    QList<QPointer<QWidget>> m_covers;
    // Where the focus was when the first cover still shown came.
    Place m_focusBeforeCover;
    quint64 m_lastKeyPressTime = 0;
};
