/*
 * Checks passwords, device PINs and nonces, and opens, answers or ends sessions on the result.
 * Password logins meet in checkPassword and device logins in checkDevice: each counts the try as
 * failed, compares the secret through m_digests and calls the caller's continuation when it
 * matches. Logins go on to signIn, which opens the session at once or behind a challenge, and
 * sessionReply builds the answer. The shared bank may change while a digest runs, so continuations
 * look customers and devices up again by name or key instead of holding pointers to them.
 */
#include "sandbox/AuthenticationRoutes.h"

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxSessionRoute.h"

#include <QJsonArray>

namespace {

// The nonce as a whole number of 64 bits: a JSON number of that value, or integer text in a form. Qt reads a
// JSON integer of up to 64 bits exactly and anything else as a double, which is refused, so that no two
// nonces collapse into one through rounding.
std::optional<qint64> nonceOf(const SandboxRequest &request)
{
    // A nonce in the form decides alone: if it is malformed, the JSON body is not tried in its
    // place.
    if (request.form.contains(QStringLiteral("nonce"))) {
        bool ok = false;
        // The conversion fails for empty text, for a fraction such as "12.5" and for
        // 9223372036854775808, one above the largest 64-bit value.
        const qint64 nonce = request.form.value(QStringLiteral("nonce")).toLongLong(&ok);
        return ok ? std::optional(nonce) : std::nullopt;
    }
    const QVariant nonce = request.json.value(QStringLiteral("nonce")).toVariant();
    // A missing nonce and one sent as JSON text, "12" instead of 12, have other types and are
    // refused here as well.
    if (nonce.typeId() != QMetaType::LongLong)
        return std::nullopt;
    return nonce.toLongLong();
}

// Says that the user name is locked and from when it can be tried again.
SandboxResponse passwordLockReply(const QString &when, const SandboxEnvelopeOptions &options)
{
    return SandboxResponse::failure(
        401, QStringLiteral("max_tries_invalid_password"),
        QStringLiteral("Excedeu o número de tentativas. O acesso foi bloqueado; pode tentar de novo a partir das %1.")
            .arg(when),
        options);
}

SandboxResponse wrongPasswordReply(const SandboxEnvelopeOptions &options)
{
    return SandboxResponse::failure(401, QStringLiteral("invalid_password"),
                                    QStringLiteral("Utilizador ou palavra-passe inválidos."), options);
}

SandboxResponse unknownDeviceReply()
{
    return SandboxResponse::failure(401, QStringLiteral("invalid_remember_me_token"),
                                    QStringLiteral("Este dispositivo não está associado."));
}

SandboxResponse pinTriesReachedReply()
{
    return SandboxResponse::failure(401, QStringLiteral("remember_me_token_max_tries_reached"),
                                    QStringLiteral("Excedeu o número de tentativas do PIN."));
}

} // namespace

AuthenticationRoutes::AuthenticationRoutes(std::shared_ptr<SandboxBank> bank) : m_bank(std::move(bank)) {}

