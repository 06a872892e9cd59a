/*
 * Opens the EDM Credelec screen through PaymentFormDriver and works its option picker. Both ways
 * of opening end in the same check of the screen's type and the same wait for requests, so a
 * caller gets a loaded screen or null. A choice goes from the row at (0, 0) to the overlay among
 * the screen's children, then to the row matched by its text, then to Done.
 */
#include "RechargePaymentDriver.h"

#include "PaymentFormDriver.h"
#include "features/payments/cells/ItemDescriptionCell.h"
#include "features/payments/screens/DropdownPickerOverlayView.h"
#include "features/payments/screens/IBRechargeViewController.h"
#include "platform/lists/CollectionView.h"
#include "support/AppFixture.h"
#include "ui/cells/UIPickerCollectionViewCell.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace RechargePaymentDriver {

namespace {

IBRechargeViewController *loaded(GenericPaymentViewController *opened)
{
    auto *screen = qobject_cast<IBRechargeViewController *>(opened);
    // A screen that did not open and one of another type both come out of the cast as null, and
    // neither is waited for.
    if (!screen || !AppFixture::waitForRequestsDone())
        return nullptr;
    return screen;
}

} // namespace

IBRechargeViewController *openRecharge(AppFixture &app, const QString &user, const QString &password,
                                       const QString &accountId)
{
    return loaded(PaymentFormDriver::openOperator(app, user, password, edmCredelec, accountId));
}

IBRechargeViewController *openFromMenu(AppFixture &app, const QString &user, const QString &password,
                                       const QString &accountId)
{
    return loaded(PaymentFormDriver::openFromMenu(app, user, password, credelecRoad, accountId));
}

DropdownPickerOverlayView *openChoices(IBRechargeViewController *screen)
{
    PaymentFormDriver::tapItem(screen->collectionView(), IndexPath(0, 0));
    DropdownPickerOverlayView *overlay = nullptr;
    // The overlay is looked up afresh on each poll, because it may not exist yet right after the
    // click.
    AppFixture::waitFor([&] {
        overlay = screen->findChild<DropdownPickerOverlayView *>();
        return overlay && overlay->isVisible();
    });
    return overlay;
}

bool tapChoice(DropdownPickerOverlayView *overlay, const QString &description)
{
    const QVariantList &items = overlay->items();
    for (int item = 0; item < items.size(); ++item) {
        // The position in items is also the row in section 0. Of two options with the same text
        // the first is clicked.
        if (ItemDescriptionCell::descriptionOf(items.at(item)) == description) {
            PaymentFormDriver::tapItem(overlay->collection(), IndexPath(0, item));
            return true;
        }
    }
    return false;
}

bool choose(IBRechargeViewController *screen, const QString &description)
{
    DropdownPickerOverlayView *overlay = openChoices(screen);
    if (!overlay || !tapChoice(overlay, description))
        return false;
    QTest::mouseClick(overlay->doneButton(), Qt::LeftButton);
    return AppFixture::waitFor([&] { return !screen->findChild<DropdownPickerOverlayView *>(); });
}

QString choiceShown(IBRechargeViewController *screen)
{
    auto *row =
        qobject_cast<UIPickerCollectionViewCell *>(screen->collectionView()->cellForItemAtIndexPath(IndexPath(0, 0)));
    // Without a picker cell at that row the answer is an empty string.
    return row ? row->selectionLabel()->text() : QString();
}

} // namespace RechargePaymentDriver
