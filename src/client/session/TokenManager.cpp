#include "client/session/TokenManager.h"

#include "client/session/KeychainSecureStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTransform>
#include <QUuid>
#include <utility>

namespace {

struct State
{
    std::shared_ptr<SecureStore> store;
    QString token;
    bool tokenRead = false;
    // Whether the token is the store's answer (or this run's own): an answer of an unreachable store is not.
    bool tokenAnswered = false;
    // Counts the reads of the token, so that one answer is read once.
    int tokenReads = 0;
    // Counts the stores installed, so that an answer of an earlier one is told to no one.
    int storeGeneration = 0;
};

State &state()
{
    static State state;
    return state;
}

SecureStore &store()
{
    if (!state().store)
        TokenManager::setSecureStore(std::make_shared<KeychainSecureStore>());
    return *state().store;
}

void writeSetting(const QString &key, const QVariant &value)
{
    QSettings settings;
    if (value.isNull())
        settings.remove(key);
    else
        settings.setValue(key, value);
    settings.sync();
}

// Earlier versions kept the token in the settings, in clear: it moves to the store and leaves them.
void moveLegacyToken(SecureStore &secure, const std::optional<QString> &stored, QString &token)
{
    QSettings settings;
    if (!settings.contains(TokenManager::tokenKey))
        return;
    const QString legacy = settings.value(TokenManager::tokenKey).toString();
    if (!stored && !legacy.isEmpty()) {
        secure.write(TokenManager::tokenKey, legacy);
        token = legacy;
    }
    writeSetting(TokenManager::tokenKey, QVariant());
}

void writeStoredSetting(bool stored)
{
    if (TokenManager::tokenStoredSetting() != stored)
        writeSetting(TokenManager::tokenStoredKey, stored);
}

// Only a store that answered says whether a token is kept: an unreachable one may be back at the next start.
void rememberWhetherStored(SecureStore &secure, bool stored)
{
    if (secure.isAvailable())
        writeStoredSetting(stored);
}

void readToken(SecureStore &secure, State &current)
{
    const std::optional<QString> stored = secure.read(TokenManager::tokenKey);
    ++current.tokenReads;
    current.token = stored.value_or(QString());
    moveLegacyToken(secure, stored, current.token);
    current.tokenAnswered = secure.isAvailable();
    rememberWhetherStored(secure, !current.token.isEmpty());
}

// The device token, read from the store at its first need.
QString &storedToken()
{
    SecureStore &secure = store();
    State &current = state();
    if (!std::exchange(current.tokenRead, true))
        readToken(secure, current);
    return current.token;
}

// Calls back once the token is known; with askAgain, a token the store did not answer is asked for again.
void waitForToken(QObject *context, std::function<void()> then, bool askAgain)
{
    State &current = state();
    const bool again = askAgain && current.tokenRead && !current.tokenAnswered;
    if (current.tokenRead && !again) {
        then();
        return;
    }
    const int generation = current.storeGeneration;
    const int reads = current.tokenReads;
    store().whenReadable(TokenManager::tokenKey, context, [generation, again, reads, then = std::move(then)] {
        State &answered = state();
        if (answered.storeGeneration != generation)
            return;
        if (!again)
            storedToken();
        else if (answered.tokenReads == reads)
            readToken(store(), answered);
        then();
    });
}

// The platform's image orientations: up, down, left, right, then the same four mirrored.
QImage oriented(const QImage &image, int orientation)
{
    static constexpr int degrees[] = {0, 180, 270, 90};
    if (orientation <= 0 || orientation > 7)
        return image;
    QImage turned = image.transformed(QTransform().rotate(degrees[orientation % 4]));
    return orientation >= 4 ? turned.mirrored(true, false) : turned;
}

} // namespace

void TokenManager::setSecureStore(std::shared_ptr<SecureStore> secureStore)
{
    State &current = state();
    current.store = std::move(secureStore);
    current.token = QString();
    current.tokenRead = false;
    current.tokenAnswered = false;
    ++current.storeGeneration;
}

SecureStore *TokenManager::secureStore()
{
    return &store();
}

QString TokenManager::token()
{
    return storedToken();
}

bool TokenManager::hasToken()
{
    const std::optional<bool> setting = tokenStoredSetting();
    if (state().tokenRead || !setting)
        return !storedToken().isEmpty();
    return *setting;
}

std::optional<bool> TokenManager::tokenStoredSetting()
{
    const QVariant stored = QSettings().value(tokenStoredKey);
    return stored.isValid() ? std::optional(stored.toBool()) : std::nullopt;
}

void TokenManager::whenTokenKnown(QObject *context, std::function<void()> then)
{
    waitForToken(context, std::move(then), false);
}

void TokenManager::whenTokenRead(QObject *context, std::function<void()> then)
{
    waitForToken(context, std::move(then), true);
}

void TokenManager::setToken(const QString &token)
{
    // Read first, so that no answer of the store from before this can come after it.
    QString &current = storedToken();
    // This run's own word from here on, whatever the store answered before.
    state().tokenAnswered = true;
    if (token.isEmpty()) {
        // A name without a device token would offer a login that cannot work.
        current = QString();
        store().remove(tokenKey);
        // Whatever the store did with the deletion: a forgotten device never opens on the PIN screen.
        writeStoredSetting(false);
        setName(QString());
        return;
    }
    current = token;
    store().write(tokenKey, token);
    rememberWhetherStored(store(), true);
}

void TokenManager::rememberDevice(const QString &token, const QString &name)
{
    setToken(token);
    // An empty token forgets the device, and a name without one would offer a login that cannot work.
    if (!token.isEmpty())
        setName(name);
}

void TokenManager::forgetDevice()
{
    setToken(QString());
    deleteUserPhoto();
    writeSetting(imageOrientationKey, QVariant());
    writeSetting(nonceKey, QVariant());
}

QString TokenManager::getName()
{
    return QSettings().value(nameKey).toString();
}

void TokenManager::setName(const QString &name)
{
    writeSetting(nameKey, name.isNull() ? QVariant() : QVariant(name));
}

QString TokenManager::vendorIdentifier()
{
    const QUuid stored(QSettings().value(vendorIdentifierKey).toString());
    if (!stored.isNull())
        return stored.toString(QUuid::WithoutBraces).toUpper();
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    writeSetting(vendorIdentifierKey, made);
    return made;
}

QString TokenManager::deviceId()
{
    return QString::fromLatin1(
        QCryptographicHash::hash(vendorIdentifier().toUtf8(), QCryptographicHash::Sha256).toHex());
}

quint32 TokenManager::newNonce()
{
    const quint32 nonce = QRandomGenerator::system()->generate();
    writeSetting(nonceKey, nonce);
    return nonce;
}

QString TokenManager::userPhotoPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(userPhotoFileName);
}

void TokenManager::saveUserPhoto(const QImage &image)
{
    const QString path = userPhotoPath();
    QThreadPool::globalInstance()->start(
        [image, path] {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QSaveFile file(path);
            if (file.open(QIODevice::WriteOnly) && image.save(&file, "PNG"))
                file.commit();
        },
        -1);
}

QImage TokenManager::loadUserPhoto()
{
    // Without a file, not even the image reader: the PIN screen asks before its first paint.
    const QString path = userPhotoPath();
    if (!QFileInfo::exists(path))
        return {};
    const QImage image(path, "PNG");
    if (image.isNull())
        return image;
    return oriented(image, QSettings().value(imageOrientationKey, 0).toInt());
}

void TokenManager::deleteUserPhoto()
{
    QFile::remove(userPhotoPath());
}