void AuthenticationRoutes::registerRoutes(SandboxServer &server)
{
    // Routes that compare a secret are deferred: the handler returns while the digest is pending,
    // and the reply is sent through the SandboxReply it was given.
    server.addDeferredRoute("POST", QStringLiteral("authentication"),
                            std::bind_front(&AuthenticationRoutes::passwordLogin, this));
    server.addDeferredRoute("POST", QStringLiteral("authentication/rememberMeLogin"),
                            std::bind_front(&AuthenticationRoutes::rememberMeLogin, this));
    server.addDeferredRoute("POST", QStringLiteral("authentication/loginWithPIN"),
                            std::bind_front(&AuthenticationRoutes::pinLogin, this));
    server.addDeferredRoute("POST", QStringLiteral("migration/login"),
                            std::bind_front(&AuthenticationRoutes::migrationLogin, this));
    server.addDeferredRoute(
        "POST", QStringLiteral("authentication/associateDevice"),
        SandboxSessionRoute::makeDeferred(m_bank, std::bind_front(&AuthenticationRoutes::associateDevice, this)));
    server.addDeferredRoute(
        "POST", QStringLiteral("authentication/modifyPassword"),
        SandboxSessionRoute::makeDeferred(m_bank, std::bind_front(&AuthenticationRoutes::modifyPassword, this)));
    server.addRoute("DELETE", QStringLiteral("authentication"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&AuthenticationRoutes::logout, this)));
    server.addRoute("POST", QStringLiteral("authentication/validate"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&AuthenticationRoutes::validate, this)));
    server.addDeferredRoute(
        "POST", QStringLiteral("authentication/validatePassword"),
        SandboxSessionRoute::makeDeferred(m_bank, std::bind_front(&AuthenticationRoutes::validatePassword, this)));
    // This route needs no session, as the device token itself names what to forget. The reply is a
    // success whether or not the token was known.
    server.addRoute("POST", QStringLiteral("authentication/invalidateRememberMeLogin"),
                    [this](const SandboxRequest &request) {
                        m_bank->forgetDevice(SandboxSecret::tokenKey(request.field(QStringLiteral("token"))));
                        return SandboxResponse::success(QString());
                    });
    server.addRoute(
        "POST", QStringLiteral("authentication/disassociateDevice"),
        SandboxSessionRoute::make(m_bank, std::bind_front(&AuthenticationRoutes::disassociateDevice, this)));
}

SandboxResponse AuthenticationRoutes::logout(const SandboxRequest &, const SandboxSession &session,
                                             const SandboxEnvelopeOptions &options)
{
    m_bank->sessions().end(session.token);
    return SandboxResponse::success(QString(), {}, options);
}

SandboxResponse AuthenticationRoutes::validate(const SandboxRequest &, const SandboxSession &,
                                               const SandboxEnvelopeOptions &options)
{
    // The session wrapper has already accepted the token by the time this runs, so being reached
    // is the whole answer.
    return SandboxResponse::success(QString(), {}, options);
}

void AuthenticationRoutes::validatePassword(const SandboxRequest &request, const SandboxSession &session,
                                            const SandboxEnvelopeOptions &options, const SandboxReply &reply)
{
    // Passing through checkPassword makes a wrong password here count toward the lockout like a
    // wrong login. Nothing is given to keep, so the secret handed to the continuation is empty and
    // ignored.
    checkPassword({session.username, request.field(QStringLiteral("password")), options}, reply,
                  [options](const SandboxSecret &) { return SandboxResponse::success(QString(), {}, options); });
}

SandboxResponse AuthenticationRoutes::disassociateDevice(const SandboxRequest &request, const SandboxSession &session,
                                                         const SandboxEnvelopeOptions &options)
{
    const QString token = SandboxSecret::tokenKey(request.field(QStringLiteral("deviceToken")));
    // Only a device of the session's own customer is forgotten. Another customer's token changes
    // nothing, and the reply does not tell the difference.
    if (m_bank->devices().value(token).username == session.username)
        m_bank->forgetDevice(token);
    return SandboxResponse::success(QString(), {}, options);
}

void AuthenticationRoutes::passwordLogin(const SandboxRequest &request, const SandboxReply &reply)
{
    const QString username = request.field(QStringLiteral("username"));
    const bool remember = request.field(QStringLiteral("rememberMe")) == u"true";
    // Null for an unknown user name, which is not refused here: it goes on to checkPassword with
    // no PIN to keep.
    const SandboxCustomer *customer = m_bank->customer(username);
    // Without a bank PIN there is nothing to log in with on the device yet: the customer defines one by
    // associating the device.
    const QString pin = remember && customer ? customer->pin : QString();
    // The bank PIN travels as toKeep, so it is digested in the same run as the password and
    // reaches the continuation as a secret ready to store with the device.
    const PasswordTry attempt{username, request.field(QStringLiteral("password")), {}, std::nullopt, pin};
    checkPassword(attempt, reply, [this, request, username, remember](const SandboxSecret &pin) {
        const QString deviceId = request.field(QStringLiteral("deviceId"));
        // The device is examined only once the password is right, so a wrong password gets the
        // same answer whatever the device fields hold.
        if (remember && deviceId.isEmpty())
            return SandboxResponse::invalidRequest(QStringLiteral("Falta o identificador do dispositivo."));
        // Asked before signIn, so that a customer with no room left is refused before a challenge
        // is issued or a session opened.
        if (auto refused = remember ? checkDeviceRoom(username, deviceId) : std::nullopt)
            return *refused;
        const SandboxCustomer &customer = *m_bank->customer(username);
        // This step runs when the session is opened, which is after the challenge if there is one,
        // so an abandoned challenge leaves no device behind. An empty result means that the reply
        // carries no "rememberMeToken".
        return signIn(request, customer, [this, remember, username, deviceId, pin, hasPin = !customer.pin.isEmpty()] {
            return remember && hasPin ? rememberDevice(username, deviceId, pin) : QString();
        });
    });
}

