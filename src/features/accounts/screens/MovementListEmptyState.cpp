#include "features/accounts/screens/MovementListEmptyState.h"

#include "app/base/GenericViewController.h"
#include "app/base/NVEmptyView.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/views/ImageNamed.h"
#include "ui/controls/ZELUIButton.h"

namespace MovementListEmptyState {

void prepare(GenericViewController *screen)
{
    NVEmptyView *panel = screen->emptyView();
    panel->emptyImageView()->setPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("empty_movs"))));
    panel->emptyLabel()->setText(NVLocalized("MOVEMENTS_EMPTY"));
}

void showFailure(GenericViewController *screen, const Error &error)
{
    NVEmptyView *panel = screen->emptyView();
    panel->emptyLabel()->setText(error.isNull() || error.localizedDescription().isEmpty()
                                     ? NVLocalized("MOVEMENTS_EMPTY")
                                     : error.localizedDescription());
    panel->emptyDetailLabel()->clear();
    panel->emptyDetailLabel()->hide();
    panel->emptyButton()->setVisible(!error.isNull());
}

} // namespace MovementListEmptyState
