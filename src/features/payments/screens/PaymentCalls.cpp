#include "features/payments/screens/PaymentCalls.h"

#include "app/base/GenericViewController.h"
#include "client/core/ErrorCodes.h"
#include "client/core/ResultModels.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "client/models/payments/PaymentOperationResultWrapper.h"
#include "features/payments/models/PaymentForm.h"
#include "features/payments/screens/PaymentResultSection.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"

PaymentCalls::PaymentCalls(GenericViewController *screen, PaymentForm &form, PaymentResultSection &result)
    : QObject(screen),
      m_screen(screen),
      m_form(form),
      m_result(result)
{
}

void PaymentCalls::callUnderLoader(const std::shared_ptr<RestService> &request,
                                   const RestService::ResponseSuccess &success,
                                   const RestService::ResponseFailure &failure, const CallPolicy &options)
{
    m_screen->showLoader();
    m_screen->call(
        request,
        [this, success](const QVariant &reply) {
            m_screen->hideLoader();
            success(reply);
        },
        [this, failure](const Error &error) {
            m_screen->hideLoader();
            failure(error);
        },
        options);
}

void PaymentCalls::runCheck(const std::shared_ptr<RestService> &request,
                            const std::function<void(const QVariant &)> &answered)
{
    m_form.setChecking(true);
    m_screen->showLoader();
    m_screen->call(
        request,
        [this, answered](const QVariant &reply) {
            m_form.setChecking(false);
            m_screen->hideLoader();
            answered(reply);
        },
        [this](const Error &) {
            m_form.setChecking(false);
            m_screen->hideLoader();
        });
}

void PaymentCalls::submitPayment(const std::shared_ptr<RestService> &request,
                                 const std::function<void(bool)> &completion)
{
    CallPolicy options;
    options.resolved = [this](OutcomeResolution::Answer answer, const QVariant &loaded) {
        m_form.markAnswered();
        if (m_form.isPaying())
            return;
        const bool made = answer == OutcomeResolution::Done;
        // Found waiting for its signatures: said as the bank says it of a company's payment it has just made.
        const auto waiting = ResultModels::modelOf<PendingOperationWrapper>(loaded);
        if (made && waiting)
            m_result.setResult(resultOf(PaymentParameterKey::signedOperationCreated, waiting->waitingText()));
        else if (made)
            m_result.setResult(resultOf(QString(), NVLocalized("Payments.Result.Confirmed")));
        Q_EMIT settled(made);
    };
    callUnderLoader(
        request,
        [this, completion](const QVariant &reply) {
            auto result = ResultModels::modelOf<PaymentOperationResultWrapper>(reply);
            if (!result)
                result = std::make_shared<PaymentOperationResultWrapper>();
            if (result->responseCode() == PaymentParameterKey::signedOperationCreated)
                result = resultOf(result->responseCode(), result->responseMessage());
            m_result.setResult(result);
            completion(true);
        },
        [this, completion](const Error &error) {
            if (ErrorCodes::outcomeUnknown.matches(error))
                m_form.markOutcomeUnknown();
            completion(false);
        },
        options);
}

std::shared_ptr<PaymentOperationResultWrapper> PaymentCalls::resultOf(const QString &code, const QString &message) const
{
    const auto &paymentOperator = m_form.paymentOperator();
    auto result = std::make_shared<PaymentOperationResultWrapper>();
    result->paymentsOperator = std::make_shared<PaymentOperatorWrapper>();
    result->paymentsOperator->flowType = paymentOperator ? paymentOperator->flowType : PaymentOperatorWrapper::NoFlow;
    result->paymentsOperator->name = paymentOperator ? paymentOperator->name : QString();
    result->amount = m_form.value(PaymentParameterKey::amount);
    result->setResponseCode(code);
    result->setResponseMessage(message);
    return result;
}
