/*
 * Collects a PIN digit by digit and mirrors its length in a row of dots. Keypad presses and
 * keyboard keys meet in the same editing methods, which first ask whether the lock lets them
 * through; keyboard keys must also get past the blind-typing check. The owner hears of a full
 * entry through the completion callback and reads the digits from the pad.
 */
#include "app/login/PinPadView.h"

#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "platform/views/ViewController.h"
#include "platform/views/WindowKeyboard.h"
#include "ui/controls/ZELKeyPad.h"
#include "ui/style/BrandPalette.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

constexpr int dotSize = 18;
constexpr int dotGap = 22;
constexpr int keyPadTop = 44;

} // namespace

PinPadView::PinPadView(ViewController *screen)
    : QWidget(screen),
      m_emptyDot(QPixmap::fromImage(imageNamed(QStringLiteral("icon_pin_empty")))),
      m_filledDot(QPixmap::fromImage(imageNamed(QStringLiteral("icon_pin"))))
{
    for (int tag = 1; tag <= pinLength; ++tag) {
        auto *dot = new QLabel(this);
        View::setTag(dot, tag);
        dot->setScaledContents(true);
        m_dots.append(dot);
    }
    m_keyPad = new ZELKeyPad(this);
    m_keyPad->setType(0);
    m_keyPad->setKeyColor(Qt::white);
    m_keyPad->setSelectedButtonColor(BrandPalette::lightGreen());
    m_keyPad->setFontSize(28);
    m_keyPad->setDelegate(this);
    clear();
    connect(screen, &ViewController::didAppear, this, &PinPadView::open);
}

// Taking the last key press as the start of a possible blind run lets typedBlind judge the first
// key that arrives by its distance from it.
void PinPadView::open()
{
    clear();
    m_opened = true;
    m_blindRunTime = WindowKeyboard::lastKeyPressTime();
}

bool PinPadView::typedBlind(const QKeyEvent *event)
{
    if (!m_opened)
        return true;
    if (m_blindRunTime == 0)
        return false;
    // With the last earlier key at 5000, a key at 5600 is dropped and becomes the new reference;
    // one at 6700 comes 1100 ms later, ends the run and counts. The order check comes first
    // because the unsigned subtraction would wrap for an earlier time.
    const quint64 time = event->timestamp();
    if (time >= m_blindRunTime && time - m_blindRunTime < blindRunGapMs) {
        m_blindRunTime = time;
        return true;
    }
    m_blindRunTime = 0;
    return false;
}

void PinPadView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Six dots and five gaps take 6 * 18 + 5 * 22 = 218 pixels, so a width of 320 puts the first
    // dot at 51 and the next at 91.
    const int left = (width() - (pinLength * dotSize + (pinLength - 1) * dotGap)) / 2;
    for (int index = 0; index < pinLength; ++index)
        m_dots[index]->setGeometry(left + index * (dotSize + dotGap), 0, dotSize, dotSize);
    m_keyPad->setGeometry(0, keyPadTop, width(), height() - keyPadTop);
}

void PinPadView::setDot(int tag, bool filled)
{
    if (QLabel *dot = m_dots.value(tag - 1))
        dot->setPixmap(filled ? m_filledDot : m_emptyDot);
}

bool PinPadView::takesKey()
{
    // The callback may unlock the pad, so the lock is read again afterwards.
    if (m_locked && m_keyWhileLocked)
        m_keyWhileLocked();
    return !m_locked;
}

void PinPadView::addDigit(const QString &digit)
{
    if (!takesKey())
        return;
    // The digit that finds the entry full only empties it and is not kept itself.
    if (m_digits.size() >= pinLength) {
        clear();
        return;
    }
    m_digits.append(digit);
    setDot(int(m_digits.size()), true);
    if (m_digits.size() == pinLength && m_completion)
        m_completion();
}

void PinPadView::removeLastDigit()
{
    if (!takesKey() || m_digits.isEmpty())
        return;
    // The number of digits is also the tag of the last filled dot, so the dot is emptied before
    // the digit goes.
    setDot(int(m_digits.size()), false);
    m_digits.removeLast();
}

void PinPadView::clear()
{
    for (int tag = 1; tag <= pinLength; ++tag)
        setDot(tag, false);
    m_digits.clear();
}

bool PinPadView::keyPressed(QKeyEvent *event)
{
    const QString text = event->text();
    const bool digit = text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128;
    if (!digit && event->key() != Qt::Key_Backspace && event->key() != Qt::Key_Delete)
        return false;
    // A blind key is reported as handled, so the caller does not act on it either.
    if (typedBlind(event))
        return true;
    if (digit)
        addDigit(text);
    else if (event->key() == Qt::Key_Backspace)
        removeLastDigit();
    else if (takesKey())
        clear();
    return true;
}

bool PinPadView::didPressKey(ZELKeyPad *, const QString &key)
{
    addDigit(key);
    return true;
}

bool PinPadView::didPressBackSpaceKey(ZELKeyPad *, const QString &)
{
    removeLastDigit();
    return true;
}

bool PinPadView::didPressClearKey(ZELKeyPad *, const QString &)
{
    if (takesKey())
        clear();
    return true;
}
