/*
 * Keeps a list of sent changes in m_changes and mirrors it, scope by scope, as a JSON array in the
 * secure store. Methods that work on a whole scope call load() first, which reads the store once
 * per scope and drops expired records; save() rewrites the scope's whole array after a change.
 * Identical changes are matched by scope and digest, and identifiers only grow, so a larger one
 * means a later record. Pointers into the list hold only until the list next changes.
 */
#include "client/session/OpenChanges.h"

#include "client/core/RestService.h"
#include "client/session/RecordedChanges.h"
#include "client/session/SecureStore.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject fieldsLessThose(QVariantMap fields, const QStringList &left)
{
    for (const QString &field : left)
        fields.remove(field);
    return QJsonObject::fromVariantMap(fields);
}

// QJsonObject keeps its keys sorted, so the same fields give the same text, and so the same
// digest, whatever order they were inserted in.
QByteArray digestOfChange(const QJsonObject &change)
{
    return QCryptographicHash::hash(QJsonDocument(change).toJson(QJsonDocument::Compact), QCryptographicHash::Sha256)
        .toHex();
}

// The digest of a change of a declared identity, from the identity's key.
QByteArray digestOfIdentity(const RestService &request, const QString &key)
{
    return digestOfChange({{QStringLiteral("method"), request.serviceRequestType()},
                           {QStringLiteral("change"), request.changeTextKey("Open")},
                           {QStringLiteral("identity"), key}});
}

} // namespace

bool OpenChanges::isRecorded(const RestService &request)
{
    return request.unsafeToRepeat() && !request.repeatUnasked();
}

QByteArray OpenChanges::digestOf(const RestService &request)
{
    const ChangeIdentity &identity = request.identity();
    // A declared identity is the whole of what the check compares: the path's identifiers are not the change's.
    if (!identity.isEmpty())
        return digestOfIdentity(request, QString::fromUtf8(identity.key()));
    // The token is taken out of the query, so two sends that differ only there share a digest; the
    // body counts in full.
    return digestOfChange(
        {{QStringLiteral("method"), request.serviceRequestType()},
         {QStringLiteral("path"), request.serviceName()},
         {QStringLiteral("query"), fieldsLessThose(request.queryParameters(), {QStringLiteral("token")})},
         {QStringLiteral("body"), QJsonObject::fromVariantMap(request.bodyParameters())}});
}

void OpenChanges::startWith(SecureStore *store)
{
    // Forgetting the loaded scopes makes each one read again from the new store. m_lastId is not
    // reset, so an identifier handed out earlier cannot match a new record.
    m_changes.clear();
    m_loaded.clear();
    m_store = store;
}

quint64 OpenChanges::open(const QString &scope, const std::shared_ptr<RestService> &request,
                          const OutcomeResolution::Sending &sent)
{
    // Loading first gives the stored records smaller identifiers than this one, which keeps the
    // order of sending.
    load(scope);
    m_changes.append(
        {.id = ++m_lastId, .scope = scope, .digest = digestOf(*request), .sent = sent, .request = request});
    save(scope);
    return m_lastId;
}

quint64 OpenChanges::keepForAnswer(const QString &scope, const std::shared_ptr<RestService> &request,
                                   const OutcomeResolution::Sending &sent)
{
    load(scope);
    // No save follows, as save() leaves out records that do not guard, and identical() passes over
    // them too.
    m_changes.append({.id = ++m_lastId, .scope = scope, .sent = sent, .request = request, .guards = false});
    return m_lastId;
}

