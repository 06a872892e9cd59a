#include "features/payments/RegisterPayments.h"

#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "features/payments/screens/IBPaymentViewController.h"

void registerPaymentsScreens()
{
    StoryboardNorvik::registerScreen(ScreenId::paymentsInterbancosReferenceController,
                                     [] { return new IBPaymentViewController; });
}
