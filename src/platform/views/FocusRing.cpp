#include "platform/views/FocusRing.h"

#include "platform/views/AlertView.h"
#include "platform/views/ViewController.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// As the alerts' buttons draw it: two points of the highlight, four inside the control, round corners of eight.
constexpr int ringWidth = 2;
constexpr int ringInset = 4;
constexpr qreal ringRadius = 8.0;
constexpr const char *ringColorProperty = "focusRingColor";
constexpr const char *ringInsetProperty = "focusRingInset";

bool isKeyboardReason(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// A control that shows the ring: not a text field (its caret shows where the keys go), a screen, a switch (the
// style rings it) nor an alert's button.
bool takesRing(const QWidget *widget)
{
    if (widget->testAttribute(Qt::WA_InputMethodEnabled) || !(widget->focusPolicy() & Qt::TabFocus)
        || qobject_cast<const ViewController *>(widget) || qobject_cast<const QCheckBox *>(widget))
        return false;
    for (const QWidget *parent = widget; parent; parent = parent->parentWidget()) {
        if (qobject_cast<const AlertView *>(parent))
            return false;
    }
    return true;
}

class RingView : public QWidget
{
public:
    explicit RingView(QWidget *control) : QWidget(control)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QVariant ownInset = parentWidget()->property(ringInsetProperty);
        const qreal edge = (ownInset.isValid() ? ownInset.toInt() : ringInset) + ringWidth / 2.0;
        QPainterPath ring;
        ring.addRoundedRect(QRectF(rect()).adjusted(edge, edge, -edge, -edge), ringRadius, ringRadius);
        const QColor own = parentWidget()->property(ringColorProperty).value<QColor>();
        painter.strokePath(ring, QPen(own.isValid() ? own : palette().color(QPalette::Highlight), ringWidth));
    }
};

} // namespace

FocusRing::FocusRing(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { follow(now); });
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

bool FocusRing::isKeyboardInUse()
{
    return shared()->m_keyboard;
}

void FocusRing::setColor(QWidget *control, const QColor &color)
{
    control->setProperty(ringColorProperty, color);
}

void FocusRing::follow(QWidget *focus)
{
    if (m_control)
        m_control->removeEventFilter(this);
    m_control = m_keyboard && focus && takesRing(focus) ? focus : nullptr;
    if (!m_control) {
        if (m_ring)
            m_ring->hide();
        return;
    }
    m_control->installEventFilter(this);
    if (!m_ring)
        m_ring = new RingView(m_control);
    m_ring->setParent(m_control);
    m_ring->setGeometry(m_control->rect());
    m_ring->show();
    m_ring->raise();
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (isKeyboardReason(reason))
            m_keyboard = true;
        else if (reason == Qt::MouseFocusReason)
            m_keyboard = false;
        break;
    }
    case QEvent::MouseButtonPress:
        if (m_keyboard) {
            m_keyboard = false;
            follow(nullptr);
        }
        break;
    case QEvent::Resize:
        if (watched == m_control && m_ring)
            m_ring->setGeometry(m_control->rect());
        break;
    default:
        break;
    }
    return false;
}