void AuthenticationRoutes::rememberMeLogin(const SandboxRequest &request, const SandboxReply &reply)
{
    const QString token = request.field(QStringLiteral("token"));
    // The "password" field holds the device's PIN on this route and is checked as one.
    checkDevice(token, request.field(QStringLiteral("deviceId")), request.field(QStringLiteral("password")), reply,
                [this, request, token] {
                    // checkDevice has just found both the device and its customer again, which is
                    // what allows the dereference on the next line.
                    const QString username = m_bank->devices().value(SandboxSecret::tokenKey(token)).username;
                    return signIn(request, *m_bank->customer(username), [] { return QString(); });
                });
}

void AuthenticationRoutes::pinLogin(const SandboxRequest &request, const SandboxReply &reply)
{
    const QString token = request.field(QStringLiteral("deviceToken"));
    // The identifier goes through deviceIdOf because associateDevice stores it in that form;
    // compared as sent, it would not be the same text. rememberMeLogin instead takes an id that is
    // used as it comes.
    checkDevice(token, SandboxBank::deviceIdOf(request.field(QStringLiteral("deviceIdentifier"))),
                request.field(QStringLiteral("pin")), reply, [this, request, token] {
                    // The nonce is looked at after the PIN, so a try with a wrong PIN does not
                    // reach takeNonce.
                    if (auto refused = checkNonce(request))
                        return *refused;
                    const QString username = m_bank->devices().value(SandboxSecret::tokenKey(token)).username;
                    // The device keeps its token: the step returns the one that was sent, and no
                    // new entry is made.
                    return signIn(request, *m_bank->customer(username), [token] { return token; });
                });
}

void AuthenticationRoutes::migrationLogin(const SandboxRequest &request, const SandboxReply &reply)
{
    const QString username = request.field(QStringLiteral("username"));
    checkPassword({username, request.field(QStringLiteral("password"))}, reply,
                  [this, request, username](const SandboxSecret &) {
                      return signIn(request, *m_bank->customer(username), [] { return QString(); });
                  });
}

void AuthenticationRoutes::associateDevice(const SandboxRequest &request, const SandboxSession &session,
                                           const SandboxEnvelopeOptions &options, const SandboxReply &reply)
{
    // The session says who the customer is; a user name, when sent, must still match. The password is
    // always required: a session token alone does not bind a device. A missing or wrong one counts
    // toward the lockout as a wrong login does.
    const QString username = session.username;
    // This refusal comes before checkPassword, so a user name that does not match costs the
    // customer no try.
    if (request.bodyFields().contains(u"username") && request.field(QStringLiteral("username")) != username)
        return reply(SandboxResponse::failure(403, QStringLiteral("invalid_user"),
                                              QStringLiteral("O utilizador não é o da sessão."), options));
    const QString pin = request.field(QStringLiteral("pin"));
    // The PIN is digested along with the password check. An empty PIN is refused only in the
    // continuation, so a wrong password is counted even when the PIN is missing.
    const PasswordTry attempt{username, request.field(QStringLiteral("password")), options, std::nullopt, pin};
    checkPassword(attempt, reply, [this, request, session, options, username, pin](const SandboxSecret &kept) {
        const QString vendorIdentifier = request.field(QStringLiteral("deviceIdentifier"));
        if (pin.isEmpty() || vendorIdentifier.isEmpty())
            return SandboxResponse::invalidRequest(QStringLiteral("Faltam o PIN ou o identificador do dispositivo."));
        if (auto refused = checkDeviceRoom(username, SandboxBank::deviceIdOf(vendorIdentifier), options))
            return *refused;
        // Last of the checks, so that a request refused for a missing field or for lack of room
        // has not handed in its nonce.
        if (auto refused = checkNonce(request))
            return *refused;
        const QString token = rememberDevice(username, SandboxBank::deviceIdOf(vendorIdentifier), kept);
        // The session that made the request is answered again, with the new device token; unlike a
        // login, this opens no other session.
        return sessionReply(*m_bank->customer(username), session, token);
    });
}

