#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The ring round the control the keyboard is on, as the alerts draw theirs: shown while the customer moves with
// the keyboard (the focus last came by Tab, Shift+Tab or a shortcut) and gone at the next mouse press, so the
// look under the mouse does not change. Text fields show their caret instead, and an alert's buttons their own.
// It is the one sign of the focus: the style's own focus frame is not drawn. Its colour, white or dark, is chosen
// against what it lies on, and again when the control's look changes. A loader or a screen takes none, nor a
// scroll area but where it scrolls and holds no control, and Tab does not stop on one that does not.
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
    // The ring's distance inside that control's edge, where the usual one would lie on its picture (a radio button).
    static void setInset(QWidget *control, int inset);
    // The radius of the ring's corners round that control, where its picture is rounder than the usual eight
    // points (a switch's pill).
    static void setRadius(QWidget *control, qreal radius);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusRing(QObject *parent);
    static FocusRing *shared();
    // The focus has come to that widget from the one before it.
    void follow(QWidget *focus, QWidget *before);
    // A scroll area Tab brought the focus to that is of no use to the keyboard (it does not scroll, or its
    // controls take the keys) is no stop: the focus goes on, or back to where it was when there is no other
    // stop. Whether it did.
    bool passesOn(QWidget *focus, QWidget *before);
    void remeasureLater();

    bool m_keyboard = false;
    bool m_remeasuring = false;
    bool m_passing = false;
    Qt::FocusReason m_lastReason = Qt::OtherFocusReason;
    QPointer<QWidget> m_control;
    // A child of the control, so it goes with it.
    QPointer<QWidget> m_ring;
};
