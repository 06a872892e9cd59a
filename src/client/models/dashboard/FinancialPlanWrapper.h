#pragma once

#include "client/core/BaseWrapper.h"

// One entry of a credit account's financial plan (its amortisation schedule). Amounts are decimal text; the
// plan's codes ("situation", "recordType" "R" for a repayment, ...) are the server's.
class FinancialPlanWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString numbAmortization;
    QDateTime planInitPeriod;
    QDateTime endPeriod;
    QDateTime maturityExpiration;
    QString valueAmortizationRent;
    QString situation;
    QDateTime situationDate;
    QString balance;
    QString capitalValue;
    QString interestValue;
    QString capitalDebt;
    QString planDescription;
    QString recordType;
    QString taxWithoutInterest;
    QString nominalTax;
    QString taxStampWithoutInterest;
    QString bonusValue;
    QString liquidInterest;
    QString liquidRent;
    QString interestStatus;
    QString description2;
    QString numbStandardizationOperation;
    QString standardizationSegment;
    QString totalTax;
    QString totalCommissions;
    QString totalExpenses;
    QString totalDebits;
    QString valueOfInterest;
    QDateTime expirationInterest;

private:
    template <class Object>
    void read(const Object &object);
};
