/*
 * Turns finger positions into key highlights and key presses. Each touch event looks up the key
 * under the finger before and now, and starts the shrinking of the one left and the growing of the
 * one entered. A highlight grows, is held while its finger stays, shrinks and then leaves the map;
 * the animations write its scale there and ask the keypad to repaint that key. Callbacks look
 * their highlight up again by key, since it may have gone or been given another animation
 * meanwhile.
 */
#include "ui/controls/KeyPadTouches.h"

#include "platform/views/ViewAnimation.h"
#include "ui/controls/ZELKeyPad.h"

#include <QEasingCurve>
#include <QVariantAnimation>

#include <utility>

namespace {

constexpr qreal highlightScale = 1.5;
constexpr double highlightSeconds = 0.2;

// The ease in and ease out of the platform's animations.
QEasingCurve easeInEaseOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

} // namespace

KeyPadTouches::KeyPadTouches(ZELKeyPad *keyPad) : m_keyPad(keyPad) {}

KeyPadTouches::~KeyPadTouches()
{
    // Highlights still animating end here, while the keypad they look up is whole: a screen may go mid-press.
    const QMap<Key, Highlight> highlights = std::exchange(m_highlights, {});
    // The member map is already empty here, so a callback set off by these deletions finds no
    // highlight and returns.
    for (const Highlight &highlight : highlights) {
        delete highlight.zoomIn.data();
        delete highlight.zoomOut.data();
    }
}

void KeyPadTouches::cancelAll()
{
    // keys() returns a copy, which lets cancelled() erase from the hash during the loop.
    for (int id : m_touches.keys())
        cancelled(id);
}

QList<KeyPadTouches::Shown> KeyPadTouches::highlights() const
{
    QList<Shown> shown;
    for (auto it = m_highlights.cbegin(); it != m_highlights.cend(); ++it)
        shown.append({QPoint(it.key().first, it.key().second), it->scale});
    return shown;
}

void KeyPadTouches::began(int id, const QPointF &position)
{
    if (m_keyPad->rows().isEmpty())
        return;
    m_touches.insert(id, {position, position});
    if (const auto item = m_keyPad->itemForPoint(position))
        touchDownAnimation(*item, id);
}

void KeyPadTouches::moved(int id, const QPointF &position)
{
    const auto touch = m_touches.find(id);
    if (touch == m_touches.end() || m_keyPad->rows().isEmpty())
        return;
    touch->previous = touch->position;
    touch->position = position;
    const auto before = m_keyPad->itemForPoint(touch->previous);
    const auto now = m_keyPad->itemForPoint(position);
    // Also equal when both positions are off the keys, and then there is nothing to animate.
    if (before == now)
        return;
    if (before)
        touchUpAnimation(*before);
    if (now)
        touchDownAnimation(*now, id);
}

void KeyPadTouches::ended(int id, const QPointF &position)
{
    if (!m_touches.contains(id))
        return;
    // The touch is taken out before any animation is handled: zoomInFinished() then finds no
    // finger holding the key and lets its highlight shrink. A quick tap thus still grows to 1.5
    // before it fades.
    const QPointF previous = m_touches.take(id).position;
    if (m_keyPad->rows().isEmpty())
        return;
    const auto before = m_keyPad->itemForPoint(previous);
    const auto now = m_keyPad->itemForPoint(position);
    if (before != now) {
        if (before)
            touchUpAnimation(*before);
        if (now)
            touchDownAnimation(*now, id);
    } else if (now) {
        touchUpAnimation(*now);
    }
    // The key under the finger when it lifts, wherever the touch began.
    if (now)
        m_keyPad->keyPressed(*now);
}

void KeyPadTouches::cancelled(int id)
{
    const auto touch = m_touches.find(id);
    if (touch == m_touches.end())
        return;
    // Copied first, as erasing the touch invalidates the iterator.
    const QPointF position = touch->position;
    m_touches.erase(touch);
    // A cancelled touch presses nothing, and its key's highlight goes.
    if (const auto item = m_keyPad->itemForPoint(position))
        touchUpAnimation(*item);
}

QVariantAnimation *KeyPadTouches::scaleAnimation(const QPoint &item, qreal from, qreal to)
{
    auto *animation = new QVariantAnimation(m_keyPad);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(ViewAnimation::milliseconds(highlightSeconds));
    animation->setEasingCurve(easeInEaseOut());
    // QPoint has no ordering, so the map is keyed by a (column, row) pair.
    const Key key(item.x(), item.y());
    QObject::connect(animation, &QVariantAnimation::valueChanged, m_keyPad, [this, key, item](const QVariant &value) {
        const auto highlight = m_highlights.find(key);
        if (highlight == m_highlights.end())
            return;
        highlight->scale = value.toReal();
        m_keyPad->update(m_keyPad->keyRect(item).toAlignedRect());
    });
    return animation;
}

void KeyPadTouches::touchDownAnimation(const QPoint &item, int touchId)
{
    const Key key(item.x(), item.y());
    Highlight &highlight = m_highlights[key];
    // Recorded even when the highlight is already growing: the latest finger on the key decides
    // whether it is held.
    highlight.touchId = touchId;
    if (highlight.zoomIn)
        return; // still growing
    // A key touched again while its highlight shrinks grows it again instead.
    if (QVariantAnimation *shrinking = highlight.zoomOut) {
        // Cleared before stop(), so that the old animation's end callback no longer matches
        // zoomOut and cannot erase the highlight that is about to grow.
        highlight.zoomOut = nullptr;
        shrinking->stop();
    }
    highlight.scale = 0;
    QVariantAnimation *growing = scaleAnimation(item, 0, highlightScale);
    // Stored before the animation runs, because the end callback acts only on the animation
    // recorded here.
    highlight.zoomIn = growing;
    ViewAnimation::run(growing, [this, key, item, growing](bool) {
        const auto found = m_highlights.find(key);
        if (found == m_highlights.end() || found->zoomIn != growing)
            return;
        found->zoomIn = nullptr;
        found->scale = highlightScale;
        zoomInFinished(item);
    });
}

void KeyPadTouches::zoomInFinished(const QPoint &item)
{
    const auto highlight = m_highlights.constFind(Key(item.x(), item.y()));
    if (highlight == m_highlights.cend())
        return;
    // Held while its finger stays on the key.
    const auto touch = m_touches.constFind(highlight->touchId);
    // While held, the highlight has neither animation set. The next touchUpAnimation() for the
    // key, when the finger moves off, lifts or is cancelled, starts the shrinking.
    if (touch != m_touches.cend() && m_keyPad->itemForPoint(touch->position) == item)
        return;
    touchUpAnimation(item);
}

void KeyPadTouches::touchUpAnimation(const QPoint &item)
{
    const Key key(item.x(), item.y());
    const auto highlight = m_highlights.find(key);
    // Growing highlights end when they have grown; shrinking ones are on their way.
    if (highlight == m_highlights.end() || highlight->zoomIn || highlight->zoomOut)
        return;
    // Only a fully grown highlight gets this far, so shrinking starts at the full scale.
    QVariantAnimation *shrinking = scaleAnimation(item, highlightScale, 0);
    highlight->zoomOut = shrinking;
    ViewAnimation::run(shrinking, [this, key, item, shrinking](bool) {
        const auto found = m_highlights.find(key);
        if (found == m_highlights.end() || found->zoomOut != shrinking)
            return;
        // Erased before the repaint is requested, so that highlights() no longer lists the key
        // when the keypad paints it.
        m_highlights.erase(found);
        m_keyPad->update(m_keyPad->keyRect(item).toAlignedRect());
    });
}
