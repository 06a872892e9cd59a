#include "client/models/accounts/BankAccountResponseWrapper.h"

#include "client/models/accounts/BankAccountTypeWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"

#include <QJsonArray>

void BankAccountResponseWrapper::parseObject(const QJsonObject &object)
{
    accountTypeWrapper = parseArray<BankAccountTypeWrapper>(object.value(QStringLiteral("bankAccountTypeView")));
    accountWrapper = parseArray<BankAccountWrapper>(object.value(QStringLiteral("bankAccountView")));
    balanceWrapper = parseArray<BankAccountWrapper>(object.value(QStringLiteral("balanceViews")));
}