void OpenChanges::answered(quint64 id, bool made, bool heard)
{
    const Change *answered = change(id);
    if (!answered)
        return;
    // An unheard answer stays in the list as Done or NotDone, where sending() reads its state, so
    // the counting below is skipped for it.
    if (!heard && answered->request && answered->request->resolution()) {
        const OutcomeResolution::Answer answer = made ? OutcomeResolution::Done : OutcomeResolution::NotDone;
        return learned(id, answer, answered->request->resolution()->textKey(answer), false);
    }
    // This record is about to go, and sending() will no longer see it, so its outcome moves to the
    // earlier ones. If 3 and 5 are identical and 5 was made, laterMade of 3 goes from 0 to 1
    // before 5 is erased.
    for (Change &earlier : m_changes) {
        if (made && earlier.id < id && earlier.scope == answered->scope && earlier.digest == answered->digest)
            ++earlier.laterMade;
    }
    close(id);
}

void OpenChanges::close(quint64 id)
{
    const auto found = std::find_if(m_changes.begin(), m_changes.end(), [id](const Change &c) { return c.id == id; });
    if (found == m_changes.end())
        return;
    // Copied out because erasing invalidates the iterator, and save() still needs the scope.
    const QString scope = found->scope;
    m_changes.erase(found);
    save(scope);
}

void OpenChanges::setState(quint64 id, State state)
{
    Change *change = find(id);
    if (!change)
        return;
    change->state = state;
    // A lost answer is told as it comes: from then on the change has a day.
    if (state == Unanswered && !change->answeredAt.isValid())
        change->answeredAt = QDateTime::currentDateTimeUtc();
    save(change->scope);
}

void OpenChanges::learned(quint64 id, OutcomeResolution::Answer answer, const QString &textKey, bool told)
{
    // Once the customer knows it was not made, there is nothing left to guard or tell. Untold, it
    // stays in memory for claim() or takeUntold(), though save() does not store it.
    if (answer == OutcomeResolution::NotDone && told)
        return close(id);
    Change *change = find(id);
    if (!change)
        return;
    switch (answer) {
    case OutcomeResolution::Done:
        change->state = Done;
        break;
    case OutcomeResolution::NotDone:
        change->state = NotDone;
        break;
    case OutcomeResolution::Unconfirmed:
        change->state = Unconfirmed;
        break;
    default:
        change->state = CannotTell;
        break;
    }
    // Each answer starts the day again, unlike setState(), which sets the time only when none is
    // there.
    change->answeredAt = QDateTime::currentDateTimeUtc();
    change->untold = told ? std::nullopt : std::optional(answer);
    change->untoldKey = told ? QString() : textKey;
    // Kept even when told. It is also the key that reaches the store: load() fills untoldKey from
    // it.
    change->answerKey = textKey;
    save(change->scope);
}

// An identifier no longer recorded gives true; a record still here with no untold answer gives
// false. Saving after the take keeps a restart from telling the same answer again.
bool OpenChanges::claim(quint64 id)
{
    Change *change = find(id);
    if (!change)
        return true;
    if (!change->untold)
        return false;
    if (change->state == NotDone)
        close(id);
    else {
        change->untold.reset();
        save(change->scope);
    }
    return true;
}

namespace {

// The change of the identifier in the list, as const as the list; null when none is.
template <class Changes>
auto findOpenChange(Changes &changes, quint64 id) -> decltype(&*changes.begin())
{
    const auto found = std::find_if(changes.begin(), changes.end(), [id](const auto &c) { return c.id == id; });
    return found == changes.end() ? nullptr : &*found;
}

} // namespace

const OpenChanges::Change *OpenChanges::change(quint64 id) const
{
    return findOpenChange(m_changes, id);
}

// Adds two sources: laterMade holds later sends that were made and have left the list, and the
// loop counts those still in it. With laterMade at 1 and one later Done record the result is 2; a
// later one still Sent or Unconfirmed sets laterUnknown instead, and a NotDone one changes
// nothing.
OutcomeResolution::Sending OpenChanges::sending(const Change &change) const
{
    OutcomeResolution::Sending sending = change.sent;
    sending.laterMade = change.laterMade;
    for (const Change &later : m_changes) {
        if (later.id <= change.id || later.scope != change.scope || later.digest != change.digest)
            continue;
        if (later.state == Done)
            ++sending.laterMade;
        else if (later.state != NotDone)
            sending.laterUnknown = true;
    }
    return sending;
}

