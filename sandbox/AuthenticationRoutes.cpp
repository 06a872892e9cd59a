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
    if (request.form.contains(QStringLiteral("nonce"))) {
        bool ok = false;
        const qint64 nonce = request.form.value(QStringLiteral("nonce")).toLongLong(&ok);
        return ok ? std::optional(nonce) : std::nullopt;
    }
    const QVariant nonce = request.json.value(QStringLiteral("nonce")).toVariant();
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

} // namespace

AuthenticationRoutes::AuthenticationRoutes(std::shared_ptr<SandboxBank> bank) : m_bank(std::move(bank)) {}

void AuthenticationRoutes::registerRoutes(SandboxServer &server)
{
    server.addRoute("POST", QStringLiteral("authentication"),
                    [this](const SandboxRequest &request) { return passwordLogin(request); });
    server.addRoute("POST", QStringLiteral("authentication/rememberMeLogin"),
                    [this](const SandboxRequest &request) { return rememberMeLogin(request); });
    server.addRoute("POST", QStringLiteral("authentication/loginWithPIN"),
                    [this](const SandboxRequest &request) { return pinLogin(request); });
    server.addRoute("POST", QStringLiteral("migration/login"),
                    [this](const SandboxRequest &request) { return migrationLogin(request); });
    server.addRoute("POST", QStringLiteral("authentication/associateDevice"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&AuthenticationRoutes::associateDevice, this)));
    server.addRoute("POST", QStringLiteral("authentication/modifyPassword"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&AuthenticationRoutes::modifyPassword, this)));
    server.addRoute("DELETE", QStringLiteral("authentication"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&AuthenticationRoutes::logout, this)));
    server.addRoute("POST", QStringLiteral("authentication/validate"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&AuthenticationRoutes::validate, this)));
    server.addRoute("POST", QStringLiteral("authentication/validatePassword"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&AuthenticationRoutes::validatePassword, this)));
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
    return SandboxResponse::success(QString(), {}, options);
}

SandboxResponse AuthenticationRoutes::validatePassword(const SandboxRequest &request, const SandboxSession &session,
                                                       const SandboxEnvelopeOptions &options)
{
    return checkPassword(session.username, request.field(QStringLiteral("password")), options)
        .value_or(SandboxResponse::success(QString(), {}, options));
}

SandboxResponse AuthenticationRoutes::disassociateDevice(const SandboxRequest &request, const SandboxSession &session,
                                                         const SandboxEnvelopeOptions &options)
{
    const QString token = SandboxSecret::tokenKey(request.field(QStringLiteral("deviceToken")));
    if (m_bank->devices().value(token).username == session.username)
        m_bank->forgetDevice(token);
    return SandboxResponse::success(QString(), {}, options);
}

SandboxResponse AuthenticationRoutes::passwordLogin(const SandboxRequest &request)
{
    const QString username = request.field(QStringLiteral("username"));
    if (auto refused = checkPassword(username, request.field(QStringLiteral("password"))))
        return *refused;
    const bool remember = request.field(QStringLiteral("rememberMe")) == u"true";
    const QString deviceId = request.field(QStringLiteral("deviceId"));
    if (remember && deviceId.isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("Falta o identificador do dispositivo."));
    if (auto refused = remember ? checkDeviceRoom(username, deviceId) : std::nullopt)
        return *refused;
    const SandboxCustomer &customer = *m_bank->customer(username);
    // Without a bank PIN there is nothing to log in with on the device yet: the customer defines one by
    // associating the device.
    return signIn(request, customer, [this, remember, username, deviceId, pin = customer.pin] {
        return remember && !pin.isEmpty() ? rememberDevice(username, deviceId, pin) : QString();
    });
}

SandboxResponse AuthenticationRoutes::rememberMeLogin(const SandboxRequest &request)
{
    const QString token = request.field(QStringLiteral("token"));
    const QString deviceId = request.field(QStringLiteral("deviceId"));
    if (auto refused = checkDevice(token, deviceId, request.field(QStringLiteral("password"))))
        return *refused;
    return signIn(request, *m_bank->customer(m_bank->devices().value(SandboxSecret::tokenKey(token)).username),
                  [] { return QString(); });
}

