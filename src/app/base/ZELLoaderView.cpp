/*
 * Draws a ring of turning triangles over a dark veil and keeps input from what it covers. The hold
 * and the owner screen decide its area, which place() works out again whenever either changes or a
 * filter on the whole application sees the owner move. The same filter swallows keys meant for
 * widgets below, while mouse presses on widgets that are not covered are passed on. The tag marks
 * a live loader: dismiss clears it first, which ends the lookup and the key blocking, and then
 * fades and deletes the widget.
 */
#include "app/base/ZELLoaderView.h"

#include "platform/NVLocalized.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewEffect.h"
#include "platform/views/WindowKeyboard.h"
#include "platform/views/WindowOverlays.h"
#include "ui/style/BrandPalette.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

constexpr double cycleSeconds = 4.0;
constexpr qreal outerRadius = 50.0;
constexpr qreal innerRadius = 25.0;
constexpr int maxSide = 25;
const QColor veil(0, 0, 0, 204); // black at 0.8

// The keyframes of one cycle: distance from the centre and extra turn, at 0, 1/4, 1/2, 3/4 and 1.
struct Frame
{
    qreal radius;
    qreal turn;
};
constexpr Frame frames[] = {{outerRadius, 0.0},
                            {innerRadius, M_PI / 4},
                            {innerRadius, M_PI / 2},
                            {innerRadius, 3 * M_PI / 4},
                            {outerRadius, M_PI}};

// Ease in and out at both ends of the cycle, linear between.
Frame frameAt(qreal phase)
{
    const qreal scaled = qBound(0.0, phase, 1.0) * 4.0;
    // The cap keeps phase 1 in the last segment (scaled 4, index 3, t 1), so index + 1 stays
    // within the five frames. Phase 0.375 gives scaled 1.5, index 1 and t 0.5: radius 25 and a
    // turn halfway between 45 and 90 degrees.
    const int index = qMin(3, int(scaled));
    qreal t = scaled - index;
    if (index == 0 || index == 3)
        t = QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(t);
    const Frame &from = frames[index];
    const Frame &to = frames[index + 1];
    return {from.radius + (to.radius - from.radius) * t, from.turn + (to.turn - from.turn) * t};
}

bool isKeyEvent(QEvent::Type type)
{
    // Shortcuts and input-method text come as events of their own, so a test for key presses alone
    // would let them through.
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride
        || type == QEvent::Shortcut || type == QEvent::InputMethod;
}

} // namespace

ZELLoaderView::ZELLoaderView(QWidget *parent)
    : QWidget(parent),
      m_fourBlocksColor(BrandPalette::brandGreen()),
      m_twoBlocksColor1(Qt::red),
      m_twoBlocksColor2(Qt::yellow),
      m_waiting(View::plainLabel(this, 15, Qt::white))
{
    m_waiting->setAlignment(Qt::AlignCenter);
    m_waiting->setWordWrap(true);
    m_waiting->hide();
    // Without this, a mouse event the loader ignores would go on to its parent widget.
    setAttribute(Qt::WA_NoMousePropagation);
    // Keys sent to a field under the loader (a Return in the password field) would send a second request. It holds
    // the focus while it shows, but Tab never stops on it.
    qApp->installEventFilter(this);
}

ZELLoaderView::~ZELLoaderView()
{
    WindowKeyboard::uncover(this);
    // The animation has no parent and loops without end, so deleting the loader would not stop it.
    if (m_animation)
        m_animation->stop();
}

void ZELLoaderView::setVisible(bool visible)
{
    // Before Qt hands the focus it holds to the next widget in the chain.
    if (!visible)
        WindowKeyboard::uncover(this);
    QWidget::setVisible(visible);
}

void ZELLoaderView::dismiss(QWidget *window, double seconds)
{
    QWidget *loader = View::viewWithTag(window, tag);
    if (!loader)
        return;
    // From here a lookup by tag finds nothing, so a new loader can be shown during the fade and a
    // second dismiss does not touch this one.
    View::setTag(loader, 0);
    // The keys reach the screen again as the fade starts.
    WindowKeyboard::uncover(loader);
    // The window may delete the loader before the fade ends, so the callback tests for that.
    QPointer<QWidget> fading(loader);
    ViewEffect::setAlpha(loader, 1.0);
    ViewAnimation::animate(ViewEffect::of(loader), "opacity", 0.0, seconds, [fading](bool) {
        if (fading)
            fading->deleteLater();
    });
}

