#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The ring round the control the keyboard is on, as the alerts draw theirs: shown while the customer moves with
// the keyboard (the focus last came by Tab, Shift+Tab or a shortcut) and gone at the next mouse press, so the
// look under the mouse does not change. Text fields show their caret instead, and an alert's buttons their own.
class FocusRing : public QObject
{
    Q_OBJECT

public:
    // Starts following the application's focus; once is enough.
    static void install();
    // The control the ring is round now; null when none shows.
    static QWidget *ringed();
    // Whether the customer moves with the keyboard now: the focus last came by Tab, Shift+Tab or a shortcut, and
    // no mouse press came since.
    static bool isKeyboardInUse();
    // The ring's colour round that control, where the highlight would not show (a green button, the green bar);
    // an invalid colour gives the highlight back.
    static void setColor(QWidget *control, const QColor &color);
    // The ring's distance inside that control's edge, where the usual one would lie on its picture (a radio button).
    static void setInset(QWidget *control, int inset);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusRing(QObject *parent);
    static FocusRing *shared();
    void follow(QWidget *focus);

    bool m_keyboard = false;
    QPointer<QWidget> m_control;
    // A child of the control, so it goes with it.
    QPointer<QWidget> m_ring;
};
