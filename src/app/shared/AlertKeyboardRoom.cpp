/*
 * Listens for the keyboard's show and hide notifications and animates the dialog's height to
 * match, adding a tap gesture while the keyboard is up. As the dialog's QObject child it is
 * deleted with the dialog, which keeps the plain m_dialog pointer valid. Without a parent
 * controller the dialog is not on show, and both handlers do nothing.
 */
#include "app/shared/AlertKeyboardRoom.h"

#include "platform/NotificationCenter.h"
#include "platform/views/KeyboardObserver.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationController.h"
#include "platform/views/TapGestureRecognizer.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"

AlertKeyboardRoom::AlertKeyboardRoom(ViewController *dialog) : QObject(dialog), m_dialog(dialog)
{
    NotificationCenter *center = NotificationCenter::defaultCenter();
    center->addObserver(this, KeyboardObserver::willShowNotification,
                        [this](const NotificationCenter::Notification &note) {
                            didShowKeyboard(note.userInfo.value(KeyboardObserver::frameEndKey).toRectF());
                        });
    center->addObserver(this, KeyboardObserver::willHideNotification,
                        [this](const NotificationCenter::Notification &) { didHideKeyboard(); });
}

void AlertKeyboardRoom::reset()
{
    delete m_dismissKeyboardGesture;
}

void AlertKeyboardRoom::didShowKeyboard(const QRectF &keyboard)
{
    ViewController *parent = m_dialog->parentViewController();
    if (!parent)
        return;
    auto *navigation = qobject_cast<NavigationController *>(parent);
    // QRect::bottom() is the last row inside the bar, hence the extra 1: a height of 600 and a 44
    // high bar at the top give 600 - 43 - 1 = 556. Any other parent gives 0, so the dialog then
    // shrinks whatever its height.
    const int available = navigation ? navigation->height() - navigation->navigationBar()->geometry().bottom() - 1 : 0;
    if (m_dialog->height() >= available) {
        const QRect shrunk(m_dialog->geometry().topLeft(),
                           QSize(m_dialog->width(), m_dialog->height() - int(keyboard.height())));
        ViewAnimation::animate(m_dialog, "geometry", shrunk, keyboardSeconds);
    }
    // A second show notification must not add a second gesture.
    if (!m_dismissKeyboardGesture) {
        m_dismissKeyboardGesture =
            new TapGestureRecognizer([this](QWidget *) { View::endEditing(m_dialog); }, m_dialog);
        m_dismissKeyboardGesture->addToView(m_dialog);
    }
}

void AlertKeyboardRoom::didHideKeyboard()
{
    ViewController *parent = m_dialog->parentViewController();
    if (!parent)
        return;
    // The full height is read from the parent, so the shrink has nothing to remember.
    ViewAnimation::animate(m_dialog, "geometry",
                           QRect(m_dialog->geometry().topLeft(), QSize(m_dialog->width(), parent->height())),
                           keyboardSeconds);
    delete m_dismissKeyboardGesture;
}
