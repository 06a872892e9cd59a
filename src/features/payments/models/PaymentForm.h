#pragma once

#include "features/payments/PaymentParameterKey.h"

#include <QStringList>

#include <memory>

class BankAccountWrapper;
class PaymentOperationResultWrapper;
class PaymentOperatorWrapper;

// What a payment form holds, apart from its widgets: the operator paid and the source account, the values by key
// (the same object the cells show and write their edits to), the error texts of the last validation, the keys in
// form order, the currency, whether a value the bank checks passed, and the step (data entry 0, summary 1,
// result 2). What runs (a check, a payment) its screen's calls say.
class PaymentForm
{
public:
    // The currency of amounts while none is known.
    static inline const QString defaultCurrency = QStringLiteral("MZN");

    PaymentForm();

    const std::shared_ptr<PaymentOperatorWrapper> &paymentOperator() const { return m_operator; }
    void setPaymentOperator(const std::shared_ptr<PaymentOperatorWrapper> &paymentOperator)
    {
        m_operator = paymentOperator;
    }
    const std::shared_ptr<BankAccountWrapper> &sourceAccount() const { return m_sourceAccount; }
    void setSourceAccount(const std::shared_ptr<BankAccountWrapper> &account) { m_sourceAccount = account; }

    const PaymentParameters &values() const { return m_values; }
    // The value stored under the key as text; empty when there is none.
    QString value(const QString &key) const;
    const InvalidParameters &invalid() const { return m_invalid; }
    const QStringList &keys() const { return m_keys; }
    void setKeys(const QStringList &keys) { m_keys = keys; }
    // The identifiers the requests send; empty without an operator or account.
    QString operatorId() const;
    QString sourceAccountId() const;
    // The detail's text under the key of the operator paid; null when it has none.
    QString operatorDetail(const QString &key) const;

    QString currency() const { return m_currency; }
    void setCurrency(const QString &currency) { m_currency = currency; }
    // The currency of the amount titles and rows: "MZN" while none is known.
    QString currencyOrDefault() const;
    // The amount row's title in that currency: "Montante (MZN)", or another caption with it.
    QString amountTitle() const;
    QString amountTitle(const QString &caption) const;

    // Where a validation starts: the source account stored among the values, and a new, empty set of error texts,
    // which the kind fills.
    InvalidParameters startValidation();
    // An amount must read as a number above zero: an unreadable one would leave the pay request without it.
    void requireAmountAboveZero(QHash<QString, QString> &invalid) const;
    // The result's entity, reference and date as values for the result rows, each removed when it has none.
    void storeResult(const PaymentOperationResultWrapper &result);

    // A value the bank checks before it is paid (a card, a reference): the keys the check sends, and whether the
    // value passed.
    void setKeysToCheck(const QStringList &keys) { m_keysToCheck = keys; }
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked) { m_checked = checked; }
    // Whether every key the check sends has a value; else the error texts say which are missing (a missing value
    // would leave a segment of the check's path empty).
    bool requireKeysToCheck();

    qint64 currentStep() const { return m_currentStep; }
    void setCurrentStep(qint64 step) { m_currentStep = step; }

private:
    std::shared_ptr<PaymentOperatorWrapper> m_operator;
    std::shared_ptr<BankAccountWrapper> m_sourceAccount;
    PaymentParameters m_values;
    InvalidParameters m_invalid;
    QStringList m_keys;
    QString m_currency;
    QStringList m_keysToCheck;
    bool m_checked = false;
    qint64 m_currentStep = 0;
};
