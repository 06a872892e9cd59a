#include "platform/views/FocusRing.h"

#include "platform/views/AlertView.h"
#include "platform/views/ColorContrast.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTabBar>
#include <algorithm>

namespace {

// As the alerts' buttons draw it: two points wide, four inside the control, round corners of eight.
constexpr int ringWidth = 2;
constexpr int ringInset = 4;
constexpr qreal ringRadius = 8.0;
constexpr const char *ringInsetProperty = "focusRingInset";
constexpr const char *ringRadiusProperty = "focusRingRadius";
// An outline wants three to one against what it is drawn on.
constexpr double outlineContrast = 3.0;

bool isKeyboardReason(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// Whether a control that takes keys lies inside the widget.
bool holdsKeyboardControl(const QWidget *widget)
{
    const QList<QWidget *> children = widget->findChildren<QWidget *>();
    return std::any_of(children.cbegin(), children.cend(), [widget](const QWidget *child) {
        return (child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && child->isVisibleTo(widget);
    });
}

// A scroll area is of use to the keyboard only where its arrows move something: it scrolls, and no control in it
// takes the keys instead (Tab goes to those, and each comes into view).
bool scrollsByKeys(const QAbstractScrollArea *area)
{
    const bool scrolls = area->verticalScrollBar()->maximum() > 0 || area->horizontalScrollBar()->maximum() > 0;
    return scrolls && !holdsKeyboardControl(area);
}

// What the keyboard works: a field, a button, a choice, an item view (its arrows move its choice), a list's row (named:
// the lists are built on these views), a scroll area of use to the keyboard. A screen or a cover that holds the keys (a
// loader) is none.
bool isKeyboardControl(const QWidget *widget)
{
    if (qobject_cast<const QAbstractItemView *>(widget) || widget->testAttribute(Qt::WA_InputMethodEnabled))
        return true;
    if (const auto *area = qobject_cast<const QAbstractScrollArea *>(widget))
        return scrollsByKeys(area);
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSlider *>(widget) || qobject_cast<const QTabBar *>(widget)
        || widget->inherits("ReusableCell");
}

// A control that shows the ring (a text field too, as its thin caret alone is not seen at a glance, and a switch),
// but an alert's button.
bool takesRing(const QWidget *widget)
{
    if (!(widget->focusPolicy() & Qt::TabFocus) || !isKeyboardControl(widget))
        return false;
    for (const QWidget *parent = widget; parent; parent = parent->parentWidget()) {
        if (qobject_cast<const AlertView *>(parent))
            return false;
    }
    return true;
}

// A scroll area's viewport, where its ring lies clear of its scroll bars; null for any other control.
QWidget *viewportOf(const QWidget *control)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(control);
    return area ? area->viewport() : nullptr;
}

// Where the ring's view lies in the control.
QRect ringPlace(const QWidget *control)
{
    const QWidget *viewport = viewportOf(control);
    return viewport ? viewport->geometry() : control->rect();
}

int insetOf(const QWidget *control)
{
    const QVariant own = control->property(ringInsetProperty);
    return own.isValid() ? own.toInt() : ringInset;
}

qreal radiusOf(const QWidget *control)
{
    const QVariant own = control->property(ringRadiusProperty);
    return own.isValid() ? own.toReal() : ringRadius;
}

// White or dark, whichever stands out from more of the pixels the ring lies on (the band inside the control's
// edge), so that it shows on a green bar and a white form alike.
QColor ringColorOver(const QImage &under, int inset)
{
    const QColor candidates[] = {Qt::white, QColor(0x20, 0x20, 0x20)};
    int clear[2] = {0, 0};
    double total[2] = {0, 0};
    const int from = int(inset * under.devicePixelRatio());
    const int to = int((inset + ringWidth) * under.devicePixelRatio());
    for (int y = 0; y < under.height(); ++y) {
        for (int x = 0; x < under.width(); ++x) {
            const int depth = std::min({x, y, under.width() - 1 - x, under.height() - 1 - y});
            if (depth < from || depth >= to)
                continue;
            const QColor pixel = under.pixelColor(x, y);
            for (int i = 0; i < 2; ++i) {
                const double ratio = ColorContrast::ratio(candidates[i], pixel);
                clear[i] += ratio >= outlineContrast;
                total[i] += ratio;
            }
        }
    }
    const bool dark = clear[1] != clear[0] ? clear[1] > clear[0] : total[1] > total[0];
    return candidates[dark ? 1 : 0];
}

class RingView : public QWidget
{
public:
    explicit RingView(QWidget *control) : QWidget(control)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    bool isMeasuring() const { return m_measuring; }

    // Chooses the colour against what the control shows under the ring now.
    void measure()
    {
        QWidget *control = parentWidget();
        QWidget *top = control->window();
        // The window's pixels, not the control's alone: a control without a background of its own shows its
        // parent's.
        m_measuring = true;
        const QImage under = top->grab(QRect(mapTo(top, QPoint()), size())).toImage();
        m_measuring = false;
        const QColor color = ringColorOver(under, insetOf(control));
        if (color != m_color) {
            m_color = color;
            update();
        }
    }

protected:
    bool event(QEvent *event) override
    {
        const bool done = QWidget::event(event);
        // A control's own sheet ("background-color: white" with no selector) reaches its children too, and the
        // style would fill the ring's whole rectangle over the control's picture.
        if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
            setAttribute(Qt::WA_StyledBackground, false);
        return done;
    }

    void paintEvent(QPaintEvent *) override
    {
        if (m_measuring)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal edge = insetOf(parentWidget()) + ringWidth / 2.0;
        QPainterPath ring;
        const qreal radius = radiusOf(parentWidget());
        ring.addRoundedRect(QRectF(rect()).adjusted(edge, edge, -edge, -edge), radius, radius);
        painter.strokePath(ring, QPen(m_color, ringWidth));
    }

private:
    QColor m_color = Qt::white;
    bool m_measuring = false;
};

} // namespace

FocusRing::FocusRing(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) { follow(now, old); });
}

