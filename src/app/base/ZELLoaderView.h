#pragma once

#include <QColor>
#include <QEvent>
#include <QPointer>
#include <QWidget>

class QLabel;
class QMouseEvent;
class QVariantAnimation;

// The window's loader: a dark veil with eight triangles that circle in towards the centre, turning, and out again
// every four seconds. It holds the whole window (nothing under it gets a click or a key; overlays above it, alerts,
// still do) unless told that only loads run: then it covers only the screen that showed it, where that screen is
// on the window (it follows the screen as the screen or any of its containers shows, moves or resizes, and covers
// nothing while the screen is not on show), so that the bar, back, the side menu and keys outside that screen still
// work; a press on what lies over that screen and is not part of it (the lock of an open side menu, which a tap
// closes) goes to it. It goes with that screen.
class ZELLoaderView : public QWidget
{
    Q_OBJECT

public:
    // The one loader of a window carries this tag.
    static constexpr int tag = -1234;

    explicit ZELLoaderView(QWidget *parent = nullptr);
    ~ZELLoaderView() override;

    QColor fourBlocksColor() const { return m_fourBlocksColor; }
    void setFourBlocksColor(const QColor &color);
    QColor twoBlocksColor1() const { return m_twoBlocksColor1; }
    void setTwoBlocksColor1(const QColor &color);
    QColor twoBlocksColor2() const { return m_twoBlocksColor2; }
    void setTwoBlocksColor2(const QColor &color);
    int numberOfTriangles() const { return m_numberOfTriangles; }
    // The screen it shows for (the last to ask for it); the loader goes when the screen goes.
    void setOwner(QWidget *screen);
    QWidget *owner() const { return m_owner; }
    // What it holds: the whole window (saying what it waits for while a send runs, until its outcome is known), or
    // only its screen, saying what it waits for when given a text (a check of a lost answer, which the customer may
    // leave).
    enum class Hold { Window, WindowForASend, Screen };
    void setHold(Hold hold, const QString &saying = {});
    bool holdsWindow() const { return m_hold != Hold::Screen; }
    // What it says it waits for; empty when it says nothing.
    QString saying() const;
    // Fades the window's loader out over the seconds and removes it; nothing without one. The tag goes at once,
    // so that a new loader may come before the fade ends.
    static void dismiss(QWidget *window, double seconds);
    // The fade-out of a loader that a screen or the session puts away.
    static constexpr double fadeOutSeconds = 0.1;

    // How far through its four-second cycle the animation is, 0 to 1.
    qreal phase() const { return m_phase; }
    void setPhase(qreal phase);

    // The colour of triangle i (1 to numberOfTriangles).
    QColor colorOfTriangle(int i) const;

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void startAnimation();
    // Whether the widget lies under the loader: in a screen of its window, or in its screen when it holds only that.
    bool isBelow(const QWidget *widget) const;
    // The window's area, or the screen's.
    void place();
    // Whether the event changes where the screen lies on the window: its own or a container's.
    bool movesOwner(QObject *watched, QEvent::Type type) const;
    // What lies at the point under the loader, when it is not held back: not below it.
    QWidget *uncoveredAt(const QPoint &position);
    // Hands the event to the widget a press went to through the loader; false without one.
    bool passOn(QMouseEvent *event);

    QColor m_fourBlocksColor;
    QColor m_twoBlocksColor1;
    QColor m_twoBlocksColor2;
    int m_numberOfTriangles = 8;
    qreal m_phase = 0.0;
    QPointer<QVariantAnimation> m_animation;
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_pressedThrough;
    Hold m_hold = Hold::Window;
    QLabel *m_waiting = nullptr;
};
