/*
 * Keeps a process-wide table from identifiers to functions that make screens, and pushes what they
 * make. A maker has to be registered before its identifier is pushed. The table is not locked, so
 * use it from one thread.
 */
#include "ui/extensions/ViewControllerAdditions.h"

#include "platform/views/NavigationController.h"

#include <QHash>

namespace {

QHash<QString, ViewControllerAdditions::ScreenMaker> &screenMakers()
{
    // Made on first use, so registering works even while other static objects are still being set
    // up.
    static QHash<QString, ViewControllerAdditions::ScreenMaker> registered;
    return registered;
}

} // namespace

namespace ViewControllerAdditions {

void registerScreenMaker(const QString &identifier, ScreenMaker maker)
{
    // Registering an identifier again replaces its maker.
    if (maker)
        screenMakers().insert(identifier, std::move(maker));
    else
        screenMakers().remove(identifier);
}

void pushWithIdentifier(ViewController *controller, const QString &identifier, bool animated)
{
    NavigationController *navigation = controller->navigationController();
    // A copy, empty for an unknown identifier, so the maker may itself change the table while it
    // runs.
    const ScreenMaker maker = screenMakers().value(identifier);
    // Checked before the maker runs, so no screen is made without a stack to take it.
    if (!navigation || !maker)
        return;
    if (ViewController *screen = maker())
        navigation->pushViewController(screen, animated);
}

ViewController *rootViewController(ViewController *controller)
{
    ViewController *root = controller;
    while (root->parentViewController())
        root = root->parentViewController();
    return root;
}

} // namespace ViewControllerAdditions
