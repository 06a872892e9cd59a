#pragma once

#include "platform/views/PanGestureRecognizer.h"
#include "platform/views/ViewController.h"

#include <QPointer>

#include <functional>

class QAbstractAnimation;
class ViewLayer;

// The reveal container: a rear screen (the side menu) behind a front screen. Toggling slides the front screen
// right by the rear reveal width to show the rear screen, and back; a drag with the pan gesture moves the front
// screen and lets it settle on the nearer side. While revealing, the rear screen moves from its displacement
// to its place, and the front screen casts a shadow on it. The container owns both screens. While the rear screen
// shows it is the one in front: the front screen takes no keys, the focus goes into the rear screen and, when it
// closes, back where it was; Escape closes it.
class RevealViewController : public ViewController
{
    Q_OBJECT
    Q_PROPERTY(qreal frontOffset READ frontOffset WRITE setFrontOffset)

public:
    enum class FrontViewPosition {
        Left, // the front screen covers the rear one
        Right // the front screen is moved right by the rear reveal width: the rear screen shows
    };
    using PositionCallback = std::function<void(RevealViewController *reveal, FrontViewPosition position)>;

    RevealViewController(ViewController *rearViewController, ViewController *frontViewController,
                         QWidget *parent = nullptr);

    ViewController *frontViewController() const { return m_front; }
    // The one it replaces is deleted.
    void setFrontViewController(ViewController *controller);
    ViewController *rearViewController() const { return m_rear; }
    void setRearViewController(ViewController *controller);

    FrontViewPosition frontViewPosition() const { return m_position; }
    void setFrontViewPosition(FrontViewPosition position, bool animated);
    void toggle(bool animated = true);

    qreal rearViewRevealWidth() const { return m_revealWidth; }
    void setRearViewRevealWidth(qreal width);
    qreal rearViewRevealDisplacement() const { return m_displacement; }
    void setRearViewRevealDisplacement(qreal displacement);

    // How far right the front screen is now.
    qreal frontOffset() const { return m_frontOffset; }
    void setFrontOffset(qreal offset);

    // Drags the front screen from whichever view it is added to.
    PanGestureRecognizer *panGestureRecognizer() const { return m_pan; }

    // Told of every new front position, once the front screen has got there, while the receiver lives.
    void setPositionCallback(QObject *receiver, PositionCallback callback);
    QObject *positionCallbackReceiver() const { return m_callbackReceiver; }

protected:
    // The two screens' views are made once the container's is, inside it, as a stack's are.
    void viewDidLoad() override;
    QList<ViewController *> childViewControllersForAppearance() const override;
    bool showsInFront(const ViewController *child) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void replace(QPointer<ViewController> &slot, ViewController *controller);
    void panned(PanGestureRecognizer::State state, const QPointF &translation);
    void layoutViews();
    // The focus into the screen now in front, from the other (back where it was in the front one).
    void moveFocus();

    QPointer<ViewController> m_rear;
    QPointer<ViewController> m_front;
    FrontViewPosition m_position = FrontViewPosition::Left;
    FrontViewPosition m_toldPosition = FrontViewPosition::Left;
    qreal m_revealWidth = 260.0;
    qreal m_displacement = 40.0;
    qreal m_frontOffset = 0.0;
    qreal m_panStartOffset = 0.0;
    PanGestureRecognizer *m_pan;
    ViewLayer *m_shadow;
    QPointer<QAbstractAnimation> m_running;
    QPointer<QObject> m_callbackReceiver;
    // Where the focus was in the front screen when the rear one came.
    QPointer<QWidget> m_focusBefore;
    PositionCallback m_callback;
};
