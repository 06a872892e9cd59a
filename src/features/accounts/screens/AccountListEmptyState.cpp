#include "features/accounts/screens/AccountListEmptyState.h"

#include "app/base/GenericViewController.h"
#include "app/base/NVEmptyView.h"
#include "platform/NVLocalized.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

namespace AccountListEmptyState {

void prepare(GenericViewController *screen, const std::function<void()> &retry)
{
    NVEmptyView *panel = screen->emptyView();
    View::setBackgroundColor(panel, BrandPalette::lightBackground());
    panel->emptyImageView()->setPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("empty_operations"))));
    panel->emptyLabel()->setText(NVLocalized("FAILED_ACCOUNT_LIST"));
    if (retry)
        panel->setRetry(retry);
    panel->emptyButton()->hide();
    screen->setCustomEmptyViewForEmptyDataset(panel);
}

void showFailure(GenericViewController *screen)
{
    // The screen base says the reason in it, after the failure callback. A list that came back without accounts
    // has no reason to tell and keeps the title.
    NVEmptyView *panel = screen->emptyView();
    panel->emptyLabel()->setText(NVLocalized("FAILED_ACCOUNT_LIST"));
    panel->emptyDetailLabel()->clear();
    panel->emptyDetailLabel()->hide();
    panel->emptyButton()->setVisible(panel->hasRetry());
}

void showNothing(GenericViewController *screen)
{
    NVEmptyView *panel = screen->emptyView();
    panel->emptyLabel()->setText(NVLocalized("ACCOUNTS_EMPTY"));
    panel->emptyDetailLabel()->clear();
    panel->emptyDetailLabel()->hide();
    panel->emptyButton()->hide();
}

} // namespace AccountListEmptyState
