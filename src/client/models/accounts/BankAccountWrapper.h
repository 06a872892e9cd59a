#pragma once

#include "client/core/BaseWrapper.h"

class BankBranchWrapper;
class BankProductWrapper;

// One account of the customer. Amounts and rates are decimal text.
class BankAccountWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    // Copies the balance fields of another record.
    void setBalances(const BankAccountWrapper &other);
    // Copies the detail fields of another record; the type description only when the other has one.
    void setDetails(const BankAccountWrapper &other);

    QString accountNumber;
    QString accountType; // server codes such as "DO" or "DP"
    QString accountId;   // the identifier that account paths carry
    QString name;
    QString nib;
    QString iban;
    QString currency;
    QString accountDescription; // the customer's own name for the account
    QString balance;
    QString availableBalance;
    QString authorizedBalance;
    QString holderType;
    QString interestRate;
    QDateTime maturityDate;
    bool isDefault = false;
    QString errorCode;
    QString errorMessage;
    bool visible = true;

    // Read only when the reply carries a "product" object.
    QDateTime beginningDate;
    std::shared_ptr<BankBranchWrapper> branch;
    QString captiveDebt;
    QDateTime creationDate;
    QString creditCaptive;
    QString extractPeriod; // statement periodicity as the server names it
    QString firstHolderName;
    QString interestEndPeriod;
    QString interestRateBeginPeriod;
    QDateTime lastMovementDate;
    QString overdrawnDaysCounter;
    QString overdrawnLimit;
    QDateTime overdrawnLimitExpiryDate;
    QString pendingCaptive;
    std::shared_ptr<BankProductWrapper> product;
    QString relationWithCustomer;
    QString swift;

    QString accountTypeDescription; // never in a reply; set by the screens

private:
    template <class Object>
    void read(const Object &object);
};