// A wrong old password is not "invalid_password", which would end the app's session: the customer may type it
// again. It counts toward the same lockout as a wrong login; a right one clears the count.
void AuthenticationRoutes::modifyPassword(const SandboxRequest &request, const SandboxSession &session,
                                          const SandboxEnvelopeOptions &options, const SandboxReply &reply)
{
    const SandboxCustomer &customer = *m_bank->customer(session.username);
    // The shortcut below is tried only in the session that made the last change, while the name is
    // not locked and the bank does not count every wrong old password. A locked name goes on to
    // changePassword, where checkPassword gives the lock reply.
    if (m_bank->countsEveryWrongOldPassword() || customer.passwordChangeSession != session.token
        || passwordLockRefusal(session.username))
        return changePassword(request, session, options, reply);
    // The change just made, sent again because its reply was lost: made, and no wrong password.
    m_digests.run([replaced = customer.replacedPassword, current = customer.password,
                   oldPassword = request.field(QStringLiteral("oldPassword")),
                   newPassword = request.field(QStringLiteral(
                       "newPassword"))] { return replaced.matches(oldPassword) && current.matches(newPassword); },
                  [this, request, session, options, reply](bool sentAgain) {
                      // Example: a change from A to B is made but its reply is lost, and the app
                      // sends A and B again. A matches the replaced password and B the current
                      // one, so the answer is a success. Checked the usual way, A would fail
                      // against B and count as a wrong password.
                      if (sentAgain)
                          return reply(SandboxResponse::success(QString(), {}, options));
                      changePassword(request, session, options, reply);
                  });
}

void AuthenticationRoutes::changePassword(const SandboxRequest &request, const SandboxSession &session,
                                          const SandboxEnvelopeOptions &options, const SandboxReply &reply)
{
    const QString newPassword = request.field(QStringLiteral("newPassword"));
    // The try brings its own refusal for a wrong old password, and the new password as toKeep, so
    // that a single digest run both checks the old one and prepares the secret to store.
    const PasswordTry attempt{session.username, request.field(QStringLiteral("oldPassword")), options,
                              SandboxResponse::failure(400, QStringLiteral("invalid_old_password"),
                                                       QStringLiteral("A palavra-passe actual não está correcta."),
                                                       options),
                              newPassword};
    checkPassword(attempt, reply, [this, session, options, newPassword](const SandboxSecret &kept) {
        SandboxCustomer &customer = *m_bank->customer(session.username);
        // The rules for the new password are applied only after the old one proved right; a
        // refusal here drops the prepared secret and leaves the customer as before.
        if (auto refused = checkNewPassword(customer, newPassword, options))
            return *refused;
        // Must come before the password is overwritten: modifyPassword compares a repeated request
        // with the password that was replaced, and in the other order both fields would hold the
        // new one.
        customer.replacedPassword = customer.password;
        // Ties the recognition of a repeated request to this session; from any other one it is an
        // ordinary try.
        customer.passwordChangeSession = session.token;
        customer.password = kept;
        customer.setStatus(1);
        m_bank->sessions().endOthersOnPasswordChange(session.token);
        return SandboxResponse::success(QString(), {}, options);
    });
}

