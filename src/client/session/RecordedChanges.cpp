#include "client/session/RecordedChanges.h"

#include "client/requests/payments/PerformPaymentService.h"
#include "client/requests/transfers/TransferCreateService.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

using Fields = QHash<QString, QString>;

// The identity's fields by name, as ChangeIdentity::key wrote them.
Fields fieldsOf(const QString &identity)
{
    Fields fields;
    for (const QJsonValue &field : QJsonDocument::fromJson(identity.toUtf8()).array())
        fields.insert(field[0].toString(), field[1].toString());
    return fields;
}

std::shared_ptr<RestService> transfer(const Fields &fields)
{
    return std::make_shared<TransferCreateService>(
        TransferCreateService::Transfer{.originAccount = fields.value(QStringLiteral("account")),
                                        .genericDestination = fields.value(QStringLiteral("destination")),
                                        .description = fields.value(QStringLiteral("description")),
                                        .amount = Decimal::strictFromString(fields.value(QStringLiteral("amount"))),
                                        .beneficiaryName = fields.value(QStringLiteral("payee"))});
}

std::shared_ptr<RestService> payment(const Fields &fields)
{
    return std::make_shared<PerformPaymentService>(
        RestService::Descriptor{.method = RestService::POST},
        PerformPaymentService::Payment{fields.value(QStringLiteral("operator")),
                                       fields.value(QStringLiteral("account")),
                                       Decimal::strictFromString(fields.value(QStringLiteral("amount")))});
}

} // namespace

std::shared_ptr<RestService> RecordedChanges::rebuild(const QString &changeName, const QString &identity)
{
    using Factory = std::shared_ptr<RestService> (*)(const Fields &);
    static const QHash<QString, Factory> factories{{QStringLiteral("Transfer"), transfer},
                                                   {QStringLiteral("Payment"), payment}};
    const Factory factory = factories.value(changeName);
    return factory && !identity.isEmpty() ? factory(fieldsOf(identity)) : nullptr;
}
