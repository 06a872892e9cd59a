/*
 * Picks the payment screen for an operator's flow type; a flow outside the listed cases gives an
 * empty identifier, which a caller has to check for.
 */
#include "features/payments/PaymentScreens.h"

#include "app/shell/ScreenIdentifiers.h"

QString PaymentScreens::identifierForFlow(PaymentOperatorWrapper::PaymentFlowType flowType)
{
    switch (flowType) {
    case PaymentOperatorWrapper::InterbancosReference:
        return ScreenId::paymentsInterbancosReferenceController;
    case PaymentOperatorWrapper::InterbancosMultichoice:
        return ScreenId::paymentsInterbancosMultichoiceController;
    case PaymentOperatorWrapper::InterbancosRecharge:
        return ScreenId::paymentsInterbancosRechargeController;
    // Both flows open the same screen, so the identifier alone does not tell them apart.
    case PaymentOperatorWrapper::SysappJueReference:
    case PaymentOperatorWrapper::SysappInssReference:
        return ScreenId::paymentsSysappController;
    default:
        return QString();
    }
}
