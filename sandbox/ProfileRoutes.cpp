/*
 * Answers the requests by which a signed-in customer changes their own data and session: profile
 * fields, photo, first password, access group, channels and meetings. registerRoutes() ties each
 * path to a member function, and all but the public contacts go through SandboxSessionRoute, so a
 * handler starts with the session and its envelope options. The handlers keep no state of their
 * own: they read and write the SandboxBank behind m_bank, so a change shows in the next request.
 * Each one checks its input before its first write. Both requests that change a channel end in
 * setChannel().
 */
#include "sandbox/ProfileRoutes.h"

#include "sandbox/AuthenticationRoutes.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxPicture.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxSessionRoute.h"

#include <QJsonArray>

#include <algorithm>

namespace {

// The format of a profile photo: no other is read.
const QByteArrayList photoFormats{"png"};

// Why the part cannot be a profile photo; empty when it can.
QString photoProblem(const SandboxPart &part)
{
    // The switch has no default branch, so a compiler can warn when Upload gains a value without a
    // message here. NotAPicture leaves the switch for the text at the end.
    switch (SandboxPicture::check(part, photoFormats, SandboxLimits::maxPhotoBytes, SandboxLimits::maxPhotoSide)) {
    case SandboxPicture::Upload::Accepted:
        return {};
    case SandboxPicture::Upload::TooLarge:
        return QStringLiteral("A fotografia é grande demais.");
    case SandboxPicture::Upload::TooManyPixels:
        // The division is between whole numbers, so a limit of 12,500,000 pixels would be shown as
        // 12 million.
        return QStringLiteral("A fotografia tem mais de %1 milhões de píxeis.")
            .arg(SandboxLimits::maxPicturePixels / 1000000);
    case SandboxPicture::Upload::TooMuchWork:
        return QStringLiteral("A fotografia é complexa demais para ser lida.");
    case SandboxPicture::Upload::NotAPicture:
        break;
    }
    return QStringLiteral("A fotografia tem de ser uma imagem PNG.");
}

// Whether the phone is one of the lines the bank holds for the customer: the main one and the two contacts.
bool isCustomersLine(const QJsonObject &record, const QString &phone)
{
    // A line the record lacks reads as an empty text, so the phone must not be empty or it would
    // match that gap; editProfile() refuses an empty one beforehand.
    for (const char16_t *key : {u"msisdn", u"firstContact", u"secondContact"}) {
        if (record.value(key).toString() == phone)
            return true;
    }
    return false;
}

// The new main phone becomes the first contact; when it was the second one, the two change places.
void makeMainContact(QJsonObject &record)
{
    // Expects the record to hold the new main phone already. With contacts A and B and B as the
    // new main phone, the second contact becomes A and the first becomes B, so neither number is
    // lost.
    const QString main = record.value(QStringLiteral("msisdn")).toString();
    const QString first = record.value(QStringLiteral("firstContact")).toString();
    if (main == first)
        return;
    // The old first contact must move before the insert below overwrites it.
    if (main == record.value(QStringLiteral("secondContact")).toString())
        record.insert(QStringLiteral("secondContact"), first);
    record.insert(QStringLiteral("firstContact"), main);
}

} // namespace

// The contacts are read once, here, so a later change of the file shows only in a new
// ProfileRoutes.
ProfileRoutes::ProfileRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory)
    : m_bank(std::move(bank)),
      m_contacts(SandboxDemoData::readObject(dataDirectory, QStringLiteral("profile/contacts.json")))
{
}

void ProfileRoutes::registerRoutes(SandboxServer &server)
{
    // The handlers are bound to this object by plain pointer, as is the contacts lambda below, so
    // it must live as long as the server may call the routes.
    const auto route = [&](const QByteArray &method, const QString &path, auto handler) {
        server.addRoute(method, path, SandboxSessionRoute::make(m_bank, std::bind_front(handler, this)));
    };
    route("PUT", QStringLiteral("customers"), &ProfileRoutes::editProfile);
    // The upload is registered without the helper because it also hands the server the picture's
    // owner and the accepted formats.
    server.addRoute("POST", QStringLiteral("customers/mobileimage"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&ProfileRoutes::uploadPhoto, this)),
                    SandboxSessionRoute::pictureOwner(m_bank), photoFormats);
    route("GET", QStringLiteral("customers/image"), &ProfileRoutes::downloadPhoto);
    route("POST", QStringLiteral("migration/setPassword"), &ProfileRoutes::setPassword);
    route("POST", QStringLiteral("authentication/setSessionContractAccountGroup"), &ProfileRoutes::switchGroup);
    route("GET", QStringLiteral("channels"), &ProfileRoutes::channels);
    route("PUT", QStringLiteral("channels/toggle"), &ProfileRoutes::toggleChannel);
    route("POST", QStringLiteral("channels/disable"), &ProfileRoutes::disableChannel);
    route("POST", QStringLiteral("customer/interactions/meeting"), &ProfileRoutes::bookMeeting);
    // The bank's public contacts: no session needed.
    server.addRoute("GET", QStringLiteral("contacts"),
                    [this](const SandboxRequest &) { return SandboxResponse::success(QString(), m_contacts, {}); });
}

