/*
 * Turns the JSON files of a data folder into the bank's starting state: ledger() builds the access
 * groups with their accounts, operations and payments, and customers() builds the login records.
 * Both read through readObject(), so an unreadable file leaves an empty result and a warning
 * rather than an error to handle. Listed rows are loaded first and generated ones are appended
 * behind them, continuing back in time from the last listed date. The generators here are seeded
 * from the file and never look at the clock. The cache of password secrets is the one state kept
 * between calls.
 */
#include "sandbox/SandboxDemoData.h"

#include "sandbox/SandboxAmounts.h"
#include "sandbox/SandboxPaymentHistory.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QRandomGenerator>

#include <iterator>
#include <mutex>

Q_DECLARE_LOGGING_CATEGORY(lcSandbox)

QJsonObject SandboxDemoData::readObject(const QString &dataDirectory, const QString &name)
{
    QFile file(QDir(dataDirectory).filePath(name));
    // A failed open, malformed JSON and a top-level array all end alike: isObject() is false, the
    // warning names the file and object() returns an empty object. Callers then find no keys in it
    // and loop over empty arrays.
    const QJsonDocument document = QJsonDocument::fromJson(file.open(QIODevice::ReadOnly) ? file.readAll() : "");
    if (!document.isObject())
        qCWarning(lcSandbox) << "cannot read a JSON object from" << file.fileName();
    return document.object();
}