void AuthenticationRoutes::checkPassword(const PasswordTry &attempt, const SandboxReply &reply, RightPassword right)
{
    // A locked name is refused before anything is counted or digested, even if the password sent
    // is right.
    if (auto locked = passwordLockRefusal(attempt.username, attempt.options))
        return reply(*locked);
    SandboxLockout &lock = m_bank->passwordLock(attempt.username);
    // Asked before the try is counted, so a lockout without room for this name answers busy and
    // nothing is digested.
    if (!lock.hasRoom(attempt.username))
        return reply(SandboxResponse::failure(
            503, QStringLiteral("server_busy"),
            QStringLiteral("O servidor está ocupado. Tente de novo dentro de momentos."), attempt.options));
    // The try counts as failed before its result is known, so that several sent at once cannot all
    // slip under the limit while their digests run. A right password takes the count back in the
    // continuation.
    lock.fail(attempt.username);
    // The work takes copies of the secret, the password and the rounds, so it needs nothing from
    // the bank while it runs.
    m_digests.run(
        [secret = m_bank->password(attempt.username), password = attempt.password, toKeep = attempt.toKeep,
         rounds = m_bank->secretRounds()] {
            const bool matches = secret.matches(password);
            // The second digest is made only for a right password with something to keep; a wrong
            // try, or one without toKeep, yields an empty secret.
            return std::pair(matches, matches && !toKeep.isEmpty() ? SandboxSecret(toKeep, rounds) : SandboxSecret());
        },
        [this, attempt, reply, right](const std::pair<bool, SandboxSecret> &checked) {
            if (checked.first) {
                // Cleared before the continuation runs, so a refusal for another reason, such as a
                // missing device id, does not leave the right password counted as a failure.
                m_bank->passwordLock(attempt.username).succeed(attempt.username);
                return reply(right(checked.second));
            }
            // Asked again because this very try may have reached the limit: the customer is then
            // told of the lock instead of a plain wrong password.
            if (auto locked = passwordLockRefusal(attempt.username, attempt.options))
                return reply(*locked);
            // A caller's own refusal takes the place of the usual one, as changePassword needs for
            // a wrong old password.
            reply(attempt.wrong.value_or(wrongPasswordReply(attempt.options)));
        });
}

std::optional<SandboxResponse> AuthenticationRoutes::passwordLockRefusal(const QString &username,
                                                                         const SandboxEnvelopeOptions &options)
{
    // No value means that the name is not locked and the caller may go on; otherwise the reply
    // says from when to try again.
    SandboxLockout &lock = m_bank->passwordLock(username);
    const std::optional<QDateTime> until = lock.lockedUntil(username);
    if (!until)
        return std::nullopt;
    return passwordLockReply(lock.tryAgainFrom(*until), options);
}