SandboxResponse AuthenticationRoutes::pinLogin(const SandboxRequest &request)
{
    const QString token = request.field(QStringLiteral("deviceToken"));
    if (auto refused = checkDevice(token, SandboxBank::deviceIdOf(request.field(QStringLiteral("deviceIdentifier"))),
                                   request.field(QStringLiteral("pin"))))
        return *refused;
    if (auto refused = checkNonce(request))
        return *refused;
    return signIn(request, *m_bank->customer(m_bank->devices().value(SandboxSecret::tokenKey(token)).username),
                  [token] { return token; });
}

SandboxResponse AuthenticationRoutes::migrationLogin(const SandboxRequest &request)
{
    const QString username = request.field(QStringLiteral("username"));
    if (auto refused = checkPassword(username, request.field(QStringLiteral("password"))))
        return *refused;
    return signIn(request, *m_bank->customer(username), [] { return QString(); });
}

SandboxResponse AuthenticationRoutes::associateDevice(const SandboxRequest &request, const SandboxSession &session,
                                                      const SandboxEnvelopeOptions &options)
{
    // The session says who the customer is; a user name, when sent, must still match. The password is
    // always required: a session token alone does not bind a device. A missing or wrong one counts
    // toward the lockout as a wrong login does.
    const QString username = session.username;
    if (request.bodyFields().contains(u"username") && request.field(QStringLiteral("username")) != username)
        return SandboxResponse::failure(403, QStringLiteral("invalid_user"),
                                        QStringLiteral("O utilizador não é o da sessão."), options);
    if (auto refused = checkPassword(username, request.field(QStringLiteral("password")), options))
        return *refused;
    const QString pin = request.field(QStringLiteral("pin"));
    const QString vendorIdentifier = request.field(QStringLiteral("deviceIdentifier"));
    if (pin.isEmpty() || vendorIdentifier.isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("Faltam o PIN ou o identificador do dispositivo."));
    if (auto refused = checkDeviceRoom(username, SandboxBank::deviceIdOf(vendorIdentifier), options))
        return *refused;
    if (auto refused = checkNonce(request))
        return *refused;
    const QString token = rememberDevice(username, SandboxBank::deviceIdOf(vendorIdentifier), pin);
    return sessionReply(*m_bank->customer(username), session, token);
}

// A wrong old password is not "invalid_password", which would end the app's session: the customer may type it
// again. It counts toward the same lockout as a wrong login; a right one clears the count.
SandboxResponse AuthenticationRoutes::modifyPassword(const SandboxRequest &request, const SandboxSession &session,
                                                     const SandboxEnvelopeOptions &options)
{
    SandboxCustomer &customer = *m_bank->customer(session.username);
    const QString oldPassword = request.field(QStringLiteral("oldPassword"));
    const QString newPassword = request.field(QStringLiteral("newPassword"));
    // The change just made, sent again because its reply was lost: made, and no wrong password.
    if (!m_bank->countsEveryWrongOldPassword() && customer.passwordChangeSession == session.token
        && customer.replacedPassword.matches(oldPassword) && customer.password.matches(newPassword)
        && !passwordLockRefusal(session.username))
        return SandboxResponse::success(QString(), {}, options);
    if (auto refused = checkPassword(
            session.username, oldPassword, options,
            SandboxResponse::failure(400, QStringLiteral("invalid_old_password"),
                                     QStringLiteral("A palavra-passe actual não está correcta."), options)))
        return *refused;
    if (auto refused = checkNewPassword(customer, newPassword, options))
        return *refused;
    customer.replacedPassword = customer.password;
    customer.passwordChangeSession = session.token;
    customer.password = newPassword;
    customer.setStatus(1);
    m_bank->sessions().endOthersOnPasswordChange(session.token);
    return SandboxResponse::success(QString(), {}, options);
}

std::optional<SandboxResponse> AuthenticationRoutes::checkPassword(const QString &username, const QString &password,
                                                                   const SandboxEnvelopeOptions &options,
                                                                   std::optional<SandboxResponse> wrong)
{
    if (auto locked = passwordLockRefusal(username, options))
        return locked;
    SandboxLockout &lock = m_bank->passwordLock(username);
    if (m_bank->password(username).matches(password)) {
        lock.succeed(username);
        return std::nullopt;
    }
    if (const std::optional<QDateTime> until = lock.fail(username))
        return passwordLockReply(lock.tryAgainFrom(*until), options);
    return wrong ? *wrong
                 : SandboxResponse::failure(401, QStringLiteral("invalid_password"),
                                            QStringLiteral("Utilizador ou palavra-passe inválidos."), options);
}

