/*
 * Puts the movement lists' own image and text on the screen's empty panel, and touches nothing
 * else there, such as the retry button.
 */
#include "features/accounts/screens/MovementListEmptyState.h"

#include "app/base/GenericViewController.h"
#include "app/base/NVEmptyView.h"
#include "platform/NVLocalized.h"
#include "platform/views/ImageNamed.h"

namespace MovementListEmptyState {

void prepare(GenericViewController *screen)
{
    NVEmptyView *panel = screen->emptyView();
    panel->emptyImageView()->setPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("empty_movs"))));
    panel->emptyLabel()->setText(NVLocalized("MOVEMENTS_EMPTY"));
}

} // namespace MovementListEmptyState
