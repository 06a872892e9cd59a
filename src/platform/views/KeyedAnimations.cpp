/*
 * Keeps weak pointers to animations by key, so one that has been deleted reads as null and counts
 * as not running.
 */
#include "platform/views/KeyedAnimations.h"

#include <QAbstractAnimation>

void KeyedAnimations::add(const QString &key, QAbstractAnimation *animation, ViewAnimation::Completion completion)
{
    remove(key);
    m_animations.insert(key, animation);
    ViewAnimation::run(animation, std::move(completion));
}

void KeyedAnimations::remove(const QString &key)
{
    // The entry is gone before stop() runs, so whatever reacts to the stop already finds the key
    // free.
    if (QAbstractAnimation *running = m_animations.take(key))
        running->stop();
}

QAbstractAnimation *KeyedAnimations::animation(const QString &key) const
{
    QAbstractAnimation *animation = m_animations.value(key);
    return animation && animation->state() != QAbstractAnimation::Stopped ? animation : nullptr;
}