void ZELLoaderView::setOwner(QWidget *screen)
{
    if (m_owner == screen)
        return;
    // Otherwise the end of the former owner would dismiss a loader that now belongs to another
    // screen.
    if (m_owner)
        disconnect(m_owner, nullptr, this, nullptr);
    m_owner = screen;
    if (screen) {
        connect(screen, &QObject::destroyed, this, [this] {
            // With its owner gone, no screen may be left to hide the loader, so it dismisses
            // itself, unless it is already fading and has lost its tag.
            if (QWidget *host = parentWidget(); host && View::tag(this) == tag)
                dismiss(host, fadeOutSeconds);
        });
    }
    place();
}

void ZELLoaderView::setHold(Hold hold, const QString &saying)
{
    m_hold = hold;
    // A send has its own fixed text, and whatever the caller passed is ignored. An empty text
    // hides the label.
    m_waiting->setText(hold == Hold::WindowForASend ? NVLocalized("Loader.Send.Waiting") : saying);
    m_waiting->setVisible(!m_waiting->text().isEmpty());
    place();
}

QString ZELLoaderView::saying() const
{
    // Asks whether the label would show within the loader, so the answer is right even while the
    // loader itself is not on screen.
    return m_waiting->isVisibleTo(this) ? m_waiting->text() : QString();
}

void ZELLoaderView::place()
{
    QWidget *host = parentWidget();
    if (!host)
        return;
    // The owner's rectangle is mapped into the host's coordinates, which needs the host to be its
    // ancestor. An owner 64 below the window's top leaves those 64 uncovered.
    if (holdsWindow())
        setGeometry(host->rect());
    else if (m_owner && m_owner->isVisible() && host->isAncestorOf(m_owner))
        setGeometry(QRect(m_owner->mapTo(host, QPoint(0, 0)), m_owner->size()));
    else
        setGeometry(QRect()); // a screen not on show has nothing to cover
    // Puts the text under the ring: a loader of 400 by 600 places it at x 20, y 360 (300 + 50 +
    // 10), 360 wide. The lower bound keeps the width from going negative on an empty loader.
    m_waiting->setGeometry(20, height() / 2 + 2 * maxSide + 10, qMax(0, width() - 40), 60);
}

bool ZELLoaderView::movesOwner(QObject *watched, QEvent::Type type) const
{
    // The filter sees every event of the application, so the cheap test of the type comes first.
    // The loader's own moves do not count, so place() does not set itself off.
    if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show && type != QEvent::Hide)
        return false;
    if (watched == parentWidget())
        return true;
    // The side menu slides the screen's container, not the screen; a push shows the screen after it loaded.
    return m_owner && watched->isWidgetType()
        && (watched == m_owner || static_cast<QWidget *>(watched)->isAncestorOf(m_owner));
}

void ZELLoaderView::setFourBlocksColor(const QColor &color)
{
    m_fourBlocksColor = color;
    update();
}

void ZELLoaderView::setTwoBlocksColor1(const QColor &color)
{
    m_twoBlocksColor1 = color;
    update();
}

void ZELLoaderView::setTwoBlocksColor2(const QColor &color)
{
    m_twoBlocksColor2 = color;
    update();
}

void ZELLoaderView::setPhase(qreal phase)
{
    m_phase = phase;
    update();
}

QColor ZELLoaderView::colorOfTriangle(int i) const
{
    // Triangles 1, 3, 5 and 7 share one colour, 2 and 6 take the second, and 4 and 8 the third.
    if (i % 2 == 1)
        return m_fourBlocksColor;
    return i == 2 || i == 6 ? m_twoBlocksColor1 : m_twoBlocksColor2;
}

void ZELLoaderView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    place();
    // Editing ends before the loader covers the keyboard, so no field below goes on taking text.
    if (QWidget *host = parentWidget())
        View::endEditing(host);
    WindowKeyboard::cover(this);
    if (!m_animation)
        startAnimation();
}

