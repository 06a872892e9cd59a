/*
 * Fills the screen factory's table with one maker per payment screen, so that a screen can be
 * asked for by its identifier without naming its class. Each maker builds a new controller around
 * the same SessionCalls. Registration has to come before the first request for one of these
 * identifiers.
 */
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

// The makers hold calls by reference and use it when a screen is built, so the object has to
// outlive the table's entries, not just this function.
void registerPaymentsScreens(SessionCalls &calls)
{
    StoryboardNorvik::registerScreen(ScreenId::paymentsListController,
                                     [&calls] { return new PaymentsMenuViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::paymentsAccPickerController,
                                     [&calls] { return new PaymentAccViewController(calls); });
    // This identifier and the next three are the ones PaymentScreens::identifierForFlow returns;
    // dropping one would leave its flow without the maker registered here.
    StoryboardNorvik::registerScreen(ScreenId::paymentsInterbancosReferenceController,
                                     [&calls] { return new IBPaymentViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::paymentsSysappController,
                                     [&calls] { return new SYSAPPPaymentViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::paymentsInterbancosRechargeController,
                                     [&calls] { return new IBRechargeViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::paymentsInterbancosMultichoiceController,
                                     [&calls] { return new IBMultiChoiceViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::paymentsViewController,
                                     [&calls] { return new PaymentsViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::paymentOptionsViewController,
                                     [&calls] { return new PaymentOptionsViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::paymentsConfirmViewController,
                                     [&calls] { return new PaymentsConfirmViewController(calls); });
}
