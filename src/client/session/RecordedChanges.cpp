/*
 * Turns a change's name and its stored identity text back into a request object. rebuild picks a
 * factory by the name, fieldsOf parses the identity into a table of values by field name, and the
 * factory hands the values it looks up to the request's constructor. Constructor arguments that
 * are not read from the identity are given as empty strings, zero or null, so a rebuilt request
 * carries no more of the change than its identity kept. Nothing is sent here, and the only state
 * kept between calls is the constant table of factories.
 */
#include "client/session/RecordedChanges.h"

#include "client/requests/cards/CardTopUpLirraService.h"
#include "client/requests/cards/CardTopUpLirraSubmitService.h"
#include "client/requests/deposits/CreateDPAccountService.h"
#include "client/requests/messages/ConversationCreateService.h"
#include "client/requests/payments/PerformPaymentService.h"
#include "client/requests/transfers/AddBeneficiaryService.h"
#include "client/requests/transfers/AddFavoriteService.h"
#include "client/requests/transfers/TransferCreateService.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

using Fields = QHash<QString, QString>;

// The identity's fields by name, as ChangeIdentity::key wrote them; each kind reads them by the names its request
// declares (IdentityField).
Fields fieldsOf(const QString &identity)
{
    Fields fields;
    // Each element is a pair of name and value: [["a","1"],["b","2"]] gives a = 1 and b = 2. Text
    // that does not parse as a JSON array leaves the table empty instead of failing, and a name
    // that comes twice keeps its last value.
    for (const QJsonValue &field : QJsonDocument::fromJson(identity.toUtf8()).array())
        fields.insert(field[0].toString(), field[1].toString());
    return fields;
}

TransferCreateService::Transfer transferOf(const Fields &fields)
{
    using Field = TransferCreateService::IdentityField;
    // A field the identity lacks reads as an empty string here, as in the other factories; the
    // amount is kept as text and has to be parsed back.
    return {.originAccount = fields.value(Field::account),
            .genericDestination = fields.value(Field::destination),
            .description = fields.value(Field::description),
            .amount = Decimal::strictFromString(fields.value(Field::amount)),
            .beneficiaryName = fields.value(Field::payee)};
}

std::shared_ptr<RestService> transfer(const Fields &fields)
{
    return std::make_shared<TransferCreateService>(transferOf(fields));
}

// Its check reads the orders around its day, which is not kept: made again only to be keyed.
std::shared_ptr<RestService> scheduledTransfer(const Fields &fields)
{
    TransferCreateService::Transfer order = transferOf(fields);
    // The flag comes from the change's name, not from its fields, so it must be set before the
    // request is made from the order; without it the request would be the same as a plain
    // transfer's.
    order.scheduled = true;
    return std::make_shared<TransferCreateService>(order);
}

std::shared_ptr<RestService> payment(const Fields &fields)
{
    using Field = PerformPaymentService::IdentityField;
    // Operator and account are both strings filled in by position: swapping them would still
    // compile and yield another payment's identity.
    return std::make_shared<PerformPaymentService>(
        RestService::Descriptor{.method = RestService::POST},
        PerformPaymentService::Payment{fields.value(Field::operatorId), fields.value(Field::account),
                                       Decimal::strictFromString(fields.value(Field::amount))});
}

std::shared_ptr<RestService> beneficiary(const Fields &fields)
{
    using Field = AddBeneficiaryService::IdentityField;
    // Only the first and fourth arguments come from the identity, the name and the destination.
    return std::make_shared<AddBeneficiaryService>(fields.value(Field::name), QString(), QString(),
                                                   fields.value(Field::destination), QString());
}

std::shared_ptr<RestService> favourite(const Fields &fields)
{
    return std::make_shared<AddFavoriteService>(fields.value(AddFavoriteService::IdentityField::operation), QString());
}

std::shared_ptr<RestService> topUp(const Fields &fields)
{
    using Field = CardTopUpLirraService::IdentityField;
    return std::make_shared<CardTopUpLirraService>(
        QString(), QString(), Decimal::strictFromString(fields.value(Field::amount)), fields.value(Field::reason),
        fields.value(Field::comments), QStringList());
}

std::shared_ptr<RestService> submission(const Fields &fields)
{
    return std::make_shared<CardTopUpLirraSubmitService>(
        fields.value(CardTopUpLirraSubmitService::IdentityField::request));
}

std::shared_ptr<RestService> conversation(const Fields &fields)
{
    using Field = ConversationCreateService::IdentityField;
    return std::make_shared<ConversationCreateService>(fields.value(Field::subject), fields.value(Field::type),
                                                       QString(), nullptr);
}

std::shared_ptr<RestService> deposit(const Fields &fields)
{
    using Field = CreateDPAccountService::IdentityField;
    // The product and subproduct must keep this order, since both are plain strings.
    return std::make_shared<CreateDPAccountService>(QString(), Decimal::strictFromString(fields.value(Field::amount)),
                                                    0, fields.value(Field::product), fields.value(Field::subProduct));
}

} // namespace

std::shared_ptr<RestService> RecordedChanges::rebuild(const QString &changeName, const QString &identity,
                                                      Purpose purpose)
{
    using Factory = std::shared_ptr<RestService> (*)(const Fields &);
    // Built once, on the first call. A change can be made again only if its recorded name matches
    // a key here exactly.
    static const QHash<QString, Factory> factories{{QStringLiteral("Transfer"), transfer},
                                                   {QStringLiteral("Payment"), payment},
                                                   {QStringLiteral("Beneficiary"), beneficiary},
                                                   {QStringLiteral("Favourite"), favourite},
                                                   {QStringLiteral("TopUp"), topUp},
                                                   {QStringLiteral("TopUpSubmission"), submission},
                                                   {QStringLiteral("Conversation"), conversation},
                                                   {QStringLiteral("Deposit"), deposit}};
    // A scheduled transfer is left out of the table on purpose: with ToKey it gets its own
    // factory, with ToCheck the lookup finds nothing and yields a null pointer, as for an unknown
    // name.
    const Factory factory =
        purpose == ToKey && changeName == u"ScheduledTransfer" ? scheduledTransfer : factories.value(changeName);
    return factory && !identity.isEmpty() ? factory(fieldsOf(identity)) : nullptr;
}