// Works on a copy of the customer's record and stores it only when every field has passed. A body
// with a good "name" and a blank "email" is therefore refused with the name unchanged too.
SandboxResponse ProfileRoutes::editProfile(const SandboxRequest &request, const SandboxSession &session,
                                           const SandboxEnvelopeOptions &options)
{
    SandboxCustomer *customer = m_bank->customer(session.username);
    const QJsonObject held = customer->record.value(QStringLiteral("customer")).toObject();
    QJsonObject record = held;
    // The short name is what the customer may change; the full name is the bank's.
    const QList<std::pair<QString, QString>> fields{{QStringLiteral("name"), QStringLiteral("alias")},
                                                    {QStringLiteral("email"), QStringLiteral("email")},
                                                    {QStringLiteral("msisdn"), QStringLiteral("msisdn")}};
    // The request's field and the record's key differ for the name: "name" is stored as "alias". A
    // field left out keeps its value, while one sent as null, a number or only spaces is refused.
    for (const auto &[field, key] : fields) {
        const QJsonValue value = request.json.value(field);
        if (value.isUndefined())
            continue;
        if (!value.isString() || value.toString().trimmed().isEmpty())
            return SandboxResponse::invalidRequest(QStringLiteral("O campo %1 não pode ficar vazio.").arg(field),
                                                   options);
        record.insert(key, value.toString().trimmed());
    }
    // The SMS codes go to the main phone: a session alone may not point them at another number.
    if (request.json.contains(QStringLiteral("msisdn"))) {
        // The check reads the record as held before the edit. The edited copy already carries the
        // requested phone as its "msisdn", so checking that copy would accept any number.
        if (!isCustomersLine(held, record.value(QStringLiteral("msisdn")).toString()))
            return SandboxResponse::invalidRequest(
                QStringLiteral("O telemóvel principal tem de ser um dos números de telemóvel que tem registados no "
                               "banco. Para registar outro, contacte o banco."),
                options);
        makeMainContact(record);
    }
    // QJsonObject values are copies, so the edit reaches the bank only through this insert.
    customer->record.insert(QStringLiteral("customer"), record);
    return SandboxResponse::success(QStringLiteral("Perfil actualizado."), record, options);
}

SandboxResponse ProfileRoutes::uploadPhoto(const SandboxRequest &request, const SandboxSession &session,
                                           const SandboxEnvelopeOptions &options)
{
    // The first part named "image" is the one taken; parts with other names are ignored.
    const auto part = std::find_if(request.parts.cbegin(), request.parts.cend(),
                                   [](const SandboxPart &part) { return part.name == u"image"; });
    if (part == request.parts.cend())
        return SandboxResponse::invalidRequest(QStringLiteral("Falta a fotografia."), options);
    if (const QString problem = photoProblem(*part); !problem.isEmpty())
        return SandboxResponse::invalidRequest(problem, options);
    // Photos are keyed by username, so a new one replaces the last, and all sessions of the
    // customer see the same photo.
    m_bank->profiles().photos().insert(session.username, part->data);
    return SandboxResponse::success(QStringLiteral("Fotografia guardada."), {}, options);
}

SandboxResponse ProfileRoutes::downloadPhoto(const SandboxRequest &, const SandboxSession &session,
                                             const SandboxEnvelopeOptions &options)
{
    const auto found = m_bank->profiles().photos().constFind(session.username);
    return found != m_bank->profiles().photos().cend() ? SandboxResponse::image(*found)
                                                       : SandboxResponse::notFound(options);
}

// Works once per customer: status 2 is required on entry and becomes 1 on success, so a second
// call gets the 403.
SandboxResponse ProfileRoutes::setPassword(const SandboxRequest &request, const SandboxSession &session,
                                           const SandboxEnvelopeOptions &options)
{
    SandboxCustomer &customer = *m_bank->customer(session.username);
    // Only the first login asks for a password of the customer's own.
    if (customer.status() != 2)
        return SandboxResponse::failure(403, QStringLiteral("password_already_set"),
                                        QStringLiteral("A palavra-passe já foi definida."), options);
    // A missing or non-text "newPassword" reads as an empty text and is left to checkNewPassword()
    // to judge.
    const QString password = request.json.value(QStringLiteral("newPassword")).toString();
    if (auto refused = AuthenticationRoutes::checkNewPassword(customer, password, options))
        return *refused;
    customer.password = SandboxSecret(password, m_bank->secretRounds());
    customer.setStatus(1);
    // The token names the session that made the change, which is the one to be kept.
    m_bank->sessions().endOthersOnPasswordChange(session.token);
    return SandboxResponse::success(QStringLiteral("Palavra-passe definida."), {}, options);
}