FocusRing *FocusRing::shared()
{
    // The application's child: it goes with the application it follows.
    static QPointer<FocusRing> ring;
    if (!ring)
        ring = new FocusRing(qApp);
    return ring;
}

void FocusRing::install()
{
    shared();
}

QWidget *FocusRing::ringed()
{
    FocusRing *ring = shared();
    return ring->m_ring && ring->m_ring->isVisible() ? ring->m_control.data() : nullptr;
}

void FocusRing::setInset(QWidget *control, int inset)
{
    control->setProperty(ringInsetProperty, inset);
}

void FocusRing::setRadius(QWidget *control, qreal radius)
{
    control->setProperty(ringRadiusProperty, radius);
}

bool FocusRing::isKeyboardInUse()
{
    return shared()->m_keyboard;
}

void FocusRing::follow(QWidget *focus, QWidget *before)
{
    if (passesOn(focus, before))
        return;
    // The ring is the one sign of the keyboard's focus: the style draws its own focus frame (a shaded box over the
    // control's picture) only in a window whose focus the keyboard moved last.
    if (focus)
        focus->window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
    if (m_control) {
        m_control->removeEventFilter(this);
        if (QWidget *viewport = viewportOf(m_control))
            viewport->removeEventFilter(this);
    }
    m_control = m_keyboard && focus && takesRing(focus) ? focus : nullptr;
    if (!m_control) {
        if (m_ring)
            m_ring->hide();
        return;
    }
    m_control->installEventFilter(this);
    if (QWidget *viewport = viewportOf(m_control))
        viewport->installEventFilter(this);
    if (!m_ring)
        m_ring = new RingView(m_control);
    m_ring->setParent(m_control);
    m_ring->setGeometry(ringPlace(m_control));
    static_cast<RingView *>(m_ring.data())->measure();
    m_ring->show();
    m_ring->raise();
}

bool FocusRing::passesOn(QWidget *focus, QWidget *before)
{
    const bool tabbed = m_lastReason == Qt::TabFocusReason || m_lastReason == Qt::BacktabFocusReason;
    const auto *area = qobject_cast<QAbstractScrollArea *>(focus);
    // A multi-line field is a scroll area too, and the keys type into it.
    if (m_passing || !tabbed || !area || qobject_cast<QAbstractItemView *>(focus)
        || focus->testAttribute(Qt::WA_InputMethodEnabled) || scrollsByKeys(area))
        return false;
    // A stop where the keys do nothing: the same Tab goes on, through the window's rules for keys as any Tab.
    const bool backwards = m_lastReason == Qt::BacktabFocusReason;
    QKeyEvent tab(QEvent::KeyPress, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                  backwards ? Qt::ShiftModifier : Qt::NoModifier);
    m_passing = true;
    QApplication::sendEvent(focus, &tab);
    // No other stop: the Tab came back to the area. It stays where it was, as a Tab with nowhere to go.
    if (QApplication::focusWidget() == focus) {
        if (before && before->isVisible() && before->isEnabled() && before->window() == focus->window())
            before->setFocus(m_lastReason);
        else
            focus->clearFocus();
    }
    m_passing = false;
    return true;
}

void FocusRing::remeasureLater()
{
    if (m_remeasuring)
        return;
    m_remeasuring = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_remeasuring = false;
            if (m_control && m_ring && m_ring->isVisible())
                static_cast<RingView *>(m_ring.data())->measure();
        },
        Qt::QueuedConnection);
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        m_lastReason = reason;
        if (isKeyboardReason(reason))
            m_keyboard = true;
        else if (reason == Qt::MouseFocusReason)
            m_keyboard = false;
        break;
    }
    case QEvent::MouseButtonPress:
        if (m_keyboard) {
            m_keyboard = false;
            follow(nullptr, nullptr);
        }
        break;
    case QEvent::Resize:
        if (m_control && m_ring && (watched == m_control || watched == viewportOf(m_control)))
            m_ring->setGeometry(ringPlace(m_control));
        break;
    case QEvent::Paint:
        // The control's look may change under the ring (a segment chosen with Space turns green).
        if (watched == m_control && m_ring && !static_cast<RingView *>(m_ring.data())->isMeasuring())
            remeasureLater();
        break;
    default:
        break;
    }
    return false;
}
