#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class ViewController;

// The keyboard's rules every screen follows, kept here rather than screen by screen: Tab's stops follow the layout
// (top to bottom, then left to right, the bar's buttons too; put in order as a screen appears and again at each Tab,
// so controls made late come where they show) and a stop inside a scroll area is scrolled into view; as a screen
// appears in front, a form's first field (by the layout: top to bottom, then left to right) takes the focus, so nothing
// typed is lost, also when the form shows later (its rows made after a load or under a loader), until the customer
// moves the focus, clicks or types; no screen starts with its focus on a destructive action (a logout, a deletion),
// which an early Return would press; and every multi-line field passes Tab on instead of typing it. Screens declare
// only what this cannot know: which of their controls are destructive.
class ScreenFocus : public QObject
{
    Q_OBJECT

public:
    // Called once each time a screen has appeared.
    static void screenAppeared(ViewController *screen);
    // The area's first field by the layout; null when it has none.
    static QWidget *firstField(QWidget *area);
    // The widgets in the order a reader takes them: rows from top to bottom, each from left to right. A widget
    // belongs to a row while its middle lies within the height of the row's first widget; one holding others of them
    // (a scroll area) comes before them, where its top is.
    static QList<QWidget *> inLayoutOrder(const QList<QWidget *> &widgets, const QWidget *area);
    // Marks the control as a destructive action: the focus reaches it by Tab, a click or coming back to it, never
    // as a screen's first control.
    static void setDestructive(QWidget *control);
    static bool isDestructive(const QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ScreenFocus(QObject *parent);
    static ScreenFocus *shared();
    // Gives the focus to the first field of the area, by the layout, unless a control inside it has the focus
    // already (a destructive one does not count).
    static void focusFirstField(QWidget *area);
    // The first field of the screen that awaits its form takes the focus, once it shows and no loader holds it.
    void checkAwaitedFormLater();
    void focusAwaitedForm();

    // The screen in front that appeared with no field to focus, or under a loader, while the customer has not
    // moved since.
    QPointer<ViewController> m_awaitingForm;
    bool m_checkQueued = false;
};