void AuthenticationRoutes::checkDevice(const QString &deviceToken, const QString &deviceId, const QString &pin,
                                       const SandboxReply &reply, RightPin right)
{
    // Devices are stored under a key derived from the token, so every lookup has to convert the
    // token in the same way first.
    const QString key = SandboxSecret::tokenKey(deviceToken);
    const auto it = m_bank->devices().find(key);
    // The test for the end must stay first, since the others read the entry. An unknown token,
    // another device's id and a customer who is gone all get the same reply, and none of them
    // counts as a PIN try.
    if (it == m_bank->devices().end() || it->deviceId != deviceId || !m_bank->customer(it->username))
        return reply(unknownDeviceReply());
    // A PIN is no way around a locked password.
    if (auto locked = passwordLockRefusal(it->username))
        return reply(*locked);
    // Tries at once never pass the limit: each counts as it starts, and a right one clears the count.
    if (it->failedPins >= SandboxBank::maxPasswordTries)
        return reply(pinTriesReachedReply());
    ++it->failedPins;
    // The key is captured and not the iterator, because the devices may be changed before the
    // result arrives and the iterator would no longer hold.
    m_digests.run([secret = it->pin, pin] { return secret.matches(pin); },
                  [this, key, reply, right](bool matches) {
                      // The device may have been forgotten, or its password locked, meanwhile.
                      const auto it = m_bank->devices().find(key);
                      if (it == m_bank->devices().end() || !m_bank->customer(it->username))
                          return reply(unknownDeviceReply());
                      // A lock that began meanwhile refuses even a right PIN, and the try stays
                      // counted.
                      if (auto locked = passwordLockRefusal(it->username))
                          return reply(*locked);
                      if (matches) {
                          // Reset before the continuation, so that a refused nonce after a right
                          // PIN does not use up a try.
                          it->failedPins = 0;
                          return reply(right());
                      }
                      // The count read here includes tries still pending. With a limit of 3 and
                      // three wrong PINs sent at once, the first to finish already sees 3 and
                      // forgets the device; the other two then no longer find it and get the
                      // unknown device reply.
                      if (it->failedPins < SandboxBank::maxPasswordTries)
                          return reply(SandboxResponse::failure(401, QStringLiteral("invalid_pin"),
                                                                QStringLiteral("PIN inválido.")));
                      // Once forgotten, the token is of no use even with the right PIN, and the
                      // customer has to associate the device again.
                      m_bank->forgetDevice(key);
                      reply(pinTriesReachedReply());
                  });
}

std::optional<SandboxResponse> AuthenticationRoutes::checkNonce(const SandboxRequest &request)
{
    const std::optional<qint64> nonce = nonceOf(request);
    // A malformed nonce is refused before the bank sees it, and with another error than a repeated
    // one. No value returned means that the request may go on.
    if (!nonce)
        return SandboxResponse::invalidRequest(QStringLiteral("O nonce tem de ser um número inteiro de 64 bits."));
    if (!m_bank->takeNonce(request.field(QStringLiteral("deviceIdentifier")), *nonce))
        return SandboxResponse::failure(400, QStringLiteral("invalid_nonce"), QStringLiteral("Pedido repetido."));
    return std::nullopt;
}

SandboxResponse AuthenticationRoutes::signIn(const SandboxRequest &request, const SandboxCustomer &customer,
                                             DeviceStep rememberDevice)
{
    // Copied because openSession can run after this method has returned, when the customer
    // reference may no longer hold.
    const QString username = customer.username;
    auto openSession = [this, username, rememberDevice](const SandboxRequest &) {
        // The device step runs here and not in signIn itself, so the device is stored only when
        // the session is really opened. The customer is then looked up afresh for the reply.
        const QString token = rememberDevice();
        return sessionReply(*m_bank->customer(username), m_bank->openSession(username), token);
    };
    // Type 0 opens the session within this call. Any other type returns the reply of the
    // challenge, which is given openSession to finish the login.
    if (customer.loginChallengeType == 0)
        return openSession(request);
    return m_bank->challenges().issue(customer.loginChallengeType, customer, request, openSession);
}

std::optional<SandboxResponse> AuthenticationRoutes::checkDeviceRoom(const QString &username, const QString &deviceId,
                                                                     const SandboxEnvelopeOptions &options)
{
    // A set of device ids, so that a device counts once however many entries it has.
    QSet<QString> devices;
    for (const SandboxDevice &device : std::as_const(m_bank->devices())) {
        if (device.username == username)
            devices.insert(device.deviceId);
    }
    // A device already known passes even at the limit, because rememberDevice replaces its entry
    // instead of adding one. Only a new id is refused once the set has reached maxDevices.
    if (devices.contains(deviceId) || devices.size() < SandboxLimits::maxDevices)
        return std::nullopt;
    return SandboxResponse::limitReached(
        QStringLiteral("Já tem %1 dispositivos associados, o máximo. Desassocie algum antes de associar este.")
            .arg(SandboxLimits::maxDevices),
        options);
}

