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

// The device token, read from the store at its first need. Earlier versions kept it in the settings, in clear: it
// moves to the store and leaves them.
QString &storedToken()
{
    SecureStore &secure = store();
    State &current = state();
    if (std::exchange(current.tokenRead, true))
        return current.token;
    const std::optional<QString> stored = secure.read(TokenManager::tokenKey);
    current.token = stored.value_or(QString());
    QSettings settings;
    if (!settings.contains(TokenManager::tokenKey))
        return current.token;
    const QString legacy = settings.value(TokenManager::tokenKey).toString();
    if (!stored && !legacy.isEmpty()) {
        secure.write(TokenManager::tokenKey, legacy);
        current.token = legacy;
    }
    writeSetting(TokenManager::tokenKey, QVariant());
    return current.token;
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
}

SecureStore *TokenManager::secureStore()
{
    return &store();
}

QString TokenManager::token()
{
    return storedToken();
}

void TokenManager::setToken(const QString &token)
{
    // Read first, so that no answer of the store from before this can come after it.
    QString &current = storedToken();
    if (token.isEmpty()) {
        // A name without a device token would offer a login that cannot work.
        current = QString();
        store().remove(tokenKey);
        setName(QString());
        return;
    }
    current = token;
    store().write(tokenKey, token);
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
