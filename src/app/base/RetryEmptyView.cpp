#include "app/base/RetryEmptyView.h"

#include "app/base/GenericViewController.h"
#include "app/base/NVEmptyView.h"
#include "platform/NVLocalized.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QPixmap>

void RetryEmptyView::setup(NVEmptyView *view, const QString &imageName, const std::function<void()> &retry)
{
    view->emptyImageView()->setPixmap(QPixmap::fromImage(imageNamed(imageName)));
    ZELUIButton *button = view->emptyButton();
    button->setCornerRadius(10);
    button->setNormalBorderColor(BrandPalette::brandGreen());
    button->setHighlitedBorderColor(BrandPalette::brandGreen());
    button->setHighlitedBackgroundColor(BrandPalette::lightGreen());
    button->setTitleColor(BrandPalette::brandGreen());
    button->setText(View::buttonTitle(NVLocalized("RETRY_BUTTON")));
    QObject::connect(button, &QAbstractButton::clicked, view, retry);
}

void RetryEmptyView::showLoaded(GenericViewController *screen, const QString &emptyText)
{
    screen->hideLoader();
    NVEmptyView *view = screen->emptyView();
    view->emptyButton()->hide();
    view->emptyLabel()->setText(emptyText);
    screen->setShowEmptyDataset(true);
}

void RetryEmptyView::showFailed(GenericViewController *screen)
{
    screen->hideLoader();
    screen->emptyView()->emptyButton()->show();
    screen->setShowEmptyDataset(true);
}
