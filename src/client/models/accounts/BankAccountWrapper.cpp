/*
 * Reads an account record and merges later records into it. A reply goes through read(), which
 * takes the common fields first and goes on to the detail fields only when a product object is
 * present. setBalances() and setDetails() then copy chosen fields from a second parsed record into
 * one already held. Neither touches the account's number or identifier.
 */
#include "client/models/accounts/BankAccountWrapper.h"

#include "client/models/accounts/BankBranchWrapper.h"
#include "client/models/accounts/BankProductWrapper.h"

void BankAccountWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void BankAccountWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void BankAccountWrapper::read(const Object &object)
{
    accountNumber = text(object, QStringLiteral("accountNumber"));
    // The choice goes by whether the key is present, not by its content: an empty "accountType"
    // still wins over a filled "type".
    accountType = object.contains(QStringLiteral("accountType")) ? text(object, QStringLiteral("accountType"))
                                                                 : text(object, QStringLiteral("type"));
    accountId = text(object, QStringLiteral("id"));
    name = text(object, QStringLiteral("name"));
    nib = text(object, QStringLiteral("nib"));
    iban = text(object, QStringLiteral("iban"));
    currency = text(object, QStringLiteral("currency"));
    accountDescription = text(object, QStringLiteral("description"));
    balance = text(object, QStringLiteral("balance"));
    availableBalance = text(object, QStringLiteral("availableBalance"));
    authorizedBalance = text(object, QStringLiteral("authorizedBalance"));
    holderType = text(object, QStringLiteral("holderType"));
    interestRate = text(object, QStringLiteral("interestRate"));
    maturityDate = date(object, QStringLiteral("maturityDate"));
    isDefault = boolean(object, QStringLiteral("default"));
    errorCode = text(object, QStringLiteral("errorCode"));
    errorMessage = text(object, QStringLiteral("errorCodeMessage"));
    const auto visibleValue = object.value(QStringLiteral("visible"));
    // A missing or null "visible" leaves the account shown; boolean() decides only when the reply
    // gives a value.
    visible = visibleValue.isUndefined() || visibleValue.isNull() || boolean(object, QStringLiteral("visible"));

    const auto productValue = object.value(QStringLiteral("product"));
    // Without a product object the reading ends here, and the fields below keep their earlier
    // values, even if the reply carries some of them. On a new record they stay empty and the two
    // pointers null.
    if (!productValue.isObject())
        return;
    // The product's fields sit on the account object itself; only the product record is nested.
    beginningDate = date(object, QStringLiteral("beginningDate"));
    branch = BaseWrapper::parse<BankBranchWrapper>(object.value(QStringLiteral("branch")));
    captiveDebt = text(object, QStringLiteral("captiveDebt"));
    creationDate = date(object, QStringLiteral("creationDate"));
    creditCaptive = text(object, QStringLiteral("creditCaptive"));
    extractPeriod = text(object, QStringLiteral("extractPeriod"));
    firstHolderName = text(object, QStringLiteral("firstHolderName"));
    interestEndPeriod = text(object, QStringLiteral("interestEndPeriod"));
    interestRateBeginPeriod = text(object, QStringLiteral("interestRateBeginPeriod"));
    // This replaces the value read above, so "default" is asked again: with "default" true and
    // "isDefault" false the account stays the default one.
    isDefault = boolean(object, QStringLiteral("isDefault")) || boolean(object, QStringLiteral("default"));
    lastMovementDate = date(object, QStringLiteral("lastMovementDate"));
    overdrawnDaysCounter = text(object, QStringLiteral("overdrawnDaysCounter"));
    overdrawnLimit = text(object, QStringLiteral("overdrawnLimit"));
    overdrawnLimitExpiryDate = date(object, QStringLiteral("overdrawnLimitExpiryDate"));
    pendingCaptive = text(object, QStringLiteral("pendingCaptive"));
    product = BaseWrapper::parse<BankProductWrapper>(productValue);
    relationWithCustomer = text(object, QStringLiteral("relationWithCustomer"));
    swift = text(object, QStringLiteral("swift"));
}

// Empty values are copied too and wipe what was held. Nothing here compares the two records, so
// the caller must pair those of the same account.
void BankAccountWrapper::setBalances(const BankAccountWrapper &other)
{
    availableBalance = other.availableBalance;
    balance = other.balance;
    authorizedBalance = other.authorizedBalance;
    currency = other.currency;
    interestRate = other.interestRate;
    maturityDate = other.maturityDate;
    accountType = other.accountType;
}

// Apart from the type description, fields are copied even when empty, so a record read without a
// product object clears the branch, the holder name and the like. The available and authorized
// balances are left alone; setBalances() copies those.
void BankAccountWrapper::setDetails(const BankAccountWrapper &other)
{
    accountDescription = other.accountDescription;
    accountType = other.accountType;
    balance = other.balance;
    name = other.name;
    // Only the pointer is copied: both records then share one branch object, and likewise one
    // product, so a change through either shows in both.
    branch = other.branch;
    currency = other.currency;
    lastMovementDate = other.lastMovementDate;
    overdrawnDaysCounter = other.overdrawnDaysCounter;
    overdrawnLimit = other.overdrawnLimit;
    overdrawnLimitExpiryDate = other.overdrawnLimitExpiryDate;
    creationDate = other.creationDate;
    isDefault = other.isDefault;
    nib = other.nib;
    iban = other.iban;
    swift = other.swift;
    captiveDebt = other.captiveDebt;
    creditCaptive = other.creditCaptive;
    pendingCaptive = other.pendingCaptive;
    product = other.product;
    firstHolderName = other.firstHolderName;
    extractPeriod = other.extractPeriod;
    maturityDate = other.maturityDate;
    beginningDate = other.beginningDate;
    interestRateBeginPeriod = other.interestRateBeginPeriod;
    interestEndPeriod = other.interestEndPeriod;
    interestRate = other.interestRate;
    // Parsing never fills this text, so a plain copy from a freshly read record would erase the
    // one already set here.
    if (!other.accountTypeDescription.isEmpty())
        accountTypeDescription = other.accountTypeDescription;
}