std::optional<SandboxResponse> AuthenticationRoutes::passwordLockRefusal(const QString &username,
                                                                         const SandboxEnvelopeOptions &options)
{
    SandboxLockout &lock = m_bank->passwordLock(username);
    const std::optional<QDateTime> until = lock.lockedUntil(username);
    if (!until)
        return std::nullopt;
    return passwordLockReply(lock.tryAgainFrom(*until), options);
}

std::optional<SandboxResponse> AuthenticationRoutes::checkDevice(const QString &deviceToken, const QString &deviceId,
                                                                 const QString &pin)
{
    const auto it = m_bank->devices().find(SandboxSecret::tokenKey(deviceToken));
    if (it == m_bank->devices().end() || it->deviceId != deviceId || !m_bank->customer(it->username))
        return SandboxResponse::failure(401, QStringLiteral("invalid_remember_me_token"),
                                        QStringLiteral("Este dispositivo não está associado."));
    // A PIN is no way around a locked password.
    if (auto locked = passwordLockRefusal(it->username))
        return locked;
    if (it->pin.matches(pin)) {
        it->failedPins = 0;
        return std::nullopt;
    }
    if (++it->failedPins < SandboxBank::maxPasswordTries)
        return SandboxResponse::failure(401, QStringLiteral("invalid_pin"), QStringLiteral("PIN inválido."));
    m_bank->forgetDevice(it.key());
    return SandboxResponse::failure(401, QStringLiteral("remember_me_token_max_tries_reached"),
                                    QStringLiteral("Excedeu o número de tentativas do PIN."));
}

std::optional<SandboxResponse> AuthenticationRoutes::checkNonce(const SandboxRequest &request)
{
    const std::optional<qint64> nonce = nonceOf(request);
    if (!nonce)
        return SandboxResponse::invalidRequest(QStringLiteral("O nonce tem de ser um número inteiro de 64 bits."));
    if (!m_bank->takeNonce(request.field(QStringLiteral("deviceIdentifier")), *nonce))
        return SandboxResponse::failure(400, QStringLiteral("invalid_nonce"), QStringLiteral("Pedido repetido."));
    return std::nullopt;
}

SandboxResponse AuthenticationRoutes::signIn(const SandboxRequest &request, const SandboxCustomer &customer,
                                             DeviceStep rememberDevice)
{
    const QString username = customer.username;
    auto openSession = [this, username, rememberDevice](const SandboxRequest &) {
        const QString token = rememberDevice();
        return sessionReply(*m_bank->customer(username), m_bank->openSession(username), token);
    };
    if (customer.loginChallengeType == 0)
        return openSession(request);
    return m_bank->challenges().issue(customer.loginChallengeType, customer, request, openSession);
}

std::optional<SandboxResponse> AuthenticationRoutes::checkDeviceRoom(const QString &username, const QString &deviceId,
                                                                     const SandboxEnvelopeOptions &options)
{
    QSet<QString> devices;
    for (const SandboxDevice &device : std::as_const(m_bank->devices())) {
        if (device.username == username)
            devices.insert(device.deviceId);
    }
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
    const bool letters = std::any_of(newPassword.cbegin(), newPassword.cend(), [](QChar c) { return c.isLetter(); });
    const bool digits = std::any_of(newPassword.cbegin(), newPassword.cend(), [](QChar c) { return c.isDigit(); });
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

QString AuthenticationRoutes::rememberDevice(const QString &username, const QString &deviceId, const QString &pin)
{
    m_bank->devices().removeIf(
        [&](const auto &entry) { return entry.value().username == username && entry.value().deviceId == deviceId; });
    const QString token = SandboxSessions::newToken();
    m_bank->devices().insert(SandboxSecret::tokenKey(token), SandboxDevice{username, deviceId, pin, 0});
    return token;
}

SandboxResponse AuthenticationRoutes::sessionReply(const SandboxCustomer &customer, const SandboxSession &session,
                                                   const QString &rememberMeToken)
{
    const SandboxEnvelopeOptions options = m_bank->sessions().options(session);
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
    if (!rememberMeToken.isEmpty())
        data.insert(QStringLiteral("rememberMeToken"), rememberMeToken);
    return SandboxResponse::success(QString(), data, options);
}
