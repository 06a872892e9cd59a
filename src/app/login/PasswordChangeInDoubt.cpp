/*
 * Keeps one small JSON record per customer, in the secure store or, while that is unavailable, in
 * a map that lasts as long as the process. Writing, forgetting and asking each pick the place
 * anew, so a record is found only while the same place is picked. Age is checked on reading:
 * asking about a customer also drops a record that is too old.
 */
#include "app/login/PasswordChangeInDoubt.h"

#include "client/session/SecureStore.h"
#include "client/session/TokenManager.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr qint64 passwordDoubtKeptSeconds = 24 * 60 * 60;

QString passwordDoubtKey(const QString &customer)
{
    return QStringLiteral("passwordChangeInDoubt.") + customer;
}

// Null when the store keeps nothing: the doubts are then this run's alone.
SecureStore *passwordDoubtStore()
{
    SecureStore *store = TokenManager::secureStore();
    return store->isAvailable() ? store : nullptr;
}

QHash<QString, QString> &passwordDoubtsInMemory()
{
    static QHash<QString, QString> doubts;
    return doubts;
}

} // namespace

void PasswordChangeInDoubt::keep(const QString &customer, const QDateTime &sentAt, State state)
{
    // A screen that was not told whose change it is keeps nothing.
    if (customer.isEmpty())
        return;
    const QString kept = QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("sentAt"), sentAt.toUTC().toString(Qt::ISODateWithMs)},
                                  {QStringLiteral("state"), int(state)}})
            .toJson(QJsonDocument::Compact));
    if (SecureStore *store = passwordDoubtStore())
        store->write(passwordDoubtKey(customer), kept);
    else
        passwordDoubtsInMemory().insert(customer, kept);
}

void PasswordChangeInDoubt::forget(const QString &customer)
{
    if (SecureStore *store = passwordDoubtStore())
        store->remove(passwordDoubtKey(customer));
    else
        passwordDoubtsInMemory().remove(customer);
}

bool PasswordChangeInDoubt::isInDoubt(const QString &customer)
{
    SecureStore *store = passwordDoubtStore();
    // The map answers an unknown customer with an empty string, not with an empty optional, so the
    // check below covers both.
    const std::optional<QString> kept =
        store ? store->read(passwordDoubtKey(customer)) : passwordDoubtsInMemory().value(customer);
    if (!kept || kept->isEmpty())
        return false;
    const QDateTime sentAt = QDateTime::fromString(
        QJsonDocument::fromJson(kept->toUtf8()).object().value(u"sentAt").toString(), Qt::ISODateWithMs);
    // A change sent on Monday at 10:00 is in doubt up to and including Tuesday 10:00. An
    // unreadable time counts as expired, and the record goes.
    if (sentAt.isValid() && sentAt.addSecs(passwordDoubtKeptSeconds) >= QDateTime::currentDateTimeUtc())
        return true;
    forget(customer);
    return false;
}
