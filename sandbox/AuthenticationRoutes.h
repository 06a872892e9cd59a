#pragma once

#include "sandbox/SandboxResponse.h"
#include "sandbox/SandboxRoutes.h"
#include "sandbox/SandboxSessions.h"

#include <functional>
#include <memory>
#include <optional>

class SandboxBank;
struct SandboxCustomer;
struct SandboxRequest;
struct SandboxSession;

// Logins (password, remember-me, PIN, migration), device association, the customer's own password, logout
// and session checks. Three
// wrong passwords in a row lock the user name for a while ("max_tries_invalid_password", saying until when), its
// PIN logins too; three wrong PINs forget the device ("remember_me_token_max_tries_reached"). A customer's logins
// may be challenged (SandboxBank). A wrong old password of a password change counts as a wrong password, but the
// change just made sent again in the same session is answered as made, unless the bank counts every wrong old
// password (SandboxBank::setCountEveryWrongOldPassword). A change ends the customer's other sessions
// (SandboxSessions::endOthersOnPasswordChange); the remembered devices stay.
class AuthenticationRoutes : public SandboxRoutes
{
public:
    static constexpr int minPasswordLength = 8;

    explicit AuthenticationRoutes(std::shared_ptr<SandboxBank> bank);
    void registerRoutes(SandboxServer &server) override;

    // Null for a new password a bank takes: at least minPasswordLength characters with letters and digits,
    // other than the old one and the user name; otherwise the refusal, which states the rule.
    static std::optional<SandboxResponse> checkNewPassword(const SandboxCustomer &customer, const QString &newPassword,
                                                           const SandboxEnvelopeOptions &options);

private:
    using DeviceStep = std::function<QString()>;

    SandboxResponse passwordLogin(const SandboxRequest &request);
    SandboxResponse rememberMeLogin(const SandboxRequest &request);
    SandboxResponse pinLogin(const SandboxRequest &request);
    SandboxResponse migrationLogin(const SandboxRequest &request);
    SandboxResponse associateDevice(const SandboxRequest &request, const SandboxSession &session,
                                    const SandboxEnvelopeOptions &options);
    SandboxResponse modifyPassword(const SandboxRequest &request, const SandboxSession &session,
                                   const SandboxEnvelopeOptions &options);
    SandboxResponse logout(const SandboxRequest &request, const SandboxSession &session,
                           const SandboxEnvelopeOptions &options);
    SandboxResponse validate(const SandboxRequest &request, const SandboxSession &session,
                             const SandboxEnvelopeOptions &options);
    SandboxResponse validatePassword(const SandboxRequest &request, const SandboxSession &session,
                                     const SandboxEnvelopeOptions &options);
    SandboxResponse disassociateDevice(const SandboxRequest &request, const SandboxSession &session,
                                       const SandboxEnvelopeOptions &options);

    // Null when the password is right; otherwise the refusal, counting the attempt: wrong (401
    // "invalid_password" when not given) until the tries run out, then the lock, which refuses until it ends.
    std::optional<SandboxResponse> checkPassword(const QString &username, const QString &password,
                                                 const SandboxEnvelopeOptions &options = {},
                                                 std::optional<SandboxResponse> wrong = std::nullopt);
    // The refusal while the user name's password is locked; null when it is not.
    std::optional<SandboxResponse> passwordLockRefusal(const QString &username,
                                                       const SandboxEnvelopeOptions &options = {});
    // Null when the device token, device and PIN are right and its customer's password is not locked; otherwise
    // the refusal, counting a wrong PIN.
    std::optional<SandboxResponse> checkDevice(const QString &deviceToken, const QString &deviceId, const QString &pin);
    // Null for a fresh nonce, which is then used up; asked only for a device the customer has or may have.
    std::optional<SandboxResponse> checkNonce(const SandboxRequest &request);
    // Null when the device may be remembered for the customer: it is one of his already, or he has fewer than
    // SandboxLimits::maxDevices; otherwise the refusal.
    std::optional<SandboxResponse> checkDeviceRoom(const QString &username, const QString &deviceId,
                                                   const SandboxEnvelopeOptions &options = {});
    // Opens the session, challenged first when the customer's logins are. rememberDevice runs when the login
    // goes through and gives the remember-me token of the reply (empty for none).
    SandboxResponse signIn(const SandboxRequest &request, const SandboxCustomer &customer, DeviceStep rememberDevice);
    // The device's new token; a token the device had before is forgotten.
    QString rememberDevice(const QString &username, const QString &deviceId, const QString &pin);
    SandboxResponse sessionReply(const SandboxCustomer &customer, const SandboxSession &session,
                                 const QString &rememberMeToken);

    std::shared_ptr<SandboxBank> m_bank;
};
