#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class AppFixture;

// Pending operations of the tests' own making, as the bank sends them, and the stand-in serving them.
namespace ApprovalsFixtures {

// A member of an operation's signature list; an empty date is a member who has not signed.
QJsonObject member(const QString &name, int weight, const QString &signDate = QString(), bool me = false);
// A pending operation of that source account and balance.
QJsonObject operation(const QString &id, const QString &account, const QString &balance, const QString &amount,
                      const QString &currency = QStringLiteral("MZN"), const QJsonArray &signatures = {});
// GET "operations/signed" answers these operations until the faults are cleared.
void servePending(AppFixture &app, const QJsonArray &operations);
// The request of that method and path fails with the server's message.
void failWith(AppFixture &app, const QByteArray &method, const QString &path, const QString &message);

} // namespace ApprovalsFixtures
