#pragma once

#include "client/models/payments/IBMChoicePackageWrapper.h"
#include "client/models/payments/IBRechargeWrapper.h"

#include <QHash>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <memory>

// The keys of a payment form's values and error texts, shared by the payment screens and their cells; each is
// the text of its name.
namespace PaymentParameterKey {

inline const QString reference = QStringLiteral("reference");
inline const QString amount = QStringLiteral("amount");
inline const QString sourceAccount = QStringLiteral("sourceAccount");
inline const QString ispType = QStringLiteral("ispType");
inline const QString cardNumber = QStringLiteral("cardNumber");
inline const QString package = QStringLiteral("package");
inline const QString packageName = QStringLiteral("packageName");
inline const QString serviceName = QStringLiteral("serviceName");
inline const QString duration = QStringLiteral("duration");
inline const QString entity = QStringLiteral("entity");
inline const QString date = QStringLiteral("date");
inline const QString recharge = QStringLiteral("recharge");

// The reply code of a payment created but waiting for the other signatures.
inline const QString signedOperationCreated = QStringLiteral("signed_operation_created");

} // namespace PaymentParameterKey

// One form's values by key (texts, or a chosen recharge or package), the same object in the screen and its cells.
using PaymentParameters = std::shared_ptr<QVariantMap>;
// The error text by key of the last validation; each validation makes a new one.
using InvalidParameters = std::shared_ptr<QHash<QString, QString>>;

Q_DECLARE_METATYPE(std::shared_ptr<IBRechargeWrapper>)
Q_DECLARE_METATYPE(std::shared_ptr<IBMChoicePackageWrapper>)
