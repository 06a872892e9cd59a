#pragma once

#include "platform/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

// The money of the stand-in bank, one state that every route group shares (SandboxBank::ledger()) and that
// SandboxBank::reset() reads again from the demo data. Domain work extends these records and the demo files
// rather than keeping money of its own.
//
// Demo data: sandbox/data/customers.json (credentials, the customer record of a login) and
// sandbox/data/ledger.json (access groups, each owned by one customer, in the order logins list them):
//   maria.santos (private)      G1001 "Maria João Santos", PARTICULAR, default
//                                 A1001 Conta à Ordem, MZN, default account (250 movements); A1002 Conta Poupança,
//                                 MZN, a deposit (DP); A1003 Conta em Dólares, USD (4 movements); A1004 Crédito
//                                 Habitação, MZN, credit (CRR); A1005 Conta em Euros, EUR (no movements); A1006
//                                 Conta Salário, MZN (a "nature 19" number); A1007 Conta Antiga, hidden
//   joao.machava (company user) G2001 "Tecnomar Lda", EMPRESA, default
//                                 A2001 Conta Corrente Tecnomar, MZN, default account; A2002 Conta Fornecedores,
//                                 MZN; A2003 Conta Tesouraria, MZN; six pending operations over the three,
//                                 with their signers
//                               G2002 "Pescas do Norte SA", EMPRESA
//                                 A2101 Conta Corrente Pescas, MZN (45 movements, the latest three of -50.00, 0.00
//                                 and a credit); A2102 Conta em Dólares, USD;
//                                 A2103 Crédito Equipamento, MZN, credit repaid (CRR)
// Each account holds its balances, its movements newest first (those written out, then older ones generated
// from a fixed seed, balances worked out back from the account's balance) and its statements; each group its
// operations (history and pending, newest first; the history's older ones generated from a fixed seed as well)
// and its payments history. Amounts are text in the files.

struct SandboxMovement
{
    QString id;
    QDateTime date; // UTC
    QString description;
    QString typeCode; // "DIVERS", "TIME_DEPOSIT", "TRANSFERS", "PAYMENTS"
    Decimal amount;   // negative for a debit
    Decimal balance;  // the account's balance after the movement

    bool operator==(const SandboxMovement &) const = default;
};

// A monthly (or other) statement of one account.
struct SandboxStatement
{
    QString id;
    QDate from;
    QDate to;
    QString fileName; // as issued, with the account's name of that day: renaming the account keeps it

    bool operator==(const SandboxStatement &) const = default;
};

// One signer of a company's pending operation.
struct SandboxSignature
{
    QString username; // when the signer is a demo customer
    QString name;
    int weight = 0; // the signer's share of the signing power, in percent
    QDateTime date; // of the signature, UTC; invalid while not signed

    bool operator==(const SandboxSignature &) const = default;
};

// A money-moving operation: executed (history) or waiting for signatures (pending).
struct SandboxOperation
{
    QString id;
    QString accountId; // the source account
    QString typeId;    // "TRANSFER", "PAYMENT", "SALARIES", "SUPPLIERS", ...
    QString description;
    QString beneficiaryName;
    Decimal amount; // a batch file's total
    QString currency;
    QDateTime date; // UTC
    // The members from here on have initialisers, so that an operation is written with the members above alone.
    QString movementType = {};                    // of the movement it posts when it runs: "TRANSFERS", ...
    int state = 1;                                // in the history: 1 executed, 2 in progress, 3 rejected
    QString channel = QStringLiteral("INTERNET"); // or "MOBILE"
    QList<SandboxSignature> signatures = {};      // pending: empty for the group's usual signers
    QString batchFileName = {};                   // a batch file of batchEntryCount operations; empty for none
    int batchEntryCount = 0;
    bool scheduled = false; // an order for a later day: running it moves no money now

    bool operator==(const SandboxOperation &) const = default;
};

struct SandboxPayment
{
    QString id;
    QString operationId;
    QString accountId;
    QString entity;
    QString reference;
    QString description;
    Decimal amount;
    QString currency;
    QDateTime date;     // UTC
    QString operatorId; // of the payment operator tree
    QString status;     // "SUCCESS", "ACTIVE", "FAILED"
    QString channelId;  // "1" internet banking, "2" the app

    bool operator==(const SandboxPayment &) const = default;
};

struct SandboxAccount
{
    QString id;
    QString accountNumber;
    QString accountType;
    QString currency;
    QString description;
    QString name; // the holder's
    QString nib;
    QString iban;
    Decimal balance;
    Decimal availableBalance;
    Decimal authorizedBalance;
    bool isDefault = false;
    QList<SandboxMovement> movements; // newest first
    QList<SandboxStatement> statements;
    bool visible = true;                             // an account the customer hid is listed only on request
    QString typeKey = QStringLiteral("accountType"); // how the account list spells the type's key ("type" too)
    QJsonObject listing; // the product fields of the account list (product, branch, creation date, ...)

