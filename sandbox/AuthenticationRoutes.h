#pragma once

#include "sandbox/SandboxDigests.h"
#include "sandbox/SandboxResponse.h"
#include "sandbox/SandboxRouter.h"
#include "sandbox/SandboxRoutes.h"
#include "sandbox/SandboxSecret.h"
#include "sandbox/SandboxSessions.h"

#include <functional>
#include <memory>
#include <optional>

class SandboxBank;
struct SandboxCustomer;
struct SandboxRequest;
struct SandboxSession;

// Logins (password, remember-me, PIN, migration), device association, the customer's own password, logout
// and session checks. Passwords and PINs are checked off the bank's thread (SandboxDigests). Three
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
    // What a right password gives, on the bank's thread, with the secret made of PasswordTry::toKeep.
    using RightPassword = std::function<SandboxResponse(const SandboxSecret &kept)>;
    // What a right PIN gives, on the bank's thread.
    using RightPin = std::function<SandboxResponse()>;

    struct PasswordTry
    {
        QString username;
        QString password;
        SandboxEnvelopeOptions options = {};
        // The refusal of a wrong password while tries are left; 401 "invalid_password" when not given.
        std::optional<SandboxResponse> wrong = std::nullopt;
        // Made a secret beside the check when the password is right: what the login keeps (a device's PIN, a new
        // password), so that no digest is made on the bank's thread either.
        QString toKeep = {};
    };

    void passwordLogin(const SandboxRequest &request, const SandboxReply &reply);
    void rememberMeLogin(const SandboxRequest &request, const SandboxReply &reply);
    void pinLogin(const SandboxRequest &request, const SandboxReply &reply);
    void migrationLogin(const SandboxRequest &request, const SandboxReply &reply);
    void associateDevice(const SandboxRequest &request, const SandboxSession &session,
                         const SandboxEnvelopeOptions &options, const SandboxReply &reply);
    void modifyPassword(const SandboxRequest &request, const SandboxSession &session,
                        const SandboxEnvelopeOptions &options, const SandboxReply &reply);
    // The change of modifyPassword once it is not the one just made sent again.
    void changePassword(const SandboxRequest &request, const SandboxSession &session,
                        const SandboxEnvelopeOptions &options, const SandboxReply &reply);
    SandboxResponse logout(const SandboxRequest &request, const SandboxSession &session,
                           const SandboxEnvelopeOptions &options);
    SandboxResponse validate(const SandboxRequest &request, const SandboxSession &session,
                             const SandboxEnvelopeOptions &options);
    void validatePassword(const SandboxRequest &request, const SandboxSession &session,
                          const SandboxEnvelopeOptions &options, const SandboxReply &reply);
    SandboxResponse disassociateDevice(const SandboxRequest &request, const SandboxSession &session,
                                       const SandboxEnvelopeOptions &options);

    // Checks the password off the bank's thread (SandboxDigests) and replies on it: what right gives when the
    // password is right; otherwise the refusal, the lock while the name is locked. The try counts toward the
    // name's lock as it starts, so that tries at once never pass the lock's count, and a right one clears the
    // count; known names and others take the same steps.
    void checkPassword(const PasswordTry &attempt, const SandboxReply &reply, RightPassword right);
    // The refusal while the user name's password is locked; null when it is not.
    std::optional<SandboxResponse> passwordLockRefusal(const QString &username,
                                                       const SandboxEnvelopeOptions &options = {});
    // Checks the PIN of the device token's device off the bank's thread and replies on it: what right gives when
    // the device and PIN are right and its customer's password is not locked; otherwise the refusal. A wrong PIN
    // counts as its check starts, and the last one allowed forgets the device.
    void checkDevice(const QString &deviceToken, const QString &deviceId, const QString &pin, const SandboxReply &reply,
                     RightPin right);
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
    QString rememberDevice(const QString &username, const QString &deviceId, const SandboxSecret &pin);
    SandboxResponse sessionReply(const SandboxCustomer &customer, const SandboxSession &session,
                                 const QString &rememberMeToken);

    std::shared_ptr<SandboxBank> m_bank;
    // Ends first: no digest's result reaches routes that are gone.
    SandboxDigests m_digests;
};