namespace {

// Amounts have to be JSON strings, which keeps binary floating point away from them. A JSON number
// is not converted: toString() gives an empty string for it.
Decimal amount(const QJsonObject &object, QStringView key)
{
    return Decimal::fromString(object.value(key).toString());
}

// Text with an offset is converted to UTC, and text without one is taken as local time first. A
// missing or malformed date gives an invalid QDateTime.
QDateTime date(const QJsonObject &object)
{
    return QDateTime::fromString(object.value(u"date").toString(), Qt::ISODateWithMs).toUTC();
}

// What generated movements look like: a description, a typology, whether money comes in, and a range in
// whole units.
struct MovementKind
{
    const char16_t *description;
    const char16_t *typeCode;
    bool credit;
    // Both bounds are positive, as the sign comes from credit. The minimum can be drawn and the
    // maximum cannot: 150 and 4000 give 150.00 to 3999.99.
    int minimum;
    int maximum;
};

// Rows are drawn by index with equal chance, so adding, removing or reordering them changes what
// an existing seed generates.
constexpr MovementKind movementKinds[] = {
    {u"Compra POS Shoprite", u"DIVERS", false, 150, 4000},
    {u"Levantamento ATM", u"DIVERS", false, 500, 5000},
    {u"Pagamento EDM Credelec", u"PAYMENTS", false, 300, 2500},
    {u"Pagamento Vodacom", u"PAYMENTS", false, 100, 1500},
    {u"Transferência enviada", u"TRANSFERS", false, 1000, 20000},
    {u"Transferência recebida", u"TRANSFERS", true, 1000, 30000},
    {u"Depósito em numerário", u"DIVERS", true, 2000, 15000},
};
// Refers to the fifth row by position and must follow it if the table changes. It has to stay a
// debit, or generateMovements() could again produce a negative balance.
constexpr const MovementKind &sentTransfer = movementKinds[4];

// count movements older than those already in the list, each one to three days before the one after it, each with
// its balance (the one after it). balance is the account's balance before the oldest listed one; a credit that would
// have left it negative is drawn as a debit instead, so every balance along the rows stays one the account could
// have held.
void generateMovements(const QString &accountId, int count, quint32 seed, Decimal balance,
                       QList<SandboxMovement> &movements)
{
    // The draws come in a fixed order: kind, time step, value. One more draw, or another order,
    // changes the later rows of every seed.
    QRandomGenerator random(seed);
    // The last listed movement is the starting point, so the list must run newest first. An
    // account without movements starts from a fixed day instead of today, which keeps its rows the
    // same whenever they are generated.
    QDateTime date =
        movements.isEmpty() ? QDateTime(QDate(2024, 5, 10), QTime(12, 0), Qt::UTC) : movements.constLast().date;
    for (int i = 1; i <= count; ++i) {
        const MovementKind *kind = &movementKinds[random.bounded(int(std::size(movementKinds)))];
        date = date.addSecs(-qint64(random.bounded(86400, 3 * 86400)));
        const Decimal value = SandboxAmounts::fromCents(random.bounded(kind->minimum * 100, kind->maximum * 100));
        // With 500 left after the movement, a credit of 2000 would mean -1500 before it. The row
        // becomes a sent transfer of the same 2000 instead, and the older balance is 2500. A
        // credit equal to the balance is kept, as it leaves exactly zero.
        if (kind->credit && balance < value)
            kind = &sentTransfer;
        const Decimal amount = kind->credit ? value : -value;
        // Numbering starts at 1 in each account and is padded to four digits, as in "A1-G0001" for
        // an account "A1".
        movements.append({QStringLiteral("%1-G%2").arg(accountId).arg(i, 4, 10, QLatin1Char('0')), date,
                          QString::fromUtf16(kind->description), QString::fromUtf16(kind->typeCode), amount, balance});
        // Steps back to before this movement, which is the balance after the next older one.
        // Undoing a debit of -200 from 1000 gives 1200.
        balance = balance - amount;
    }
}

SandboxAccount account(const QJsonObject &object)
{
    // The values fill the members by position, and two neighbouring strings would still compile if
    // swapped, so the order must follow the declaration. An account is visible unless the file
    // says otherwise.
    SandboxAccount account{object.value(u"id").toString(),
                           object.value(u"accountNumber").toString(),
                           object.value(u"accountType").toString(),
                           object.value(u"currency").toString(),
                           object.value(u"description").toString(),
                           object.value(u"name").toString(),
                           object.value(u"nib").toString(),
                           object.value(u"iban").toString(),
                           amount(object, u"balance"),
                           amount(object, u"availableBalance"),
                           amount(object, u"authorizedBalance"),
                           object.value(u"default").toBool(),
                           {},
                           {},
                           object.value(u"visible").toBool(true),
                           object.value(u"typeKey").toString(QStringLiteral("accountType")),
                           object.value(u"listing").toObject()};
    const QJsonArray movements = object.value(u"movements").toArray();
    const QJsonObject generated = object.value(u"generatedMovements").toObject();
    // Thousands of rows in all: grown once, not copied at every doubling.
    account.movements.reserve(movements.size() + generated.value(u"count").toInt());
    // The file gives no balance per movement. Decimal() only holds its place until the next loop,
    // which works back from the account's current balance.
    for (const QJsonValue &value : movements) {
        const QJsonObject movement = value.toObject();
        account.movements.append({movement.value(u"id").toString(), date(movement),
                                  movement.value(u"description").toString(), movement.value(u"type").toString(),
                                  amount(movement, u"amount"), Decimal()});
    }
    // Newest first: each balance is the one after it, the next older one's that less its amount.
    Decimal balance = account.balance;
    // For a balance of 1000 and movements of -200 and then +500, the first row gets 1000 and the
    // second 1200, and balance ends at 700.
    for (SandboxMovement &movement : account.movements) {
        movement.balance = balance;
        balance = balance - movement.amount;
    }
    // Has to follow the loop above, since balance is now what the account held before its oldest
    // listed movement. An absent count reads as 0 and adds nothing.
    generateMovements(account.id, generated.value(u"count").toInt(), quint32(generated.value(u"seed").toInt()), balance,
                      account.movements);
    for (const QJsonValue &value : object.value(u"statements").toArray()) {
        const QJsonObject statement = value.toObject();
        const QDate from = QDate::fromString(statement.value(u"from").toString(), Qt::ISODate);
        // The file name is made from the account's description and the month the statement starts
        // in: "Conta" and 2024-04-01 give "Extracto Conta 04/2024.pdf".
        account.statements.append(
            {statement.value(u"id").toString(), from, QDate::fromString(statement.value(u"to").toString(), Qt::ISODate),
             QStringLiteral("Extracto %1 %2.pdf").arg(account.description, from.toString(u"MM/yyyy"))});
    }
    return account;
}

// Takes the value itself, unlike date(), so that it serves keys of other names. A null or absent
// value gives a null QDateTime.
QDateTime dateOf(const QJsonValue &value)
{
    return value.isString() ? QDateTime::fromString(value.toString(), Qt::ISODateWithMs).toUTC() : QDateTime();
}

// Reads a group's operations and its pending ones alike, keeping the order of the array.
// generateOperations() counts back from the last entry, so the history must be listed newest
// first.
QList<SandboxOperation> operations(const QJsonArray &array)
{
    QList<SandboxOperation> result;
    for (const QJsonValue &value : array) {
        const QJsonObject object = value.toObject();
        SandboxOperation operation{object.value(u"id").toString(),
                                   object.value(u"accountId").toString(),
                                   object.value(u"typeId").toString(),
                                   object.value(u"description").toString(),
                                   object.value(u"beneficiaryName").toString(),
                                   amount(object, u"amount"),
                                   object.value(u"currency").toString(),
                                   date(object)};
        operation.movementType = object.value(u"movementType").toString();
        // The member's own initial value is passed as the default, so an absent state or channel
        // leaves what the struct sets.
        operation.state = object.value(u"state").toInt(operation.state);
        operation.channel = object.value(u"channel").toString(operation.channel);
        for (const QJsonValue &entry : object.value(u"signatures").toArray()) {
            const QJsonObject signature = entry.toObject();
            operation.signatures.append({signature.value(u"username").toString(), signature.value(u"name").toString(),
                                         signature.value(u"weight").toInt(), dateOf(signature.value(u"signDate"))});
        }
        // Without a batch file this is an empty object, which leaves an empty file name and a
        // count of 0.
        const QJsonObject batch = object.value(u"batchFile").toObject();
        operation.batchFileName = batch.value(u"fileName").toString();
        operation.batchEntryCount = batch.value(u"entryCount").toInt();
        result.append(operation);
    }
    return result;
}

// What generated history operations look like: a description, a type, the movement typology, a beneficiary
// and a range in whole units.
struct OperationKind
{
    const char16_t *description;
    const char16_t *typeId;
    const char16_t *movementType;
    const char16_t *beneficiaryName;
    // Unlike a movement's, an operation's amount gets no sign for money going out: the drawn value
    // is used as it is.
    int minimum;
    int maximum;
};

constexpr OperationKind operationKinds[] = {
    {u"Transferência para fornecedor", u"TRANSFER", u"TRANSFERS", u"Cimentos de Moçambique SA", 1000, 40000},
    {u"Transferência para Ana Cossa", u"TRANSFER", u"TRANSFERS", u"Ana Cossa", 500, 10000},
    {u"Pagamento EDM Credelec", u"PAYMENT", u"PAYMENTS", u"EDM", 300, 2500},
    {u"Pagamento Vodacom", u"PAYMENT", u"PAYMENTS", u"Vodacom", 100, 1500},
    {u"Carregamento de telemóvel", u"TOP_UP", u"PAYMENTS", u"mCel", 50, 500},
};

// count operations older than those already in the group's history, each one to three days before the one
// after it; most executed, some in progress or rejected, from either channel.
void generateOperations(SandboxAccessGroup &group, int count, quint32 seed)
{
    QRandomGenerator random(seed);
    // Called after the listed operations are in the group, so that the generated ones continue
    // behind them; a group without any starts from the same fixed day as the movements.
    QDateTime date = group.operations.isEmpty() ? QDateTime(QDate(2024, 5, 10), QTime(12, 0), Qt::UTC)
                                                : group.operations.constLast().date;
    for (int i = 1; i <= count; ++i) {
        const OperationKind &kind = operationKinds[random.bounded(int(std::size(operationKinds)))];
        // The group needs at least one account, as there is no valid index into an empty list;
        // ledger() checks that before calling. The account also decides the operation's currency.
        const SandboxAccount &account = group.accounts.at(random.bounded(int(group.accounts.size())));
        date = date.addSecs(-qint64(random.bounded(86400, 3 * 86400)));
        const qint64 cents = random.bounded(kind.minimum * 100, kind.maximum * 100);
        SandboxOperation operation{QStringLiteral("O%1-%2").arg(group.id).arg(i, 4, 10, QLatin1Char('0')),
                                   account.id,
                                   QString::fromUtf16(kind.typeId),
                                   QString::fromUtf16(kind.description),
                                   QString::fromUtf16(kind.beneficiaryName),
                                   SandboxAmounts::fromCents(cents),
                                   account.currency,
                                   date,
                                   QString::fromUtf16(kind.movementType)};
        // Of ten equally likely draws, 0 to 6 give state 1, 7 and 8 give state 2, and 9 gives
        // state 3.
        const int draw = random.bounded(10);
        operation.state = draw < 7 ? 1 : draw < 9 ? 2 : 3;
        operation.channel = random.bounded(2) ? QStringLiteral("MOBILE") : QStringLiteral("INTERNET");
        group.operations.append(operation);
    }
}

QList<SandboxPayment> payments(const QJsonArray &array)
{
    QList<SandboxPayment> result;
    for (const QJsonValue &value : array) {
        const QJsonObject object = value.toObject();
        result.append({object.value(u"id").toString(), object.value(u"operationId").toString(),
                       object.value(u"accountId").toString(), object.value(u"entity").toString(),
                       object.value(u"reference").toString(), object.value(u"description").toString(),
                       amount(object, u"amount"), object.value(u"currency").toString(), date(object),
                       object.value(u"operatorId").toString(), object.value(u"status").toString(),
                       object.value(u"channelId").toString()});
    }
    return result;
}

} // namespace

