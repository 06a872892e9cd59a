/*
 * Parses a pending operation with its signers and optional batch file, and answers who has signed.
 * Both JSON forms share the read() template, which leaves the fields set by the screens untouched.
 * A signature is recognised by a valid date on a member of signatureList, so both signature
 * queries depend on that list being filled. The sample builders bypass parsing: dummyDetails()
 * extends the result of dummyWrapper().
 */
#include "client/models/operations/PendingOperationWrapper.h"

#include "client/models/operations/BatchOperationFileWrapper.h"
#include "client/models/operations/OperationSigningMemberWrapper.h"

#include <QRandomGenerator>

#include <algorithm>

void PendingOperationWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void PendingOperationWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void PendingOperationWrapper::read(const Object &object)
{
    operationId = text(object, QStringLiteral("id"));
    amount = text(object, QStringLiteral("amount.amount"));
    currency = text(object, QStringLiteral("amount.currency"));
    batchOperation = parse<BatchOperationFileWrapper>(object.value(QStringLiteral("batchFileSubmission")));
    // Must follow the plain amount, which it replaces when a batch file is present. The currency
    // still comes from amount.currency.
    if (batchOperation)
        amount = batchOperation->totalAmount;
    channel = text(object, QStringLiteral("channel"));
    sourceAccountId = text(object, QStringLiteral("originAccountId"));
    sourceAccountNumber = text(object, QStringLiteral("originAccountNumber"));
    sourceAccountDescription = text(object, QStringLiteral("originAccountDescription"));
    balance = text(object, QStringLiteral("originAccountBalance"));
    destinationType = text(object, QStringLiteral("operationTypeId"));
    destinationTypeDescription = text(object, QStringLiteral("destinationAccountDescription"));
    creationDate = date(object, QStringLiteral("createDate"));
    beneficiaryName = text(object, QStringLiteral("beneficiaryName"));
    operationDescription = text(object, QStringLiteral("operationDescription"));
    needsOwnSignature = boolean(object, QStringLiteral("dependentOnMe"));
    needsOtherSignatures = boolean(object, QStringLiteral("dependentOnOthers"));
    bulkOperation = boolean(object, QStringLiteral("bulkOperation"));
    operationType = text(object, QStringLiteral("operationTypeId"));
    operationTypeDescription = text(object, QStringLiteral("typeDescription"));
    motive = text(object, QStringLiteral("errorMessage"));
    signatureList = parseArray<OperationSigningMemberWrapper>(object.value(QStringLiteral("signatureList")));
}

// Leaves signatureList empty and the currency unset; dummyDetails() adds the signers.
std::shared_ptr<PendingOperationWrapper> PendingOperationWrapper::dummyWrapper()
{
    auto operation = std::make_shared<PendingOperationWrapper>();
    // bounded(10000) yields 0 to 9999, so two samples can share an identifier.
    operation->operationId = QString::number(QRandomGenerator::global()->bounded(10000));
    operation->sourceAccountNumber = QStringLiteral("1234123412341234");
    operation->sourceAccountId = QStringLiteral("1");
    operation->sourceAccountDescription = QStringLiteral("Conta DO");
    operation->destinationType = QStringLiteral("12345123451234");
    operation->destinationTypeDescription = QStringLiteral("12345123451234");
    operation->balance = QStringLiteral("12.17");
    operation->amount = QStringLiteral("5.55");
    operation->creationDate = QDateTime::currentDateTime();
    operation->needsOwnSignature = true;
    operation->needsOtherSignatures = true;
    operation->bulkOperation = true;
    return operation;
}

std::shared_ptr<PendingOperationWrapper> PendingOperationWrapper::dummyDetails()
{
    auto operation = dummyWrapper();
    operation->operationDescription = QStringLiteral("Pagamento a fornecedor");
    operation->operationUserDescription = QStringLiteral("João Machava");
    operation->operationBeneficiaryDescription = QStringLiteral("Cimentos de Moçambique SA");
    operation->operationStatus = QStringLiteral("Pendente");
    operation->transferType = QStringLiteral("Transferencia intrabancaria");
    operation->transferFrequency = QStringLiteral("Mensal");
    operation->alertType = QStringLiteral("SMS");
    operation->alertContact = QStringLiteral("+258 84 123 4567");
    // Five signers of weight 20 add up to 100 percent. Each is dated now and none is flagged as
    // the customer, so pendingMembers() is empty and isSignedByCustomer() is false for this
    // sample.
    for (int i = 0; i < 5; ++i)
        operation->signatureList.append(OperationSigningMemberWrapper::dummyWrapper());
    return operation;
}

// Keeps the order of signatureList and shares the member objects with it, so a change to a
// returned member shows in the operation too.
QList<std::shared_ptr<OperationSigningMemberWrapper>> PendingOperationWrapper::pendingMembers() const
{
    QList<std::shared_ptr<OperationSigningMemberWrapper>> members;
    for (const auto &member : signatureList) {
        // A weight of 0 also results from weight text that is not a number, and such a member is
        // left out. With weights 40 signed, 60 unsigned and 0 unsigned, only the 60 is returned.
        if (member->weight > 0 && !member->date.isValid())
            members.append(member);
    }
    return members;
}

bool PendingOperationWrapper::isSignedByCustomer() const
{
    // An empty list gives false. The flag and the date must belong to the same member, so another
    // person's signature does not count.
    return std::any_of(signatureList.cbegin(), signatureList.cend(),
                       [](const auto &member) { return member->isUser() && member->date.isValid(); });
}
