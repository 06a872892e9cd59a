#pragma once

#include "client/core/RestService.h"
#include "client/session/CallPolicy.h"

#include <QObject>

#include <functional>
#include <memory>

class GenericViewController;
class PaymentForm;
class PaymentOperationResultWrapper;
class PaymentResultSection;

// The payment screen's calls to the bank, each under the screen's loader, which goes before either callback runs:
// the result section's, a kind's check of a value and its pay request. A pay request's result becomes the result
// section's; a payment whose answer was lost is looked up in the payments history (the entry asks it), and
// settled says what the history told.
class PaymentCalls : public QObject
{
    Q_OBJECT

public:
    PaymentCalls(GenericViewController *screen, PaymentForm &form, PaymentResultSection &result);

    void callUnderLoader(const std::shared_ptr<RestService> &request, const RestService::ResponseSuccess &success,
                         const RestService::ResponseFailure &failure, const CallPolicy &options);
    // The form is checking until the answer; answered hears a reply (the screen base tells a failure).
    void runCheck(const std::shared_ptr<RestService> &request, const std::function<void(const QVariant &)> &answered);
    // The completion hears true once the result is set; a result that waits for the other signatures carries only
    // the reply's code and message, so it becomes one of the form's operator with the amount asked, for the signed
    // result's rows. A failure (its alert shown) gives false, and a lost answer marks the outcome unknown.
    void submitPayment(const std::shared_ptr<RestService> &request, const std::function<void(bool)> &completion);

Q_SIGNALS:
    // The history's answer after a lost answer, once the payment no longer runs: made, with its result set, or
    // not, when the summary may send again (the session asks before an identical payment goes out).
    void settled(bool made);

private:
    // A result of the form's operator with the amount asked, the code and the message.
    std::shared_ptr<PaymentOperationResultWrapper> resultOf(const QString &code, const QString &message) const;

    GenericViewController *m_screen;
    PaymentForm &m_form;
    PaymentResultSection &m_result;
};