SandboxLedger SandboxDemoData::ledger(const QString &dataDirectory)
{
    SandboxLedger ledger;
    for (const QJsonValue &value :
         readObject(dataDirectory, QStringLiteral("ledger.json")).value(u"groups").toArray()) {
        const QJsonObject object = value.toObject();
        // The listed operations and payments are read here, before either generator is given the
        // group.
        SandboxAccessGroup group{object.value(u"id").toString(),
                                 object.value(u"owner").toString(),
                                 object.value(u"name").toString(),
                                 object.value(u"type").toString(),
                                 object.value(u"default").toBool(),
                                 {},
                                 operations(object.value(u"operations").toArray()),
                                 operations(object.value(u"pendingOperations").toArray()),
                                 payments(object.value(u"payments").toArray())};
        // Accounts must be in the group before generateOperations() runs, as it picks one of them
        // for each operation.
        for (const QJsonValue &entry : object.value(u"accounts").toArray())
            group.accounts.append(account(entry.toObject()));
        // Payments and operations have a seed each, so changing the number of generated payments
        // does not shift the random draws of the operations.
        const QJsonObject generatedPayments = object.value(u"generatedPayments").toObject();
        SandboxPaymentHistory::generate(group, generatedPayments.value(u"count").toInt(),
                                        quint32(generatedPayments.value(u"seed").toInt()));
        const QJsonObject generated = object.value(u"generatedOperations").toObject();
        if (!group.accounts.isEmpty())
            generateOperations(group, generated.value(u"count").toInt(), quint32(generated.value(u"seed").toInt()));
        ledger.groups().append(group);
    }
    return ledger;
}

