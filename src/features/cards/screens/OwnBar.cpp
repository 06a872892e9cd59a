/*
 * Fills a navigation bar in the brand colours from the screen's own navigation item, once that
 * item carries the title and the close action.
 */
#include "features/cards/screens/OwnBar.h"

#include "platform/views/IconNamed.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/ViewController.h"
#include "ui/style/BrandPalette.h"

#include <QAction>

NavigationBar *OwnBar::make(ViewController *screen, const QString &title, const std::function<void()> &close)
{
    auto *bar = new NavigationBar(screen);
    bar->setBarTintColor(BrandPalette::brandGreen());
    bar->setTitleColor(Qt::white);
    bar->setTintColor(Qt::white);
    screen->setTitle(title);
    auto *closeItem = new QAction(iconNamed(QStringLiteral("icon_clear")), QString(), screen);
    // The screen is the connection's context, so close is no longer called once the screen is
    // destroyed.
    QObject::connect(closeItem, &QAction::triggered, screen, close);
    screen->navigationItem()->setLeftBarButtonItem(closeItem);
    bar->setItems(screen->navigationItem(), nullptr);
    return bar;
}
