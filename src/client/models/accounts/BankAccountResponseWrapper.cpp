#include "client/models/accounts/BankAccountResponseWrapper.h"

#include "client/models/accounts/BankAccountTypeWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"

#include <QJsonArray>

namespace {

// One object where a list is expected is a list of one.
template <class T>
QList<std::shared_ptr<T>> listOf(const QJsonValue &value)
{
    if (value.isObject())
        return {BaseWrapper::parse<T>(value)};
    return BaseWrapper::parseArray<T>(value);
}

} // namespace

void BankAccountResponseWrapper::parseObject(const QJsonObject &object)
{
    accountTypeWrapper = listOf<BankAccountTypeWrapper>(object.value(QStringLiteral("bankAccountTypeView")));
    accountWrapper = listOf<BankAccountWrapper>(object.value(QStringLiteral("bankAccountView")));
    balanceWrapper = listOf<BankAccountWrapper>(object.value(QStringLiteral("balanceViews")));
}
