#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QImage;
class QObject;
class SecureStore;

// What the app remembers between runs about the customer who asked to be remembered on this device (the
// remember-me device token, the name, the profile picture, the association's nonce), and the identifiers that
// logins send for the device; the one writer of them. Requests read none of it: their callers pass it in.
// Class operations only.
//
// The device token lives only in the secure store. It is read from there once, at its first need after the store
// is installed (a store may have started that read at launch), and kept in memory, so that later calls of token()
// answer at once (a store that could not be reached is asked again by whenTokenRead); setToken() updates memory at
// once and the store in the background. The settings keep only whether
// a token is stored (never the token), so that the first screen is chosen before the store has answered; the store's
// answer corrects them.
class TokenManager
{
public:
    TokenManager() = delete;

    static inline const QString tokenKey = QStringLiteral("deviceToken");
    static inline const QString tokenStoredKey = QStringLiteral("deviceTokenStored");
    static inline const QString nameKey = QStringLiteral("name");
    static inline const QString vendorIdentifierKey = QStringLiteral("vendorIdentifier");
    static inline const QString imageOrientationKey = QStringLiteral("kImageOrientation");
    static inline const QString nonceKey = QStringLiteral("nonce");
    static inline const QString userPhotoFileName = QStringLiteral("userAvatar.png");

    // Starts with the given store; the device token's first need reads it, and moves a token that an earlier
    // version left in the settings into the store. Without a call, the platform's keychain is installed on first use.
    static void setSecureStore(std::shared_ptr<SecureStore> store);
    static SecureStore *secureStore();

    // The remember-me device token; null when none is stored.
    static QString token();
    // Whether a device token is stored, without waiting for the store where the settings say: the store's answer
    // once it has come, else the settings' word. A profile of an earlier version says nothing and waits for it.
    static bool hasToken();
    // What the settings say: whether a device token is stored; nothing in a profile of an earlier version.
    static std::optional<bool> tokenStoredSetting();
    // Calls back once the store's first answer about the token is in: at once when it is, else queued on the
    // context's thread (never when the context or the store has gone meanwhile).
    static void whenTokenKnown(QObject *context, std::function<void()> then);
    // The same, for a use that must have the token (a PIN login): where the store could not be reached, its answer is
    // not taken and the store is asked again. Never waits itself.
    static void whenTokenRead(QObject *context, std::function<void()> then);
    // A null or empty token deletes it, and the remembered name with it.
    static void setToken(const QString &token);
    // A login's reply named the device's token (an empty one forgets the device) and its customer's name.
    static void rememberDevice(const QString &token, const QString &name);
    // Forgets the remembered device: token, name, profile picture and its orientation, and the association's nonce.
    // The configuration and the installation's identifier stay.
    static void forgetDevice();

    static QString getName();
    // A null name removes it.
    static void setName(const QString &name);

    // The vendor identifier: a UUID made once per installation, upper case, 36 characters, no braces.
    static QString vendorIdentifier();
    // "deviceId": the lowercase hex SHA-256 digest of the vendor identifier's text.
    static QString deviceId();
    // A fresh nonce for a device association, kept in the settings under nonceKey.
    static quint32 newNonce();

    // Writes the picture as PNG in the background; returns at once.
    static void saveUserPhoto(const QImage &image);
    // The saved picture turned by the stored orientation; null when there is none.
    static QImage loadUserPhoto();
    static void deleteUserPhoto();
    static QString userPhotoPath();
};
