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
class PinPadView : public QWidget, public ZELKeyPadDelegate
{
    Q_OBJECT

public:
    static constexpr int pinLength = 6;

    explicit PinPadView(QWidget *parent = nullptr);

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

    ZELKeyPad *m_keyPad = nullptr;
    QList<QLabel *> m_dots;
    // Drawn once, not at each clearing of the pad: each drawing renders the picture anew.
    QPixmap m_emptyDot;
    QPixmap m_filledDot;
    QStringList m_digits;
    std::function<void()> m_completion;
    std::function<void()> m_keyWhileLocked;
    bool m_locked = false;
};
