/*
 * Copies one entry of a credit account's plan from a reply, field by field. Five fields are dates
 * and the rest stay text, including amounts, taxes and counts, so a caller must convert them
 * before calculating. Both parse entry points share one template, which keeps the two input types
 * in step.
 */
#include "client/models/dashboard/FinancialPlanWrapper.h"

void FinancialPlanWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void FinancialPlanWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void FinancialPlanWrapper::read(const Object &object)
{
    numbAmortization = text(object, QStringLiteral("numbAmortization"));
    // The one member here whose name differs from its key, "initPeriod".
    planInitPeriod = date(object, QStringLiteral("initPeriod"));
    endPeriod = date(object, QStringLiteral("endPeriod"));
    maturityExpiration = date(object, QStringLiteral("maturityExpiration"));
    valueAmortizationRent = text(object, QStringLiteral("valueAmortizationRent"));
    situation = text(object, QStringLiteral("situation"));
    situationDate = date(object, QStringLiteral("situationDate"));
    balance = text(object, QStringLiteral("balance"));
    capitalValue = text(object, QStringLiteral("capitalValue"));
    // Distinct from valueOfInterest below, which has its own key; neither stands in for the other
    // when it is missing.
    interestValue = text(object, QStringLiteral("interestValue"));
    capitalDebt = text(object, QStringLiteral("capitalDebt"));
    planDescription = text(object, QStringLiteral("planDescription"));
    recordType = text(object, QStringLiteral("recordType"));
    taxWithoutInterest = text(object, QStringLiteral("taxWithoutInterest"));
    nominalTax = text(object, QStringLiteral("nominalTax"));
    taxStampWithoutInterest = text(object, QStringLiteral("taxStampWithoutInterest"));
    bonusValue = text(object, QStringLiteral("bonusValue"));
    liquidInterest = text(object, QStringLiteral("liquidInterest"));
    liquidRent = text(object, QStringLiteral("liquidRent"));
    interestStatus = text(object, QStringLiteral("interestStatus"));
    description2 = text(object, QStringLiteral("description2"));
    numbStandardizationOperation = text(object, QStringLiteral("numbStandardizationOperation"));
    standardizationSegment = text(object, QStringLiteral("standardizationSegment"));
    // The totals are taken from the reply and not added up from the fields above, so they need not
    // agree with them.
    totalTax = text(object, QStringLiteral("totalTax"));
    totalCommissions = text(object, QStringLiteral("totalCommissions"));
    totalExpenses = text(object, QStringLiteral("totalExpenses"));
    totalDebits = text(object, QStringLiteral("totalDebits"));
    valueOfInterest = text(object, QStringLiteral("valueOfInterest"));
    // The date that goes with interest, read apart from maturityExpiration.
    expirationInterest = date(object, QStringLiteral("expirationInterest"));
}
