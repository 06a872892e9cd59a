#pragma once

#include "platform/Decimal.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A payment card of an access group: a company's cards are the company's, whoever of its people logs in.
struct SandboxCard
{
    QString group;        // the access group's identifier
    QJsonObject record;   // the card as the lists show it
    QJsonArray movements; // newest first, each with its paging cursor ("orderNumberPosition")

    QString id() const { return record.value(QStringLiteral("id")).toString(); }
    QString number() const { return record.value(QStringLiteral("cardNumber")).toString(); }
    bool isCancelled() const { return record.value(QStringLiteral("status")).toString() == u"CANCELLED"; }
    bool isPrepaid() const { return record.value(QStringLiteral("product")).toString() == u"CRT_PREPAGO"; }
};

// A document uploaded for a prepaid-card top-up.
struct SandboxLirraFile
{
    QString id;
    QString owner;
    QString fileType; // a document type of the reasons ("TICKET", ...)
    QString fileName;
    QByteArray data;
};

// A prepaid-card top-up request: created as a draft, then submitted.
struct SandboxLirraRequest
{
    QString id;
    QString externalId;
    QString owner;
    QString cardGroup; // the access group of the card
    QString cardId;
    QString originAccountId;
    QString reason; // the reason's name
    Decimal amount;
    QString comments;
    QStringList fileIds;
    QString status; // "DRAFT", then "SUBMITTED"
    QDateTime creationDate;
};

// The cards of the stand-in bank and the prepaid-card top-ups, read from sandbox/data/cards/: cards.json (the
// cards per access group, each with its movements, older ones generated) and lirra-reasons.json (the top-up
// reasons, also served as they are). SandboxBank holds one and reset() reads it again.
class SandboxCards
{
public:
    explicit SandboxCards(const QString &dataDirectory = QString());

    QList<SandboxCard *> cardsOf(const QString &groupId);
    // By identifier or by number; null for an unknown card or another group's.
    SandboxCard *card(const QString &groupId, const QString &idOrNumber);

    // The top-up reason of that name; none for an unknown one.
    std::optional<QJsonObject> reason(const QString &name) const;
    // The customer's file; null for an unknown one or another customer's.
    SandboxLirraFile *file(const QString &username, const QString &fileId);
    QList<SandboxLirraFile> &files() { return m_files; }
    // How many files the customer has the bank keep.
    qsizetype filesOf(const QString &username) const;
    // The customer's request; null for an unknown one or another customer's.
    SandboxLirraRequest *request(const QString &username, const QString &requestId);
    QList<SandboxLirraRequest> &requests() { return m_requests; }
    // How many top-up requests the customer has the bank keep.
    qsizetype requestsOf(const QString &username) const;

    // A new identifier: the prefix and a number no other record here has.
    QString newId(const QString &prefix);

private:
    QList<SandboxCard> m_cards;
    QJsonArray m_reasons;
    QList<SandboxLirraFile> m_files;
    QList<SandboxLirraRequest> m_requests;
    int m_sequence = 0;
};