OpenChanges::Change *OpenChanges::find(quint64 id)
{
    return findOpenChange(m_changes, id);
}

// Records are appended in the order of their identifiers, so the last match is the newest, but a
// Done one ends the search at once. Null means that nothing identical is open. The pointer must be
// used before the list changes.
const OpenChanges::Change *OpenChanges::identical(const QString &scope, const RestService &request)
{
    load(scope);
    const QByteArray digest = digestOf(request);
    const Change *newest = nullptr;
    for (const Change &change : m_changes) {
        if (change.scope != scope || change.digest != digest || change.state == NotDone || !change.guards)
            continue;
        if (change.state == Done)
            return &change;
        newest = &change;
    }
    return newest;
}

QList<quint64> OpenChanges::toCheck(const QString &scope)
{
    load(scope);
    QList<quint64> ids;
    for (const Change &change : m_changes) {
        // A send still on its way is never judged: its reply, or its timeout, settles it.
        const bool lost = change.state == Unanswered || change.state == Checking || change.state == Unconfirmed;
        // Without its request, or a resolution on it, there is no check to run, so such a record
        // is left out.
        if (change.scope == scope && lost && change.request && change.request->resolution())
            ids.append(change.id);
    }
    return ids;
}

QList<OpenChanges::Change> OpenChanges::takeUntold(const QString &scope)
{
    load(scope);
    QList<Change> untold;
    for (Change &change : m_changes) {
        if (change.scope == scope && change.untold && change.request) {
            // The copy is taken before the reset, so the caller still finds the answer in it.
            untold.append(change);
            change.untold.reset();
        }
    }
    if (untold.isEmpty())
        return untold;
    // A change the bank never made leaves once that is told.
    m_changes.removeIf(
        [&scope](const Change &change) { return change.scope == scope && change.state == NotDone && !change.untold; });
    save(scope);
    return untold;
}

// Customer "a" with company "b" gives "a/b"; with no company it gives "a".
QString OpenChanges::scopeOf(const QString &customer, const QString &company)
{
    return company.isEmpty() ? customer : customer + u'/' + company;
}

QString OpenChanges::storeKey(const QString &scope)
{
    return QStringLiteral("openChanges.") + scope;
}

