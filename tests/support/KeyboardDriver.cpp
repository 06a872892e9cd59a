#include "support/KeyboardDriver.h"

#include "platform/views/Window.h"

#include <QApplication>
#include <QTest>

namespace KeyboardDriver {

bool tabTo(const std::function<QWidget *()> &wanted, int most)
{
    for (int tab = 0; tab < most; ++tab) {
        press(Qt::Key_Tab);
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

} // namespace KeyboardDriver
