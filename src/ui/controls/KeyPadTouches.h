#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QPointF>
#include <QPointer>

class QVariantAnimation;
class ZELKeyPad;

// Follows the fingers on a keypad (the mouse is one more): the key each one touches, the translucent highlight
// that grows on a touched key and shrinks once no finger holds it, and the key under a finger when it lifts,
// which the keypad presses. The highlights' animations are the keypad's children.
class KeyPadTouches
{
public:
    // A key's highlight as it shows now: the key as (column, row) and its scale about the key's centre.
    struct Shown
    {
        QPoint item;
        qreal scale;
    };

    explicit KeyPadTouches(ZELKeyPad *keyPad);
    ~KeyPadTouches();

    void began(int id, const QPointF &position);
    void moved(int id, const QPointF &position);
    void ended(int id, const QPointF &position);
    // Every touch is cancelled: nothing is pressed, and their highlights go.
    void cancelAll();

    QList<Shown> highlights() const;

private:
    struct Touch
    {
        QPointF previous;
        QPointF position;
    };
    struct Highlight
    {
        qreal scale = 1.5;
        int touchId = -1;
        QPointer<QVariantAnimation> zoomIn;
        QPointer<QVariantAnimation> zoomOut;
    };
    using Key = QPair<int, int>; // (column, row)

    void cancelled(int id);
    void touchDownAnimation(const QPoint &item, int touchId);
    void touchUpAnimation(const QPoint &item);
    void zoomInFinished(const QPoint &item);
    QVariantAnimation *scaleAnimation(const QPoint &item, qreal from, qreal to);

    ZELKeyPad *m_keyPad;
    QHash<int, Touch> m_touches;
    QMap<Key, Highlight> m_highlights;
};
