#pragma once

#include "client/models/payments/PaymentOperatorWrapper.h"

#include <QString>

// Which screen pays an operator, from a fixed table by flow type: never from the server's text, which could
// otherwise name any screen of the app.
namespace PaymentScreens {

// The payment screen's identifier; empty for a flow that no screen of the app pays.
QString identifierForFlow(PaymentOperatorWrapper::PaymentFlowType flowType);

} // namespace PaymentScreens
