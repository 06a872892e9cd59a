#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// One demo customer: the credentials and second factors the stand-in bank checks, and the record that a
// login returns.
struct SandboxCustomer
{
    QString username;
    QString password;
    QString pin;                // of quick logins on a device that has no PIN of its own
    QString smsCode;            // the code every SMS challenge sends
    QString authKey;            // the authentication key, one digit per position
    QStringList matrixCard;     // rows 1 to 8, each eight digits for the columns A to H
    int loginChallengeType = 0; // 0: logins are not challenged
    QJsonObject record;         // customer, bankAccount, contacts, accountGroups, counters
};

// Reads the demo data files of the stand-in bank.
namespace SandboxDemoData {

// The customers of "customers.json" in the data folder; none when it cannot be read.
QList<SandboxCustomer> customers(const QString &dataDirectory);

} // namespace SandboxDemoData
