#pragma once

#include "ui/controls/ZELKeyPadDelegate.h"

#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QLabel;
class ZELKeyPad;

// Six dots over a digit keypad: the PIN entry of the quick login and of the PIN definition. Digits come from
// the keypad, or from the keyboard through keyPressed. The sixth digit completes the entry; a digit typed on a
// complete entry starts it over. While locked, a key is refused, unless the owner, told of it first, unlocks the pad.
//
// Each time its screen has appeared the pad starts empty, and the keyboard reaches it only from then on, and never
// in part: keys typed on from before it showed (each less than blindRunGapMs after the one before, by the platform's
// times of the keys) were typed blind, as one screen went and this one came, and are dropped until a pause.
class ViewController;

class PinPadView : public QWidget, public ZELKeyPadDelegate
{
    Q_OBJECT

public:
    static constexpr int pinLength = 6;
    static constexpr quint64 blindRunGapMs = 1000;

    // The screen whose appearance opens the pad.
    explicit PinPadView(ViewController *screen);

    // Runs when the sixth digit has been added.
    void setCompletion(std::function<void()> completion) { m_completion = std::move(completion); }
    // Runs when a key comes while the pad is locked, before the key is refused.
    void setKeyWhileLocked(std::function<void()> keyWhileLocked) { m_keyWhileLocked = std::move(keyWhileLocked); }

    const QStringList &digits() const { return m_digits; }
    void addDigit(const QString &digit);
    void removeLastDigit();
    void clear();
    bool isLocked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }

    // Digits, backspace and delete from the keyboard; false for any other key, which the caller handles.
    bool keyPressed(QKeyEvent *event);

    ZELKeyPad *keyPad() const { return m_keyPad; }
    QList<QLabel *> dots() const { return m_dots; }

    bool didPressKey(ZELKeyPad *keyPad, const QString &key) override;
    bool didPressBackSpaceKey(ZELKeyPad *keyPad, const QString &key) override;
    bool didPressClearKey(ZELKeyPad *keyPad, const QString &key) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setDot(int tag, bool filled);
    // Whether a key may change the entry now.
    bool takesKey();
    // Its screen has appeared: the entry starts empty.
    void open();
    // Whether the keyboard's key was typed blind: before the pad opened, or on from a key typed then.
    bool typedBlind(const QKeyEvent *event);

    ZELKeyPad *m_keyPad = nullptr;
    QList<QLabel *> m_dots;
    // Drawn once, not at each clearing of the pad: each drawing renders the picture anew.
    QPixmap m_emptyDot;
    QPixmap m_filledDot;
    QStringList m_digits;
    std::function<void()> m_completion;
    std::function<void()> m_keyWhileLocked;
    bool m_locked = false;
    bool m_opened = false;
    // The time of the last key of a run typed on from before the pad opened; 0 once a pause ended it.
    quint64 m_blindRunTime = 0;
};
