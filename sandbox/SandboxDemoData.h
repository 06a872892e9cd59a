#pragma once

#include "sandbox/SandboxLedger.h"
#include "sandbox/SandboxSecret.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// One demo customer: the credentials and second factors the stand-in bank checks, and the record that a
// login returns.
struct SandboxCustomer
{
    QString username;
    SandboxSecret password;
    QString pin;                // of quick logins on a device that has no PIN of its own
    QString smsCode;            // the code every SMS challenge sends; none for a customer without a phone
    QString authKey;            // the authentication key, one digit per position
    QStringList matrixCard;     // rows 1 to 8, each eight digits for the columns A to H
    int loginChallengeType = 0; // 0: logins are not challenged
    QJsonObject record;         // customer, contacts, counters (the accounts and groups come from the ledger)
    // The last change of the password: the session that made it and the password it replaced, so that the same
    // change sent again in that session is known as made.
    QString passwordChangeSession;
    SandboxSecret replacedPassword;

    // The record's customer status: 2 until the customer has set a password of their own, then 1.
    int status() const;
    // Whether the record holds a mobile phone ("msisdn"), to which SMS codes are sent.
    bool hasPhone() const;
    void setStatus(int status);
};

// Reads the demo data files of the stand-in bank.
namespace SandboxDemoData {

// The JSON object of a file of the data folder ("deposits/portfolio.json"); empty when it cannot be read.
QJsonObject readObject(const QString &dataDirectory, const QString &name);

// The customers of "customers.json" in the data folder, their passwords digested with the rounds; none when it
// cannot be read.
QList<SandboxCustomer> customers(const QString &dataDirectory, int secretRounds = SandboxSecret::bankRounds);
// The ledger of "ledger.json" in the data folder, its generated movements included; empty when it cannot be
// read. The same files always give the same ledger.
SandboxLedger ledger(const QString &dataDirectory);

} // namespace SandboxDemoData
