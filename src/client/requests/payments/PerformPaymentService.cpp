#include "client/requests/payments/PerformPaymentService.h"

#include "client/core/KeyPath.h"
#include "client/core/NumberFreeReply.h"
#include "client/core/ResultModels.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "client/models/payments/PaymentHistoryItem.h"
#include "client/models/payments/PaymentOperationResultWrapper.h"
#include "client/models/payments/PaymentOperatorWrapper.h"
#include "client/models/payments/PaymentsHistoryResponse.h"
#include "client/requests/operations/PendingApprovalOperationsService.h"
#include "client/requests/payments/PaymentsHistoryService.h"

namespace {

using PaymentField = PerformPaymentService::IdentityField;

// The history page's payments that agree with the payment (failed ones aside); nothing when the page is not the
// whole history since the send, which then cannot tell.
std::optional<QList<std::shared_ptr<PaymentHistoryItem>>> likePayments(const ChangeIdentity &payment,
                                                                       const QVariant &loaded)
{
    const std::shared_ptr<PaymentsHistoryResponse> page = ResultModels::modelOf<PaymentsHistoryResponse>(loaded);
    if (!page || page->more)
        return std::nullopt;
    QList<std::shared_ptr<PaymentHistoryItem>> like;
    for (const std::shared_ptr<PaymentHistoryItem> &item : std::as_const(page->payments)) {
        if (payment.agrees(PaymentField::account, item->accountId) && item->paymentOperator
            && payment.agrees(PaymentField::operatorId, item->paymentOperator->operatorId)
            && payment.agrees(PaymentField::amount, item->amount) && item->status != u"FAILED")
            like.append(item);
    }
    return like;
}

// Whether the history page loaded from the readings' tolerance before the send shows the payment made; nothing when
// it cannot tell.
std::optional<bool> paymentMade(const ChangeIdentity &payment, const OutcomeResolution::Sending &sent,
                                const QVariant &loaded)
{
    const auto like = likePayments(payment, loaded);
    if (!like)
        return std::nullopt;
    QList<QDateTime> dates;
    for (const std::shared_ptr<PaymentHistoryItem> &item : *like)
        dates.append(item->creationDate);
    return OutcomeResolution::madeSince(dates, sent);
}

// The history's payment that is the one sent: the first like it dated since the send, on the bank's clock; null when
// none is.
std::shared_ptr<PaymentHistoryItem> paymentMadeSince(const QVariant &loaded, const OutcomeResolution::Sending &sent)
{
    const auto like = likePayments(sent.identity, loaded);
    if (!like || !sent.bankAt)
        return nullptr;
    // The history's dates are the bank's wall clock, as the send's moment on its clock is.
    const auto dated = [](const PaymentHistoryItem &item) {
        return QDateTime(item.creationDate.date(), item.creationDate.time(), Qt::UTC);
    };
    const QDateTime from = sent.bankAt->addSecs(-OutcomeResolution::sendingMarginSeconds);
    std::shared_ptr<PaymentHistoryItem> first;
    for (const std::shared_ptr<PaymentHistoryItem> &item : *like) {
        if (dated(*item) >= from && (!first || dated(*item) < dated(*first)))
            first = item;
    }
    return first;
}

// What makes two payments the same, as the history and the pending operations show them.
ChangeIdentity paymentIdentity(const PerformPaymentService::Payment &payment)
{
    return ChangeIdentity()
        .account(PaymentField::account, payment.accountId)
        .account(PaymentField::operatorId, payment.operatorId)
        .amount(PaymentField::amount, payment.amount);
}

// A company's payment waits for its signatures among the pending operations, which say the rest.
OutcomeResolution paymentResolution()
{
    OutcomeResolution resolution = OutcomeResolution::withTexts(QStringLiteral("Payment"), true);
    resolution.load = [](const OutcomeResolution::Sending &sent) {
        return std::make_shared<PaymentsHistoryService>(QString(), QString(), QStringLiteral("20"), 0,
                                                        BaseWrapper::dateToString(sent.listedFrom()), QString(),
                                                        QString());
    };
    resolution.isDone = [](const QVariant &loaded, const OutcomeResolution::Sending &sent) {
        return paymentMade(sent.identity, sent, loaded);
    };
    resolution.found = [](const QVariant &loaded, const OutcomeResolution::Sending &sent) {
        return QVariant::fromValue<WrapperPtr>(paymentMadeSince(loaded, sent));
    };
    // Read only for a session that may act for a company.
    resolution.elsewhere = std::make_shared<OutcomeResolution>(PendingApprovalOperationsService::awaitingSignatures(
        PendingOperationWrapper::paymentOperationType, QStringLiteral("Payment.Pending"),
        {PaymentField::account, PaymentField::amount}));
    return resolution;
}

} // namespace

PerformPaymentService::PerformPaymentService(Descriptor descriptor, Payment payment, const QString &accountField)
    : Service([&descriptor, &payment] {
          descriptor.unsafeToRepeat = true;
          descriptor.identity = paymentIdentity(payment);
          descriptor.resolution = paymentResolution();
          descriptor.changeName = QStringLiteral("Payment");
          return std::move(descriptor);
      }())
{
    setBodyField(QStringLiteral("operatorId"), payment.operatorId);
    setBodyField(QStringLiteral("amount"), payment.amount);
    setBodyField(accountField, payment.accountId);
}

RestService::Descriptor PerformPaymentService::paying(QString path, Encoder encoder)
{
    return {.method = POST,
            .path = std::move(path),
            .token = true,
            .encoder = encoder,
            .keyPath = QStringLiteral("data"),
            .model = modelClass<PaymentOperationResultWrapper>()};
}

QVariant PerformPaymentService::parseResponse(const QVariant &response) const
{
    const ModelClass model = parser();
    if (!model)
        return Service::parseResponse(response);
    // Read where the decoder left it, as every model is.
    if (response.metaType() == QMetaType::fromType<NumberFreeReply>()) {
        const NumberFreeReply reply = response.value<NumberFreeReply>();
        if (const NumberFreeValue payment = reply.root().valueAt(u"data.payment"); payment.isObject())
            return BaseWrapper::parse(model, payment);
    } else if (const std::optional<QJsonObject> reply = dictionary(response)) {
        if (const QJsonValue payment = KeyPath::value(*reply, u"data.payment"); payment.isObject())
            return BaseWrapper::parse(model, payment);
    }
    return Service::parseResponse(response);
}