std::optional<SandboxResponse> AuthenticationRoutes::checkNewPassword(const SandboxCustomer &customer,
                                                                      const QString &newPassword,
                                                                      const SandboxEnvelopeOptions &options)
{
    // QChar judges by Unicode, so accented letters count as letters too.
    const bool letters = std::any_of(newPassword.cbegin(), newPassword.cend(), [](QChar c) { return c.isLetter(); });
    const bool digits = std::any_of(newPassword.cbegin(), newPassword.cend(), [](QChar c) { return c.isDigit(); });
    // The digest comparison stands after the length, letter and digit tests, so a password that
    // fails those is refused without the cost of a digest. The user name is looked for anywhere in
    // the password and in either case: "ana" rules out "xANA2024".
    if (newPassword.size() >= minPasswordLength && letters && digits && !customer.password.matches(newPassword)
        && !newPassword.contains(customer.username, Qt::CaseInsensitive))
        return std::nullopt;
    return SandboxResponse::failure(
        400, QStringLiteral("invalid_new_password"),
        QStringLiteral("A nova palavra-passe tem de ter pelo menos %1 caracteres, com letras e algarismos, ser "
                       "diferente da actual e não conter o nome de utilizador.")
            .arg(minPasswordLength),
        options);
}

QString AuthenticationRoutes::rememberDevice(const QString &username, const QString &deviceId, const SandboxSecret &pin)
{
    // Associating a device again drops its earlier entry, so the old token stops working and the
    // pair of customer and device has one entry. Another customer's entry for the same device is
    // kept.
    m_bank->devices().removeIf(
        [&](const auto &entry) { return entry.value().username == username && entry.value().deviceId == deviceId; });
    const QString token = SandboxSessions::newToken();
    // Only the key derived from the token is stored; the token itself goes back to the caller, and
    // this is the one time it can be handed out from here. The new entry starts with no failed
    // PINs.
    m_bank->devices().insert(SandboxSecret::tokenKey(token), SandboxDevice{username, deviceId, pin, 0});
    return token;
}

SandboxResponse AuthenticationRoutes::sessionReply(const SandboxCustomer &customer, const SandboxSession &session,
                                                   const QString &rememberMeToken)
{
    // These options must carry the remaining seconds, which are dereferenced below without a test.
    const SandboxEnvelopeOptions options = m_bank->sessions().options(session);
    // A copy, so the values inserted below replace those of the stored record in this reply only.
    QJsonObject data = customer.record;
    // The counters as the stored alerts and conversations stand now.
    data.insert(QStringLiteral("unreadAlerts"), m_bank->messages().unreadAlerts(customer.username));
    data.insert(QStringLiteral("unreadMessages"), m_bank->messages().unreadMessages(customer.username));
    // The accounts and groups as they are now, so that a login after a debit shows the new balance.
    QJsonArray groups;
    for (const SandboxAccessGroup *group : m_bank->ledger().groupsOf(customer.username))
        groups.append(group->toJson());
    data.insert(QStringLiteral("accountGroups"), groups);
    const QString defaultAccountId = customer.record.value(u"customer")[QLatin1String("defaultAccountId")].toString();
    // When the record names no default account, or one the ledger does not find for this customer,
    // "bankAccount" stays as the record has it.
    if (const SandboxAccount *account = m_bank->ledger().account(customer.username, defaultAccountId))
        data.insert(QStringLiteral("bankAccount"), account->toJson());
    data.insert(QStringLiteral("session"),
                QJsonObject{
                    {QStringLiteral("token"), session.token},
                    {QStringLiteral("creationDate"), SandboxLedger::dateText(session.creationDate)},
                    {QStringLiteral("lastActiveDate"), SandboxLedger::dateText(session.lastActiveDate)},
                    {QStringLiteral("remainingSecondsForSessionExpire"), *options.remainingSecondsForSessionExpire},
                    {QStringLiteral("expires"), true},
                });
    // The key is left out, not sent empty, when the login neither stored a device nor came in with
    // a token to return.
    if (!rememberMeToken.isEmpty())
        data.insert(QStringLiteral("rememberMeToken"), rememberMeToken);
    return SandboxResponse::success(QString(), data, options);
}