int SandboxCustomer::status() const
{
    // A record without a customer object or a status gives 0.
    return record.value(u"customer").toObject().value(u"status").toInt();
}

bool SandboxCustomer::hasPhone() const
{
    // Indexing an absent customer gives an undefined value, whose string is empty, so that case
    // needs no check. A number made of spaces counts as no phone.
    return !record.value(u"customer")[u"msisdn"].toString().trimmed().isEmpty();
}

void SandboxCustomer::setStatus(int status)
{
    // value() returns a copy, so the changed customer has to be inserted back into the record or
    // the new status would be lost. The customer's other fields are kept.
    QJsonObject customer = record.value(u"customer").toObject();
    customer.insert(QStringLiteral("status"), status);
    record.insert(QStringLiteral("customer"), customer);
}

namespace {

// The demo password's secret, its digest worked out once a process: every reset of the bank reads the customers
// again, and a digest takes tens of milliseconds by design.
SandboxSecret demoPasswordSecret(const QString &password, int rounds)
{
    static std::mutex mutex;
    static QHash<std::pair<QString, int>, SandboxSecret> secrets;
    // Held while the digest is computed, so that two threads asking for the same password do not
    // both pay for it; the second finds the entry. The secret is returned by value, so no
    // reference into the hash outlives the lock.
    const std::lock_guard lock(mutex);
    // The rounds belong to the key, as the same password digested with another number of rounds is
    // another secret.
    const std::pair key(password, rounds);
    const auto found = secrets.constFind(key);
    return found != secrets.cend() ? *found : *secrets.insert(key, SandboxSecret(password, rounds));
}

} // namespace

QList<SandboxCustomer> SandboxDemoData::customers(const QString &dataDirectory, int secretRounds)
{
    QList<SandboxCustomer> result;
    const QJsonArray entries =
        readObject(dataDirectory, QStringLiteral("customers.json")).value(u"customers").toArray();
    for (const QJsonValue &entry : entries) {
        const QJsonObject object = entry.toObject();
        SandboxCustomer customer;
        customer.username = object.value(u"username").toString();
        // Customers with the same password share one computation, and so do later reads of the
        // file.
        customer.password = demoPasswordSecret(object.value(u"password").toString(), secretRounds);
        customer.pin = object.value(u"pin").toString();
        customer.smsCode = object.value(u"smsCode").toString();
        customer.authKey = object.value(u"authKey").toString();
        for (const QJsonValue &row : object.value(u"matrixCard").toArray())
            customer.matrixCard.append(row.toString());
        const QJsonObject challenge = object.value(u"loginChallenge").toObject();
        // A challenge that is present but not enabled is ignored along with its typeId, leaving
        // the type at 0.
        if (challenge.value(u"enabled").toBool())
            customer.loginChallengeType = challenge.value(u"typeId").toInt();
        customer.record = object.value(u"record").toObject();
        result.append(customer);
    }
    return result;
}