    // The account record of replies, amounts as text.
    QJsonObject toJson() const;
    // The record of the movement at index (newest first), every field a movement row reads.
    QJsonObject movementJson(qsizetype index) const;
    // The movement's "orderNumberPosition": its position counted from the oldest, which stays when new ones arrive.
    QString orderNumber(qsizetype index) const;
    bool operator==(const SandboxAccount &) const = default;
};

struct SandboxAccessGroup
{
    QString id;
    QString owner; // the customer's user name
    QString name;
    QString type; // "PARTICULAR" for a private customer's accounts, "EMPRESA" for a company's
    bool isDefault = false;
    QList<SandboxAccount> accounts;
    QList<SandboxOperation> operations; // executed, newest first
    QList<SandboxOperation> pendingOperations;
    QList<SandboxPayment> payments;

    // A company's money-moving calls wait for signatures instead of running.
    bool isCompany() const { return type != u"PARTICULAR"; }
    // The group as a login lists it: "id", "name", "type", "default".
    QJsonObject toJson() const;
    bool operator==(const SandboxAccessGroup &) const = default;
};

// The ways money moves. Each takes money from accounts of some types and brings it, in the source's currency, to
// an end of some kinds (SandboxLedger::refusal).
enum class SandboxMove {
    Transfer,             // to an account of the bank, or out to another bank
    Payment,              // out to a payee
    CardTopUp,            // onto a prepaid card
    DepositOpening,       // into the term deposit it opens
    DepositReinforcement, // into a term deposit
    DepositMobilisation,  // out of a term deposit
};

// Where a move brings the money: an account of the bank (its type, "DO" current, "DP" term deposit, "CRR"
// credit), a card (its type, "PREPAID", "DEBIT", "CREDIT"), or out of the bank (no kind: another bank, a payee).
// Its currency is the account's, the card's or the payee's; empty for an account of another bank, whose currency
// this bank does not know.
struct SandboxMoveEnd
{
    enum class Holder {
        Outside,
        Account,
        Card,
    };
    Holder holder = Holder::Outside;
    QString kind;
    QString currency;

    bool operator==(const SandboxMoveEnd &) const = default;
};

struct SandboxCard;

class SandboxLedger
{
public:
    // Why the move may not take money from the source to the destination, in the customer's words; empty when it
    // may. Money keeps its currency: no move converts it.
    static QString refusal(SandboxMove move, const SandboxAccount &source, const SandboxMoveEnd &destination);
    // Money out of the account and into it (amount above zero): its balances fall or rise and a movement of the
    // type heads its list.
    void debit(SandboxAccount &account, const Decimal &amount, const QString &description, const QString &typeCode,
               const QDateTime &date);
    void credit(SandboxAccount &account, const Decimal &amount, const QString &description, const QString &typeCode,
                const QDateTime &date);
    // Money onto a prepaid card, in the operation's currency: its balance rises and the top-up heads its
    // movements.
    static void credit(SandboxCard &card, const SandboxOperation &operation);

    // Amounts in replies: text with two decimals ("125430.50"), as JSON numbers would lose the digits.
    static QString amountText(const Decimal &amount);
    // The service date format: "2024-05-09T10:12:00.000Z".
    static QString dateText(const QDateTime &date);

    QList<SandboxAccessGroup> &groups() { return m_groups; }
    // The customer's groups, in the order of the demo data.
    QList<SandboxAccessGroup *> groupsOf(const QString &username);
    // Null for an unknown group or another customer's: the same answer for both.
    SandboxAccessGroup *group(const QString &username, const QString &groupId);
    // The account within the group; null for an unknown one or one of another group.
    static SandboxAccount *account(SandboxAccessGroup &group, const QString &accountId);
    // The customer's account in any of their groups; null for an unknown one or another customer's.
    SandboxAccount *account(const QString &username, const QString &accountId);

    // Any account of the bank, of any customer, by its number or by its NIB; null for none.
    SandboxAccount *accountByNumber(const QString &accountNumber);
    SandboxAccount *accountByNib(const QString &nib);

    // A new identifier: the prefix and a number that no other record of this ledger has.
    QString newId(const QString &prefix);

    bool operator==(const SandboxLedger &) const = default;

private:
    // The first account of the bank that matches; null for none.
    SandboxAccount *accountWhere(const std::function<bool(const SandboxAccount &)> &matches);
    // The change (negative for a debit) on the account's balances, and its movement at the head of its list.
    void post(SandboxAccount &account, const Decimal &change, const QString &description, const QString &typeCode,
              const QDateTime &date);

    QList<SandboxAccessGroup> m_groups;
    int m_sequence = 0;
};
