#pragma once

#include "platform/views/ViewAnimation.h"

#include <QHash>
#include <QPointer>
#include <QString>

class QAbstractAnimation;

// The running animations of one layer, each under a key: a new animation under a key stops the one running
// under it. The animations run through ViewAnimation (and so honour its instant switch).
class KeyedAnimations
{
public:
    KeyedAnimations() = default;
    KeyedAnimations(const KeyedAnimations &) = delete;
    KeyedAnimations &operator=(const KeyedAnimations &) = delete;

    void add(const QString &key, QAbstractAnimation *animation, ViewAnimation::Completion completion = {});
    void remove(const QString &key);
    // The animation running under the key, or null.
    QAbstractAnimation *animation(const QString &key) const;

private:
    QHash<QString, QPointer<QAbstractAnimation>> m_animations;
};