void OpenChanges::load(const QString &scope)
{
    // Expiry runs on every call and for all scopes, even those already loaded. A record with no
    // answeredAt, such as a send still on its way, does not expire here.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    m_changes.removeIf([&now](const Change &change) {
        return change.answeredAt.isValid() && change.answeredAt.addSecs(keptSeconds) < now;
    });
    if (m_loaded.contains(scope))
        return;
    m_loaded.append(scope);
    if (!m_store || scope.isEmpty() || !m_store->isAvailable())
        return;
    const std::optional<QString> stored = m_store->read(storeKey(scope));
    if (!stored)
        return;
    // Text that does not parse gives an empty array, so nothing is restored from it.
    const QJsonArray changes = QJsonDocument::fromJson(stored->toUtf8()).array();
    for (const QJsonValue &value : changes) {
        const QJsonObject kept = value.toObject();
        const QDateTime bankSentAt = QDateTime::fromString(kept.value(u"bankSentAt").toString(), Qt::ISODateWithMs);
        // Identifiers are not stored. New ones are given in the order of the array, which save()
        // writes in list order, so earlier and later keep their meaning after a restart.
        Change change{.id = ++m_lastId,
                      .scope = scope,
                      .digest = kept.value(u"digest").toString().toLatin1(),
                      .sent = {.at = QDateTime::fromString(kept.value(u"sentAt").toString(), Qt::ISODateWithMs),
                               .bankAt = bankSentAt.isValid() ? std::optional(bankSentAt) : std::nullopt},
                      .state = State(kept.value(u"state").toInt()),
                      .answeredAt = QDateTime::fromString(kept.value(u"answeredAt").toString(), Qt::ISODateWithMs),
                      .answerKey = kept.value(u"answerKey").toString(),
                      .laterMade = kept.value(u"laterMade").toInt()};
        // An answer learned and not yet told when the app stopped is told after the restart, and only then.
        if (const QJsonValue untold = kept.value(u"untold"); untold.isDouble()) {
            change.untold = OutcomeResolution::Answer(untold.toInt());
            change.untoldKey = change.answerKey;
        }
        // A change whose answer never came before the app stopped is as lost as one told so.
        if (change.state == Sent || change.state == Checking)
            change.state = Unanswered;
        const QString name = kept.value(u"change").toString();
        const QString identity = kept.value(u"identity").toString();
        // Kept before the identity's comparisons changed, its fields (as keyed then) are keyed again as compared
        // now: the guard then knows an identical change in today's forms.
        const std::shared_ptr<RestService> keyed = RecordedChanges::rebuild(name, identity, RecordedChanges::ToKey);
        // The digest is replaced only if it proves to be that of the stored identity text;
        // otherwise it stays as read, and the comparison below decides whether the request is
        // kept.
        if (keyed && digestOfIdentity(*keyed, identity) == change.digest)
            change.digest = digestOf(*keyed);
        change.request = RecordedChanges::rebuild(name, identity);
        // Made anew, it must be the change kept: else it is only its digest.
        if (change.request && digestOf(*change.request) != change.digest)
            change.request.reset();
        // A record saved before its answer has no such time, so the time of sending stands in and
        // the record can expire. Sent 25 hours ago, it is skipped below; sent 23 hours ago, it is
        // kept.
        if (!change.answeredAt.isValid())
            change.answeredAt = change.sent.at;
        // A record with no digest could not be matched, and one with no valid send time could not
        // be dated, so both are skipped.
        if (change.digest.isEmpty() || !change.sent.at.isValid() || change.answeredAt.addSecs(keptSeconds) < now)
            continue;
        m_changes.append(change);
    }
}

void OpenChanges::save(const QString &scope) const
{
    if (!m_store || scope.isEmpty() || !m_store->isAvailable())
        return;
    QJsonArray changes;
    for (const Change &change : m_changes) {
        // A change known not to be made needs no guard after a restart, so it is left out even
        // while its answer is untold.
        if (change.scope != scope || change.state == NotDone || !change.guards)
            continue;
        // What its check needs to run again after a restart: the fields of a declared identity.
        const bool declared = change.request && !change.request->identity().isEmpty();
        // The state and the untold answer are stored as plain numbers, so reordering either
        // enumeration would change the meaning of records already kept. The key names must match
        // those load() reads.
        changes.append(QJsonObject{
            {QStringLiteral("digest"), QString::fromLatin1(change.digest)},
            {QStringLiteral("sentAt"), change.sent.at.toUTC().toString(Qt::ISODateWithMs)},
            {QStringLiteral("bankSentAt"),
             change.sent.bankAt ? change.sent.bankAt->toUTC().toString(Qt::ISODateWithMs) : QString()},
            {QStringLiteral("state"), int(change.state)},
            {QStringLiteral("answeredAt"),
             change.answeredAt.isValid() ? change.answeredAt.toUTC().toString(Qt::ISODateWithMs) : QString()},
            {QStringLiteral("laterMade"), change.laterMade},
            {QStringLiteral("answerKey"), change.answerKey},
            {QStringLiteral("untold"), change.untold ? QJsonValue(int(*change.untold)) : QJsonValue()},
            {QStringLiteral("change"), declared ? change.request->changeName() : QString()},
            {QStringLiteral("identity"), declared ? QString::fromUtf8(change.request->identity().key()) : QString()},
        });
    }
    // With nothing left to keep, the item itself is removed rather than an empty array written;
    // load() treats a missing item as no records.
    if (changes.isEmpty())
        m_store->remove(storeKey(scope));
    else
        m_store->write(storeKey(scope), QString::fromUtf8(QJsonDocument(changes).toJson(QJsonDocument::Compact)));
}
