/*
 * Sends key events to the widget that has the focus at that moment, or to the key window when none
 * has; only enter takes its widget from the caller. The focus is read again for each key, because
 * a key may move it to another field.
 */
#include "support/KeyboardDriver.h"

#include "platform/views/Window.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>

namespace KeyboardDriver {

bool tabTo(const std::function<QWidget *()> &wanted, int most)
{
    for (int tab = 0; tab < most; ++tab) {
        press(Qt::Key_Tab);
        // The first check keeps a missing focus from matching a wanted() that gives null.
        if (QApplication::focusWidget() && QApplication::focusWidget() == wanted())
            return true;
    }
    return false;
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : Window::keyWindow(), key, modifiers);
}

void type(const QString &text)
{
    for (const QChar character : text) {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClicks(focus ? focus : Window::keyWindow(), QString(character));
    }
}

void enter(QWidget *widget, const QString &text, bool pasted)
{
    if (pasted) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(widget, QKeySequence::Paste);
    } else {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text, Qt::NoModifier);
    }
}

quint64 typeAt(const QString &keys, quint64 time, quint64 step)
{
    quint64 last = time;
    for (const QChar key : keys) {
        // Qt's codes for the digits equal their Unicode values, so only Return needs translating.
        const int code = key == u'\r' ? int(Qt::Key_Return) : int(key.unicode());
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, code, Qt::NoModifier, QString(key));
            // Press and release share one time. Three keys from 1000 with a step of 200 come at
            // 1000, 1200 and 1400, and 1400 is returned; without keys the given time comes back.
            event.setTimestamp(time);
            QWidget *focus = QApplication::focusWidget();
            QApplication::sendEvent(focus ? focus : Window::keyWindow(), &event);
        }
        last = time;
        time += step;
    }
    return last;
}

} // namespace KeyboardDriver