SandboxResponse ProfileRoutes::switchGroup(const SandboxRequest &request, const SandboxSession &session,
                                           const SandboxEnvelopeOptions &options)
{
    const QString groupId = request.json.value(QStringLiteral("groupId")).toString();
    if (groupId.isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("Indique a empresa."), options);
    // Must come before the reply is built: it returns true only when the ledger has this group for
    // this customer, which is what allows the lookup below to be dereferenced.
    if (!m_bank->selectAccessGroup(session, groupId))
        return SandboxResponse::notFound(options);
    // The session handed in is as it stood before the switch.
    return SandboxResponse::success(QString(), m_bank->ledger().group(session.username, groupId)->toJson(), options);
}

SandboxResponse ProfileRoutes::channels(const SandboxRequest &, const SandboxSession &session,
                                        const SandboxEnvelopeOptions &options)
{
    return SandboxResponse::success(QString(), m_bank->profiles().channels(session.username), options);
}

// The state has to be a JSON boolean. Without that check toBool() would read "true" or 1 as false
// and switch the channel off.
SandboxResponse ProfileRoutes::toggleChannel(const SandboxRequest &request, const SandboxSession &session,
                                             const SandboxEnvelopeOptions &options)
{
    const QJsonValue state = request.json.value(QStringLiteral("state"));
    if (!request.json.value(QStringLiteral("id")).isString() || !state.isBool())
        return SandboxResponse::invalidRequest(QStringLiteral("Indique o canal e o estado."), options);
    return setChannel(session, request.json.value(QStringLiteral("id")).toString(), state.toBool(), options);
}

SandboxResponse ProfileRoutes::disableChannel(const SandboxRequest &request, const SandboxSession &session,
                                              const SandboxEnvelopeOptions &options)
{
    // A missing or non-text id reads as empty and gets a 400; an id the customer has no channel
    // for gets a 404 from setChannel().
    const QString id = request.json.value(QStringLiteral("id")).toString();
    if (id.isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("Indique o canal."), options);
    return setChannel(session, id, false, options);
}

SandboxResponse ProfileRoutes::setChannel(const SandboxSession &session, const QString &id, bool active,
                                          const SandboxEnvelopeOptions &options)
{
    // Taken by reference on purpose: a copy of the array would take the change and leave the
    // bank's channels as they were.
    QJsonArray &channels = m_bank->profiles().channels(session.username);
    for (auto channel = channels.begin(); channel != channels.end(); ++channel) {
        QJsonObject record = channel->toObject();
        if (record.value(QStringLiteral("id")).toString() != id)
            continue;
        record.insert(QStringLiteral("active"), active);
        // The date is renewed even when the channel was already in the requested state. It comes
        // from the sessions' clock, as the bank's other dates do.
        record.insert(QStringLiteral("lastChangeDate"), SandboxLedger::dateText(m_bank->sessions().now()));
        *channel = record;
        // The loop ends at the first channel with the id, and the reply carries the record as just
        // stored.
        return SandboxResponse::success(QStringLiteral("Canal actualizado."), record, options);
    }
    return SandboxResponse::notFound(options);
}

// The date and the remarks come from the query, not the body, and are kept unparsed, so a missing
// one is stored as an empty text.
SandboxResponse ProfileRoutes::bookMeeting(const SandboxRequest &request, const SandboxSession &session,
                                           const SandboxEnvelopeOptions &options)
{
    const QList<SandboxMeeting> &meetings = m_bank->profiles().meetings();
    // All customers' meetings share one list, so only this customer's are counted. With a maximum
    // of 5, the fifth booking passes and the sixth is refused.
    if (std::count_if(meetings.cbegin(), meetings.cend(),
                      [&](const SandboxMeeting &booked) { return booked.username == session.username; })
        >= SandboxLimits::maxMeetings)
        return SandboxResponse::limitReached(
            QStringLiteral("Já tem %1 reuniões marcadas, o máximo.").arg(SandboxLimits::maxMeetings), options);
    const SandboxMeeting meeting{session.username, request.query.value(QStringLiteral("meetingDate")),
                                 request.query.value(QStringLiteral("observations"))};
    m_bank->profiles().meetings().append(meeting);
    return SandboxResponse::success(QStringLiteral("Reunião marcada."),
                                    QJsonObject{{QStringLiteral("meetingDate"), meeting.meetingDate},
                                                {QStringLiteral("observations"), meeting.observations}},
                                    options);
}
