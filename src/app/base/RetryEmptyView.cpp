/*
 * Switches a list screen's empty state between loaded and failed, using the loader, empty view and
 * flag that the screen base keeps.
 */
#include "app/base/RetryEmptyView.h"

#include "app/base/GenericViewController.h"
#include "app/base/NVEmptyView.h"
#include "platform/views/ImageNamed.h"
#include "ui/controls/ZELUIButton.h"

#include <QLabel>
#include <QPixmap>

void RetryEmptyView::setup(NVEmptyView *view, const QString &imageName, const std::function<void()> &retry)
{
    view->emptyImageView()->setPixmap(QPixmap::fromImage(imageNamed(imageName)));
    view->setRetry(retry);
}

void RetryEmptyView::showLoaded(GenericViewController *screen, const QString &emptyText)
{
    screen->hideLoader();
    NVEmptyView *view = screen->emptyView();
    // An earlier failure may have left the retry button showing, and its message is replaced just
    // below.
    view->emptyButton()->hide();
    view->emptyLabel()->setText(emptyText);
    screen->setShowEmptyDataset(true);
}

void RetryEmptyView::showFailed(GenericViewController *screen)
{
    screen->hideLoader();
    screen->setShowEmptyDataset(true);
}
