#pragma once

#include "client/core/RestService.h"
#include "client/session/CallPolicy.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>

class Call;
class GenericViewController;
class PaymentForm;
class PaymentHistoryItem;
class PaymentOperationResultWrapper;
class PaymentResultSection;

// The payment screen's calls to the bank, each under the screen's loader, which goes before either callback runs:
// the result section's, a kind's check of a value and its pay request. It keeps the last check and payment it sent,
// whose status says whether the form is checking or paying (no flag of its own). A pay request's result becomes the
// result section's; a payment whose answer was lost is looked up in the payments history (the entry asks it), and
// settled says what the history told. A payment the history shows made becomes a result as whole as the bank's
// reply would have been: its record's detail, with the receipt.
class PaymentCalls : public QObject
{
    Q_OBJECT

public:
    PaymentCalls(GenericViewController *screen, PaymentForm &form, PaymentResultSection &result);

    std::shared_ptr<const Call> callUnderLoader(const std::shared_ptr<RestService> &request,
                                                const RestService::ResponseSuccess &success,
                                                const RestService::ResponseFailure &failure, const CallPolicy &options);
    // The form is checking until the answer; answered hears a reply (the screen base tells a failure).
    void runCheck(const std::shared_ptr<RestService> &request, const std::function<void(const QVariant &)> &answered);
    // The completion hears true once the result is set; a result that waits for the other signatures carries only
    // the reply's code and message, so it becomes one of the form's operator with the amount asked, for the signed
    // result's rows. A failure (its alert shown) gives false, and a lost answer marks the outcome unknown.
    void submitPayment(const std::shared_ptr<RestService> &request, const std::function<void(bool)> &completion);
    // The entry asks before an identical payment goes out, saying what the bank said of the earlier one and when
    // it was sent: declined after the bank confirmed it made, that payment's result is shown.
    void heardQuestion(const QString &textKey, const QDateTime &sentAt);

    // The payment last sent, or null: the summary sends nothing while it is open.
    const std::shared_ptr<const Call> &payment() const { return m_payment; }
    // While the payment is asked about or on its way: no step moves under it.
    bool isPaying() const;
    // While the kind's check of a value is on its way.
    bool isChecking() const;

Q_SIGNALS:
    // The payment last sent is another, or its status changed.
    void paymentChanged();
    // The history's answer after a lost answer, once the payment no longer runs: made, with its result set, or
    // not, when the summary may send again (the session asks before an identical payment goes out).
    void settled(bool made);

private:
    // A result of the form's operator with the amount asked, the code and the message.
    std::shared_ptr<PaymentOperationResultWrapper> resultOf(const QString &code, const QString &message) const;
    // The result of the payment the bank's history shows made: its detail as the bank keeps it (entity, reference,
    // date, receipt), else what the history and the form say of it; then settled.
    void showMade(const std::shared_ptr<PaymentHistoryItem> &made);
    // The earlier identical payment the bank confirmed made, looked up in the history from its send.
    void showEarlier(const RestService &request, const QDateTime &sentAt);

    GenericViewController *m_screen;
    PaymentForm &m_form;
    PaymentResultSection &m_result;
    std::shared_ptr<const Call> m_check;
    std::shared_ptr<const Call> m_payment;
    // The last question before an identical payment, until the payment it was asked for ends.
    QString m_questionKey;
    QDateTime m_questionSentAt;
};
