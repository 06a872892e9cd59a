#pragma once

#include <QDateTime>
#include <QString>

// A first login's password change whose answer the bank has not given, per customer (user name): that it was sent,
// when, and its state, never a password. Written before the change leaves and kept in the secure store, so that
// after a restart (the app killed while it waited, too) a refused login of that customer is told which password to
// try first; memory only without one. It leaves when the bank's answer settles it, or a day after its send.
class PasswordChangeInDoubt
{
public:
    enum State {
        Unanswered,  // its answer was lost; the bank has not been asked yet
        Unconfirmed, // the bank could not tell which password it holds
        Sent         // on its way: its answer has not come yet
    };

    static void keep(const QString &customer, const QDateTime &sentAt, State state);
    static void forget(const QString &customer);
    static bool isInDoubt(const QString &customer);
};
