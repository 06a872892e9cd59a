#include "features/payments/RegisterPayments.h"

#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "features/payments/screens/IBMultiChoiceViewController.h"
#include "features/payments/screens/IBPaymentViewController.h"
#include "features/payments/screens/IBRechargeViewController.h"
#include "features/payments/screens/PaymentAccViewController.h"
#include "features/payments/screens/PaymentOptionsViewController.h"
#include "features/payments/screens/PaymentsConfirmViewController.h"
#include "features/payments/screens/PaymentsMenuViewController.h"
#include "features/payments/screens/PaymentsViewController.h"
#include "features/payments/screens/SYSAPPPaymentViewController.h"

void registerPaymentsScreens()
{
    StoryboardNorvik::registerScreen(ScreenId::paymentsListController, [] { return new PaymentsMenuViewController; });
    StoryboardNorvik::registerScreen(ScreenId::paymentsAccPickerController,
                                     [] { return new PaymentAccViewController; });
    StoryboardNorvik::registerScreen(ScreenId::paymentsInterbancosReferenceController,
                                     [] { return new IBPaymentViewController; });
    StoryboardNorvik::registerScreen(ScreenId::paymentsSysappController,
                                     [] { return new SYSAPPPaymentViewController; });
    StoryboardNorvik::registerScreen(ScreenId::paymentsInterbancosRechargeController,
                                     [] { return new IBRechargeViewController; });
    StoryboardNorvik::registerScreen(ScreenId::paymentsInterbancosMultichoiceController,
                                     [] { return new IBMultiChoiceViewController; });
    StoryboardNorvik::registerScreen(ScreenId::paymentsViewController, [] { return new PaymentsViewController; });
    StoryboardNorvik::registerScreen(ScreenId::paymentOptionsViewController,
                                     [] { return new PaymentOptionsViewController; });
    StoryboardNorvik::registerScreen(ScreenId::paymentsConfirmViewController,
                                     [] { return new PaymentsConfirmViewController; });
}
