#pragma once

#include "client/core/BaseWrapper.h"
#include "platform/Decimal.h"

class BankBranchWrapper;
class TermAccountProduct;

// A term-deposit account of the customer's portfolio, with its product terms.
class AccountProduct : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString accountId;
    QString accountNumber;
    QString accountDescription;
    QString accountType;
    Decimal balance = Decimal::nan(); // NaN when missing or unreadable
    std::shared_ptr<BankBranchWrapper> branch;
    QString currency;
    QString overdrawnLimit;
    QDateTime creationDate;
    QString swift;
    QString productId;
    QString subProductId;
    QString productDescription;
    QString firstHolderName;
    QDateTime maturityDate;
    QDateTime beginningDate;
    double interestRate = 0; // shown only, never used in a sum
    QString accountFamily;
    double visible = 0; // 1 when the server says true, else 0
    qint64 age = 0;
    qint64 numberOfDays = 0;
    std::shared_ptr<TermAccountProduct> termAccountProduct;

private:
    template <class Object>
    void read(const Object &object);
};
