/*
 * Keeps the data of one payment form in two shared containers with different lifetimes. The values
 * map is made once and changed in place, so whoever holds the pointer sees each write; the error
 * texts are swapped for a new hash when a validation starts or a needed key is missing, so a
 * holder of the old pointer must fetch the new one.
 */
#include "features/payments/models/PaymentForm.h"

#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/payments/PaymentOperationResultWrapper.h"
#include "client/models/payments/PaymentOperatorWrapper.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "ui/format/DateNorvik.h"

#include <QJsonObject>

namespace K = PaymentParameterKey;

PaymentForm::PaymentForm()
    : m_values(std::make_shared<QVariantMap>()),
      m_invalid(std::make_shared<QHash<QString, QString>>())
{
}

QString PaymentForm::value(const QString &key) const
{
    return m_values->value(key).toString();
}

QString PaymentForm::operatorId() const
{
    return m_operator ? m_operator->operatorId : QString();
}

QString PaymentForm::sourceAccountId() const
{
    return m_sourceAccount ? m_sourceAccount->accountId : QString();
}

QString PaymentForm::operatorDetail(const QString &key) const
{
    if (!m_operator)
        return QString();
    // A detail that is not an object reads as an empty one, and a number or boolean under the key
    // gives a null string, not a converted text.
    const QJsonValue detail = m_operator->detail.toObject().value(key);
    return detail.isString() ? detail.toString() : QString();
}

QString PaymentForm::currencyOrDefault() const
{
    return m_currency.isEmpty() ? defaultCurrency : m_currency;
}

QString PaymentForm::amountTitle() const
{
    return amountTitle(NVLocalized("Payments.Manual.Amount"));
}

QString PaymentForm::amountTitle(const QString &caption) const
{
    return caption + QStringLiteral(" (%1)").arg(currencyOrDefault());
}

InvalidParameters PaymentForm::startValidation()
{
    m_invalid = std::make_shared<QHash<QString, QString>>();
    // Without an account this still inserts the key, with an empty text: test the text, not the
    // key's presence.
    m_values->insert(K::sourceAccount, sourceAccountId());
    return m_invalid;
}

void PaymentForm::requireAmountAboveZero(QHash<QString, QString> &invalid) const
{
    // The negated comparison also refuses a value with no order against zero, which a plain <=
    // would let through.
    if (!(Decimal::strictFromString(value(K::amount)) > Decimal()))
        invalid.insert(K::amount, NVLocalized("Generic.Error.Empty"));
}

void PaymentForm::storeResult(const PaymentOperationResultWrapper &result)
{
    const auto store = [this](const QString &key, const QString &text) {
        if (text.isEmpty())
            m_values->remove(key);
        else
            m_values->insert(key, text);
    };
    store(K::entity, result.entityCode);
    store(K::reference, result.reference);
    const QDateTime date = result.creationDate;
    // An invalid date and distantPast both count as no date, so a date from an earlier result is
    // removed.
    store(K::date,
          date.isValid() && date != BaseWrapper::distantPast() ? DateNorvik::toStringWithAppFormat(date) : QString());
}

bool PaymentForm::requireKeysToCheck()
{
    auto missing = std::make_shared<QHash<QString, QString>>();
    for (const QString &key : std::as_const(m_keysToCheck)) {
        if (value(key).isEmpty())
            missing->insert(key, NVLocalized("Generic.Error.Empty"));
    }
    if (missing->isEmpty())
        return true;
    // Replaced on failure only; a complete set of keys leaves the earlier error texts as they
    // were.
    m_invalid = missing;
    return false;
}
