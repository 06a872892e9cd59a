/*
 * Opens a SYSAPP payment screen through PaymentFormDriver, presses its check button and counts the
 * checks that reached the sandbox server. The opening functions answer null when the screen is not
 * a SYSAPP one. The count is read from the server's journal, so it covers whatever the journal
 * holds at that moment.
 */
#include "SYSAPPPaymentDriver.h"

#include "PaymentFormDriver.h"
#include "features/payments/PaymentParameterKey.h"
#include "features/payments/cells/ValidateButtonCell.h"
#include "features/payments/screens/SYSAPPPaymentViewController.h"
#include "platform/lists/CollectionView.h"
#include "sandbox/SandboxServer.h"
#include "support/AppFixture.h"
#include "ui/controls/ZELUIButton.h"

#include <QTest>

namespace SYSAPPPaymentDriver {

SYSAPPPaymentViewController *openPayment(AppFixture &app, const QString &user, const QString &password,
                                         const QString &operatorName, const QString &accountId)
{
    return qobject_cast<SYSAPPPaymentViewController *>(
        PaymentFormDriver::openOperator(app, user, password, operatorName, accountId));
}

SYSAPPPaymentViewController *openFromMenu(AppFixture &app, const QString &user, const QString &password,
                                          const QString &operatorName, const QString &accountId)
{
    return qobject_cast<SYSAPPPaymentViewController *>(PaymentFormDriver::openFromMenu(
        app, user, password,
        {QStringLiteral("Estado"), QStringLiteral("Balcão Único e Segurança Social"), operatorName}, accountId));
}

void pressValidate(SYSAPPPaymentViewController *screen)
{
    // With no check row visible nothing is clicked, and the caller is not told.
    if (ValidateButtonCell *cell = PaymentFormDriver::validateCell(screen))
        QTest::mouseClick(cell->button(), Qt::LeftButton);
}

int checkCount(AppFixture &app)
{
    int count = 0;
    // Each comparison adds 0 or 1. A path like "payments/sysapp/x/validate/y" counts, one without
    // "/validate/" does not.
    for (const SandboxRequest &request : app.server().journal())
        count += request.path.startsWith(QLatin1String("payments/sysapp/")) && request.path.contains(u"/validate/");
    return count;
}

bool checkAndFill(SYSAPPPaymentViewController *screen, const QString &reference)
{
    PaymentFormDriver::typeInto(screen, PaymentParameterKey::reference, reference);
    pressValidate(screen);
    // The press does not wait for the outcome, so the screen is polled; false means it held no
    // valid reference in time.
    return AppFixture::waitFor([&] { return screen->isValidReference(); });
}

} // namespace SYSAPPPaymentDriver
