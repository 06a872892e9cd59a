#pragma once

#include "client/core/BaseWrapper.h"

class BatchOperationFileWrapper;
class OperationSigningMemberWrapper;

// One operation waiting for the signatures of several users before the bank runs it.
class PendingOperationWrapper : public BaseWrapper
{
public:
    // The bank's types of operation of a transfer and of a service payment, as its list of operation types numbers
    // them ("operations/types").
    static inline const QString transferOperationType = QStringLiteral("12");
    static inline const QString paymentOperationType = QStringLiteral("21");

    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    // A sample operation: a random identifier, a fixed source account, amount and balance, dated now, all three
    // signature flags set.
    static std::shared_ptr<PendingOperationWrapper> dummyWrapper();
    // The sample operation with sample descriptions, status, transfer details and five sample signers.
    static std::shared_ptr<PendingOperationWrapper> dummyDetails();

    // The customer has signed: a member flagged as the customer has a signing date.
    bool isSignedByCustomer() const;
    // The members whose signature counts and who have not signed.
    QList<std::shared_ptr<OperationSigningMemberWrapper>> pendingMembers() const;

    QString operationId;
    QString amount; // a batch file's total amount when there is a batch file
    QString currency;
    std::shared_ptr<BatchOperationFileWrapper> batchOperation;
    QString channel;
    QString sourceAccountId;
    QString sourceAccountNumber;
    QString sourceAccountDescription;
    QString balance; // the source account's
    QString destinationType;
    QString destinationTypeDescription;
    QDateTime creationDate;
    QString beneficiaryName;
    QString operationDescription;
    bool needsOwnSignature = false;
    bool needsOtherSignatures = false;
    bool bulkOperation = false;
    QString operationType; // the same value as destinationType
    QString operationTypeDescription;
    QString motive;
    QList<std::shared_ptr<OperationSigningMemberWrapper>> signatureList;

    // Set by the screens, not by parsing.
    bool selected = false;
    quint64 schedulingType = 0;
    QList<std::shared_ptr<PendingOperationWrapper>> subOperations;
    QList<std::shared_ptr<OperationSigningMemberWrapper>> signedMembers;
    QList<std::shared_ptr<OperationSigningMemberWrapper>> missingMembers;
    QString operationUserDescription;
    QString operationBeneficiaryDescription;
    QString operationStatus;
    QString transferType;
    QString transferFrequency;
    QString alertType;
    QString alertContact;

private:
    template <class Object>
    void read(const Object &object);
};
