/*
 * Ties a front screen to its reveal container. Setup adds the menu button and registers
 * revealPositionChanged, which the container then calls to add or remove the lock.
 */
#include "app/shell/Mivra.h"

#include "platform/views/IconNamed.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/TapGestureRecognizer.h"
#include "platform/views/View.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>

namespace {
constexpr int menuMargin = 80;
}

void Mivra::setupNavigationBar(ViewController *screen)
{
    RevealViewController *reveal = screen->revealViewController();
    NavigationItem *item = screen->navigationItem();
    // An existing left item means setup has run or the screen has its own button, so repeated
    // appearances add nothing.
    if (!reveal || !item->leftBarButtonItems().isEmpty())
        return;
    auto *menu = new QAction(iconNamed(QStringLiteral("icon_menu")), QString(), item);
    QObject::connect(menu, &QAction::triggered, reveal, [reveal] { reveal->toggle(); });
    item->setLeftBarButtonItem(menu);
    reveal->setPositionCallback(screen, &Mivra::revealPositionChanged);
    // The width is read once, here: a screen 390 wide gives a menu of 310.
    reveal->setRearViewRevealWidth(screen->width() - menuMargin);
    item->setBackTitle(QString());
}

void Mivra::setupNavigationBarAtRoot(ViewController *screen)
{
    const NavigationController *navigation = screen->navigationController();
    if (navigation && navigation->viewControllers().size() == 1)
        setupNavigationBar(screen);
}

void Mivra::revealPositionChanged(RevealViewController *reveal, RevealViewController::FrontViewPosition position)
{
    ViewController *front = reveal->frontViewController();
    if (!front)
        return;
    QWidget *lock = View::viewWithTag(front, lockingViewTag);
    if (position != RevealViewController::FrontViewPosition::Right) {
        if (lock) {
            // Deletion is deferred, so the tag is cleared first; otherwise a quick reopening would
            // find the dying lock and add no new one.
            View::setTag(lock, 0);
            lock->hide();
            lock->deleteLater();
        }
        return;
    }
    // Repeated open callbacks must not stack locks.
    if (lock)
        return;
    lock = new QWidget(front);
    View::setTag(lock, lockingViewTag);
    lock->setGeometry(front->rect());
    auto *tap = new TapGestureRecognizer([reveal](QWidget *) { reveal->toggle(); }, lock);
    tap->addToView(lock);
    // The lock covers the front screen and takes its input, so the container's drag recogniser has
    // to listen on it too.
    reveal->panGestureRecognizer()->addToView(lock);
    lock->show();
    lock->raise();
}
