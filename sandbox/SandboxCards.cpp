/*
 * Loads each group's cards from the demo files, fills out their movement lists with generated
 * entries, and answers lookups over cards, reasons, files and requests. Cards are looked up within
 * a group, files and requests by the user name that owns them, so an identifier belonging to
 * someone else gives the same null as an unknown one. The pointers handed out lead into the lists
 * held here, so a change made through one changes the stored entry.
 */
#include "sandbox/SandboxCards.h"

#include "sandbox/SandboxDemoData.h"

#include <algorithm>

namespace {

// The card's movements as written out, then `generated` older ones, one a day before the last; each with the
// fields every movement carries.
QJsonArray movementsOf(const QJsonObject &card)
{
    QJsonArray written = card.value(QStringLiteral("movements")).toArray();
    const int generated = card.value(QStringLiteral("generatedMovements")).toInt();
    // Generated movements continue back from the last written one, which is therefore expected to
    // be the oldest. With none written, the first generated one falls on 2024-04-30 at 12:00.
    QDateTime date =
        QDateTime::fromString(written.isEmpty() ? QStringLiteral("2024-05-01T12:00:00.000Z")
                                                : written.last()[QStringLiteral("requestDateTime")].toString(),
                              Qt::ISODateWithMs);
    // Counts down so that order numbers fall as the dates go back: the newest generated movement
    // has the highest number.
    for (int n = generated; n >= 1; --n) {
        date = date.addDays(-1);
        // The Z is literal text, not a conversion: it is right because the date was parsed from a
        // text ending in Z and so is in UTC.
        const QString when = date.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
        // The amount depends on n alone, so every start gives the same data: n = 3 gives order
        // number 000003 and -421.10, from 10 + 411 % 900 and 21 % 10 * 10.
        written.append(QJsonObject{
            {QStringLiteral("orderNumber"), QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'))},
            {QStringLiteral("description"), QStringLiteral("Compra %1").arg(n)},
            {QStringLiteral("amount"),
             QStringLiteral("-%1.%2").arg(10 + (n * 137) % 900).arg((n * 7) % 10 * 10, 2, 10, QLatin1Char('0'))},
            {QStringLiteral("transactionDate"), when},
            {QStringLiteral("requestDateTime"), when},
            {QStringLiteral("terminalType"), QStringLiteral("POS")},
            {QStringLiteral("terminalLocation"), QStringLiteral("Loja %1, Maputo").arg(n)},
            {QStringLiteral("transactionCode"), QStringLiteral("05")}});
    }
    QJsonArray movements;
    for (const QJsonValue &value : std::as_const(written)) {
        QJsonObject movement = value.toObject();
        const QString orderNumber = movement.value(QStringLiteral("orderNumber")).toString();
        movement.insert(QStringLiteral("currency"), card.value(QStringLiteral("currency")));
        movement.insert(QStringLiteral("emitter"), QStringLiteral("VISA"));
        movement.insert(QStringLiteral("logCentralId"), QStringLiteral("LC") + orderNumber);
        movement.insert(QStringLiteral("logCentralNumber"), QStringLiteral("9") + orderNumber);
        movement.insert(QStringLiteral("ppdaplication"), QStringLiteral("A0000000031010"));
        // A written movement may lack a transaction date; its request date then takes that place.
        movement.insert(QStringLiteral("datePosition"),
                        movement.contains(QStringLiteral("transactionDate"))
                            ? movement.value(QStringLiteral("transactionDate"))
                            : movement.value(QStringLiteral("requestDateTime")));
        movement.insert(QStringLiteral("orderNumberPosition"), orderNumber);
        movements.append(movement);
    }
    return movements;
}

} // namespace

SandboxCards::SandboxCards(const QString &dataDirectory)
{
    // Without a directory there is nothing to read, and the lists of cards and reasons stay empty.
    if (dataDirectory.isEmpty())
        return;
    const QJsonObject cards = SandboxDemoData::readObject(dataDirectory, QStringLiteral("cards/cards.json"));
    for (auto it = cards.constBegin(); it != cards.constEnd(); ++it) {
        for (const QJsonValue &value : it.value().toArray()) {
            QJsonObject record = value.toObject();
            // Must come before the two removals below, since it reads both keys; they are then
            // dropped so that the record holds the card's own fields only.
            const QJsonArray movements = movementsOf(record);
            record.remove(QStringLiteral("movements"));
            record.remove(QStringLiteral("generatedMovements"));
            m_cards.append({it.key(), record, movements});
        }
    }
    m_reasons = SandboxDemoData::readObject(dataDirectory, QStringLiteral("cards/lirra-reasons.json"))
                    .value(QStringLiteral("*"))
                    .toObject()
                    .value(QStringLiteral("lirraRequestReasonViews"))
                    .toArray();
}

// The pointers are valid only until m_cards is resized or replaced, so they are for use at once,
// not for keeping.
QList<SandboxCard *> SandboxCards::cardsOf(const QString &groupId)
{
    QList<SandboxCard *> found;
    for (SandboxCard &card : m_cards) {
        if (card.group == groupId)
            found.append(&card);
    }
    return found;
}

SandboxCard *SandboxCards::card(const QString &groupId, const QString &idOrNumber)
{
    for (SandboxCard *card : cardsOf(groupId)) {
        if (card->id() == idOrNumber || card->number() == idOrNumber)
            return card;
    }
    return nullptr;
}

std::optional<QJsonObject> SandboxCards::reason(const QString &name) const
{
    for (const QJsonValue &value : m_reasons) {
        if (value[QStringLiteral("name")].toString() == name)
            return value.toObject();
    }
    return std::nullopt;
}

SandboxLirraFile *SandboxCards::file(const QString &username, const QString &fileId)
{
    for (SandboxLirraFile &file : m_files) {
        if (file.id == fileId && file.owner == username)
            return &file;
    }
    return nullptr;
}

qsizetype SandboxCards::filesOf(const QString &username) const
{
    return std::count_if(m_files.cbegin(), m_files.cend(),
                         [&](const SandboxLirraFile &file) { return file.owner == username; });
}

qsizetype SandboxCards::requestsOf(const QString &username) const
{
    return std::count_if(m_requests.cbegin(), m_requests.cend(),
                         [&](const SandboxLirraRequest &request) { return request.owner == username; });
}

SandboxLirraRequest *SandboxCards::request(const QString &username, const QString &requestId)
{
    for (SandboxLirraRequest &request : m_requests) {
        if (request.id == requestId && request.owner == username)
            return &request;
    }
    return nullptr;
}

// One counter serves all prefixes, so a number is not repeated between them: after 4, a call with
// "A" gives "A5" and the next with "B" gives "B6".
QString SandboxCards::newId(const QString &prefix)
{
    return prefix + QString::number(++m_sequence);
}
