/*
 * Fills and reads the MultiChoice payment screen through its rows, its drop-down picker and its
 * check button. Both ways of opening it go through PaymentFormDriver and then loaded, which hands
 * the screen over only once requests and loader are done. From there checkCard runs choose, which
 * chains openOverlay and chooseInOverlay, then types the card number and presses the check button.
 * chooseInOverlay and pressValidate wait for requests and the loader before returning, so the next
 * step meets a settled screen.
 */
#include "MultiChoicePaymentDriver.h"

#include "PaymentFormDriver.h"
#include "features/payments/PaymentParameterKey.h"
#include "features/payments/cells/ItemDescriptionCell.h"
#include "features/payments/cells/TextParameterCell.h"
#include "features/payments/cells/ValidateButtonCell.h"
#include "features/payments/screens/DropdownPickerOverlayView.h"
#include "features/payments/screens/IBMultiChoiceViewController.h"
#include "platform/lists/CollectionView.h"
#include "support/AppFixture.h"
#include "support/LoginDriver.h"
#include "ui/cells/UIPickerCollectionViewCell.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace MultiChoicePaymentDriver {

namespace {

// Null covers three cases: nothing was opened, another kind of payment screen came up, or one of
// the two waits did not succeed.
IBMultiChoiceViewController *loaded(GenericPaymentViewController *opened)
{
    auto *screen = qobject_cast<IBMultiChoiceViewController *>(opened);
    if (!screen || !AppFixture::waitForRequestsDone() || !LoginDriver::waitForNoLoader())
        return nullptr;
    return screen;
}

DropdownPickerOverlayView *overlayOver(IBMultiChoiceViewController *screen)
{
    // Only direct children are searched, and hidden ones are passed over, so a picker closed
    // earlier but still owned by the screen is not taken for the open one.
    const auto overlays = screen->findChildren<DropdownPickerOverlayView *>(Qt::FindDirectChildrenOnly);
    for (DropdownPickerOverlayView *overlay : overlays) {
        if (overlay->isVisible())
            return overlay;
    }
    return nullptr;
}

} // namespace

IBMultiChoiceViewController *openPayment(AppFixture &app, const QString &user, const QString &password,
                                         const QString &accountId)
{
    return loaded(PaymentFormDriver::openOperator(app, user, password, operatorName, accountId));
}

IBMultiChoiceViewController *openFromMenu(AppFixture &app, const QString &user, const QString &password,
                                          const QString &accountId)
{
    const QStringList road{QStringLiteral("Televisão"), QStringLiteral("MultiChoice"), operatorName};
    return loaded(PaymentFormDriver::openFromMenu(app, user, password, road, accountId));
}

DropdownPickerOverlayView *openOverlay(IBMultiChoiceViewController *screen, int section)
{
    CollectionView *list = screen->collectionView();
    // The section count is tested first so that the item count is asked only of a section that
    // exists. With 3 sections, section 2 passes and section 3 gives null.
    if (list->numberOfSections() <= section || list->numberOfItemsInSection(section) == 0)
        return nullptr;
    PaymentFormDriver::tapItem(list, IndexPath(section, 0));
    // No wait separates tap and lookup, so the picker has to be visible by the time the tap
    // returns.
    return overlayOver(screen);
}

QStringList overlayRows(DropdownPickerOverlayView *overlay)
{
    QStringList rows;
    // The texts come from the picker's data rather than its cells, so rows scrolled out of view
    // are included. Their order matters: chooseInOverlay uses an index in this list as the item to
    // tap.
    for (const QVariant &item : overlay->items())
        rows.append(ItemDescriptionCell::descriptionOf(item));
    return rows;
}

bool chooseInOverlay(DropdownPickerOverlayView *overlay, const QString &description)
{
    // An unknown description returns false before anything is tapped, which leaves the picker
    // open.
    const int row = int(overlayRows(overlay).indexOf(description));
    if (row < 0)
        return false;
    PaymentFormDriver::tapItem(overlay->collection(), IndexPath(0, row));
    QTest::mouseClick(overlay->doneButton(), Qt::LeftButton);
    // QPointer turns null when the picker is destroyed, so the wait can end on either hiding or
    // deletion without touching a dead object.
    const QPointer<DropdownPickerOverlayView> closing(overlay);
    return AppFixture::waitFor([&] { return !closing || !closing->isVisible(); }) && AppFixture::waitForRequestsDone()
        && LoginDriver::waitForNoLoader();
}

bool choose(IBMultiChoiceViewController *screen, int section, const QString &description)
{
    DropdownPickerOverlayView *overlay = openOverlay(screen, section);
    return overlay && chooseInOverlay(overlay, description);
}

void pressValidate(IBMultiChoiceViewController *screen)
{
    // Without a visible check button the click is skipped, but both waits still run. Their results
    // are dropped, so callers learn the outcome from the screen.
    if (ValidateButtonCell *cell = PaymentFormDriver::validateCell(screen))
        QTest::mouseClick(cell->button(), Qt::LeftButton);
    AppFixture::waitForRequestsDone();
    LoginDriver::waitForNoLoader();
}

bool checkCard(IBMultiChoiceViewController *screen, const QString &ispType, const QString &card)
{
    // The return value speaks only for the ISP type choice; true does not mean that the card was
    // accepted.
    if (!choose(screen, ispTypeSection, ispType))
        return false;
    PaymentFormDriver::typeInto(screen, PaymentParameterKey::cardNumber, card);
    pressValidate(screen);
    return true;
}

QStringList valueRows(IBMultiChoiceViewController *screen, int firstSection)
{
    CollectionView *list = screen->collectionView();
    QStringList rows;
    for (int section = firstSection; section < list->numberOfSections(); ++section) {
        if (list->numberOfItemsInSection(section) == 0)
            continue;
        // Scrolling comes first so that the section's cell is on screen when it is asked for. Only
        // item 0 of each section is read.
        list->scrollToItemAtIndexPath(IndexPath(section, 0), CollectionView::ScrollPosition::None);
        QWidget *row = list->cellForItemAtIndexPath(IndexPath(section, 0));
        // A cell of neither known type adds its class name, and a missing cell an empty string, so
        // an unexpected row shows up in the list instead of vanishing.
        if (auto *picker = qobject_cast<UIPickerCollectionViewCell *>(row))
            rows.append(picker->infoLabel()->text() + u'=' + picker->selectionLabel()->text());
        else if (auto *text = qobject_cast<TextParameterCell *>(row))
            rows.append(text->labelTitle()->text() + u'=' + text->textField()->text());
        else
            rows.append(row ? QString::fromLatin1(row->metaObject()->className()) : QString());
    }
    return rows;
}

} // namespace MultiChoicePaymentDriver
