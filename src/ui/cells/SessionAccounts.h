#pragma once

#include <QList>
#include <functional>
#include <memory>

class BankAccountWrapper;

// The customer's accounts as the app session holds them, for the rows that choose an account. The app session
// installs the source (the layers below it cannot reach it); tests set their own.
namespace SessionAccounts {

using Source = std::function<QList<std::shared_ptr<BankAccountWrapper>>()>;

void setSource(Source source);
// Empty without a source.
QList<std::shared_ptr<BankAccountWrapper>> current();

} // namespace SessionAccounts
