/*
 * Sends a payment screen's requests and turns the answers into the result section's content. Each
 * request goes through callUnderLoader. A payment reaches a result by its own reply, by the
 * resolution of a lost answer, or by the earlier payment behind a declined repeat; the last two
 * can meet in showMade, which ends in the settled signal. m_payment marks the current payment, and
 * late news of another is dropped by comparing with it.
 */
#include "features/payments/screens/PaymentCalls.h"

#include "app/base/GenericViewController.h"
#include "client/core/ErrorCodes.h"
#include "client/core/ResultModels.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "client/models/payments/PaymentHistoryItem.h"
#include "client/models/payments/PaymentOperationResultWrapper.h"
#include "client/requests/payments/PaymentHistoryDetailService.h"
#include "client/session/Call.h"
#include "features/payments/models/PaymentForm.h"
#include "features/payments/screens/PaymentResultSection.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"

// As a child of the screen this object is deleted with it. The form and the result section are
// kept by reference, so they have to exist for as long as a call can still answer.
PaymentCalls::PaymentCalls(GenericViewController *screen, PaymentForm &form, PaymentResultSection &result)
    : QObject(screen),
      m_screen(screen),
      m_form(form),
      m_result(result)
{
}

std::shared_ptr<const Call> PaymentCalls::callUnderLoader(const std::shared_ptr<RestService> &request,
                                                          const RestService::ResponseSuccess &success,
                                                          const RestService::ResponseFailure &failure,
                                                          const CallPolicy &options)
{
    m_screen->showLoader();
    return m_screen->call(
        request,
        [this, success](const QVariant &reply) {
            // Hidden before the callback, because the callback may start another call with its own
            // loader, as showMade does; hiding afterwards would take that one away.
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
    // A new check replaces the one kept, so isChecking speaks only of the latest.
    m_check = callUnderLoader(request, answered, [](const Error &) {}, {});
}

bool PaymentCalls::isPaying() const
{
    return m_payment && (m_payment->status() == Call::Asking || m_payment->status() == Call::Sending);
}

bool PaymentCalls::isChecking() const
{
    return m_check && m_check->status() == Call::Sending;
}

void PaymentCalls::submitPayment(const std::shared_ptr<RestService> &request,
                                 const std::function<void(bool)> &completion)
{
    // A question heard for an earlier payment must not be matched with a refusal of this one.
    m_questionKey.clear();
    // The call is known once made; a check's answer of an earlier payment changes nothing of this one.
    auto sent = std::make_shared<std::weak_ptr<const Call>>();
    // The resolved callback has to be handed over before the call exists, so it gets a box that is
    // filled once the call is made. The box holds a weak pointer, so the callback does not keep
    // its own call alive.
    CallPolicy options;
    options.resolved = [this, sent](OutcomeResolution::Answer answer, const QVariant &loaded) {
        if (sent->lock() != m_payment)
            return;
        // Found waiting for its signatures: said as the bank says it of a company's payment it has just made.
        const auto waiting = ResultModels::modelOf<PendingOperationWrapper>(loaded);
        // Done without a waiting operation goes to showMade, which emits settled itself, hence the
        // return. Done with one sets the result here and emits true. Any other answer leaves the
        // result alone and emits false.
        if (answer == OutcomeResolution::Done && !waiting)
            return showMade(ResultModels::modelOf<PaymentHistoryItem>(loaded));
        if (waiting && answer == OutcomeResolution::Done)
            m_result.setResult(resultOf(PaymentParameterKey::signedOperationCreated, waiting->waitingText()));
        Q_EMIT settled(answer == OutcomeResolution::Done);
    };
    m_payment = callUnderLoader(
        request,
        [this, completion](const QVariant &reply) {
            auto result = ResultModels::modelOf<PaymentOperationResultWrapper>(reply);
            // A reply that cannot be read as a result still counts as a success: the section gets
            // an empty result, not null, and the completion hears true.
            if (!result)
                result = std::make_shared<PaymentOperationResultWrapper>();
            if (result->responseCode() == PaymentParameterKey::signedOperationCreated)
                result = resultOf(result->responseCode(), result->responseMessage());
            m_result.setResult(result);
            completion(true);
        },
        [this, request, completion](const Error &error) {
            // The form hears of the failure before the lookup starts, so an earlier payment's
            // result and its settled signal come after it.
            completion(false);
            // Both must hold: the bank's question was declined, and the last one heard was this
            // request's "Done" text. After another question there is no payment known to be made.
            if (ErrorCodes::repeatDeclined.matches(error) && m_questionKey == request->changeTextKey("Done"))
                showEarlier(*request, m_questionSentAt);
        },
        options);
    *sent = m_payment;
    // The raw pointer is only compared, never followed. A status change of a replaced payment is
    // not passed on.
    connect(m_payment.get(), &Call::statusChanged, this, [this, call = m_payment.get()] {
        if (call == m_payment.get())
            Q_EMIT paymentChanged();
    });
    // Sent once by hand: the payment is new, and any status it took before the connection was made
    // went unheard.
    Q_EMIT paymentChanged();
}

void PaymentCalls::heardQuestion(const QString &textKey, const QDateTime &sentAt)
{
    m_questionKey = textKey;
    m_questionSentAt = sentAt;
}

void PaymentCalls::showEarlier(const RestService &request, const QDateTime &sentAt)
{
    // The earlier payment's send time fills both times. Its identity is read from the new request,
    // as the two payments are identical.
    const OutcomeResolution::Sending sent{.at = sentAt, .bankAt = sentAt, .identity = request.identity()};
    const std::optional<OutcomeResolution> &resolution = request.resolution();
    // A request that cannot be looked up shows nothing more, and the failure already reported
    // stands.
    if (!resolution || !resolution->found)
        return;
    // The finder is copied into the callback, since request is only a reference and may be gone
    // when the history answers. Without a match nothing is set and settled stays silent.
    callUnderLoader(
        resolution->load(sent),
        [this, found = resolution->found, sent](const QVariant &loaded) {
            if (const auto made = ResultModels::modelOf<PaymentHistoryItem>(found(loaded, sent)))
                showMade(made);
        },
        [](const Error &) {}, {});
}

void PaymentCalls::showMade(const std::shared_ptr<PaymentHistoryItem> &made)
{
    const QString confirmed = NVLocalized("Payments.Result.Confirmed");
    // The one way out of showMade: no record, a detail, an unreadable detail and a failed call
    // each pass here once. The result is set first, so listeners of settled find it in place.
    const auto show = [this](const std::shared_ptr<PaymentOperationResultWrapper> &result) {
        m_result.setResult(result);
        Q_EMIT settled(true);
    };
    // What the history and the form say of it, where its detail does not come.
    auto known = resultOf(QString(), confirmed);
    if (!made)
        return show(known);
    known->creationDate = made->creationDate;
    callUnderLoader(
        std::make_shared<PaymentHistoryDetailService>(made->identifier),
        [show, known, confirmed](const QVariant &reply) {
            auto detail = ResultModels::modelOf<PaymentOperationResultWrapper>(reply);
            if (!detail)
                return show(known);
            // The detail gets the same empty code and confirmed text as the fallback, so the
            // outcome reads alike by either path.
            detail->setResponseCode(QString());
            detail->setResponseMessage(confirmed);
            show(detail);
        },
        [show, known](const Error &) { show(known); }, {});
}

std::shared_ptr<PaymentOperationResultWrapper> PaymentCalls::resultOf(const QString &code, const QString &message) const
{
    const auto &paymentOperator = m_form.paymentOperator();
    auto result = std::make_shared<PaymentOperationResultWrapper>();
    // A fresh operator carrying just the flow type and name, so the form's own is not shared. With
    // no operator they are NoFlow and an empty name.
    result->paymentsOperator = std::make_shared<PaymentOperatorWrapper>();
    result->paymentsOperator->flowType = paymentOperator ? paymentOperator->flowType : PaymentOperatorWrapper::NoFlow;
    result->paymentsOperator->name = paymentOperator ? paymentOperator->name : QString();
    // Read when the result is made, not when the payment was sent, so the form must still hold the
    // amount paid.
    result->amount = m_form.value(PaymentParameterKey::amount);
    result->setResponseCode(code);
    result->setResponseMessage(message);
    return result;
}
