#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

class ZELKeyPad;

// What a keypad tells its owner. Every operation is optional: each press operation answers true when the
// delegate took the press, and the defaults take nothing, so that the keypad tries its next operation.
class ZELKeyPadDelegate
{
public:
    virtual ~ZELKeyPadDelegate() = default;

    // A plain key (its text), or the space key (" ").
    virtual bool didPressKey(ZELKeyPad *, const QString &) { return false; }
    // The name of a special key: the key without its leading "_".
    virtual bool didPressBackSpaceKey(ZELKeyPad *, const QString &) { return false; }
    virtual bool didPressClearKey(ZELKeyPad *, const QString &) { return false; }
    virtual bool didPressProceedKey(ZELKeyPad *, const QString &) { return false; }
    // Sent after the shift mode has moved on; currentMode is the new mode.
    virtual bool didPressShiftKey(ZELKeyPad *, const QString &, quint64) { return false; }
    virtual bool didPressSpecialKey(ZELKeyPad *, const QString &) { return false; }
    // An icon the keypad does not draw itself; a null image draws nothing.
    virtual QImage keyPadIconWithSize(const QSizeF &, const QString &) { return {}; }
};