void ZELLoaderView::mousePressEvent(QMouseEvent *event)
{
    // The target is chosen at the press and kept until the release, so a drag that leaves the
    // widget still reaches it. With the window held there is none, and the press stops here.
    m_pressedThrough = holdsWindow() ? nullptr : uncoveredAt(event->position().toPoint());
    passOn(event);
}

void ZELLoaderView::mouseMoveEvent(QMouseEvent *event)
{
    passOn(event);
}

void ZELLoaderView::mouseReleaseEvent(QMouseEvent *event)
{
    // Passed on before the target is cleared, or the widget would be left pressed without a
    // release.
    passOn(event);
    m_pressedThrough = nullptr;
}

QWidget *ZELLoaderView::uncoveredAt(const QPoint &position)
{
    QWidget *host = parentWidget();
    if (!host)
        return nullptr;
    // childAt skips widgets that are transparent to the mouse, so for this one lookup it finds
    // what lies beneath the loader. A widget of the covered screen is then refused, and its press
    // is swallowed.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    QWidget *under = host->childAt(mapToParent(position));
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    return under && !isBelow(under) ? under : nullptr;
}

bool ZELLoaderView::passOn(QMouseEvent *event)
{
    if (!m_pressedThrough)
        return false;
    // The position is worked out again in the target's own coordinates, while the global one is
    // kept.
    QMouseEvent passed(event->type(), m_pressedThrough->mapFromGlobal(event->globalPosition()), event->scenePosition(),
                       event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                       event->pointingDevice());
    QApplication::sendEvent(m_pressedThrough, &passed);
    return true;
}

void ZELLoaderView::startAnimation()
{
    auto *animation = new QVariantAnimation;
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(ViewAnimation::milliseconds(cycleSeconds));
    animation->setLoopCount(-1);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setPhase(value.toReal()); });
    m_animation = animation;
    ViewAnimation::run(animation);
}

bool ZELLoaderView::isBelow(const QWidget *widget) const
{
    const QWidget *host = parentWidget();
    if (!host || widget == this)
        return false;
    // When only the screen is covered, just the owner and its descendants are below; keys for the
    // rest of the window still get through.
    if (!holdsWindow() && m_owner)
        return m_owner == widget || m_owner->isAncestorOf(widget);
    // The window's own child that holds the widget: a screen lies below, an overlay does not.
    const QWidget *top = widget;
    // From a field the climb ends at the screen that is the window's direct child. For a widget of
    // another window it runs out at null, which counts as not below.
    while (top && top->parentWidget() != host)
        top = top->parentWidget();
    return top && top != this && !WindowOverlays::isOverlay(top);
}

bool ZELLoaderView::eventFilter(QObject *watched, QEvent *event)
{
    if (movesOwner(watched, event->type()))
        place();
    // A dismissed loader, fading out, no longer holds the keys back.
    if (isVisible() && View::tag(this) == tag && isKeyEvent(event->type()) && watched->isWidgetType()
        && isBelow(static_cast<QWidget *>(watched)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void ZELLoaderView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), veil);
    painter.setRenderHint(QPainter::Antialiasing);
    // The side is at most a third of either dimension: a loader of 60 by 300 gets 20, a large one
    // the full 25.
    const qreal side = std::min({std::floor(width() / 3.0), std::floor(height() / 3.0), qreal(maxSide)});
    // A triangle pointing left, in a square of the side centred on the origin.
    QPainterPath triangle;
    triangle.moveTo(side / 2, -side / 2);
    triangle.lineTo(-side / 2, 0);
    triangle.lineTo(side / 2, side / 2);
    triangle.closeSubpath();

    const Frame frame = frameAt(m_phase);
    // The first triangle is drawn last, on top.
    for (int i = m_numberOfTriangles; i >= 1; --i) {
        // The triangles are spread evenly round the circle. The transforms apply to the shape in
        // reverse order: it turns on itself, moves out by the radius, then swings to its angle
        // about the centre. Saving and restoring keeps one triangle's transforms from adding to
        // the next.
        const qreal angle = 2 * M_PI * i / m_numberOfTriangles;
        painter.save();
        painter.translate(rect().center());
        painter.rotate(qRadiansToDegrees(angle));
        painter.translate(frame.radius, 0);
        painter.rotate(qRadiansToDegrees(frame.turn));
        painter.fillPath(triangle, colorOfTriangle(i));
        painter.restore();
    }
}
