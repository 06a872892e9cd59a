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

namespace {

struct State
{
    std::shared_ptr<SecureStore> store;
    QString token;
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
    const std::optional<QString> stored = current.store->read(tokenKey);
    current.token = stored.value_or(QString());

    // Earlier versions kept the token in the settings, in clear: it moves to the store and leaves them.
    QSettings settings;
    if (!settings.contains(tokenKey))
        return;
    const QString legacy = settings.value(tokenKey).toString();
    if (!stored && !legacy.isEmpty()) {
        current.store->write(tokenKey, legacy);
        current.token = legacy;
    }
    writeSetting(tokenKey, QVariant());
}

SecureStore *TokenManager::secureStore()
{
    return &store();
}

QString TokenManager::token()
{
    store();
    return state().token;
}

void TokenManager::setToken(const QString &token)
{
    SecureStore &secure = store();
    if (token.isEmpty()) {
        // A name without a device token would offer a login that cannot work.
        state().token = QString();
        secure.remove(tokenKey);
        setName(QString());
        return;
    }
    state().token = token;
    secure.write(tokenKey, token);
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
    const QImage image(userPhotoPath(), "PNG");
    if (image.isNull())
        return image;
    return oriented(image, QSettings().value(imageOrientationKey, 0).toInt());
}

void TokenManager::deleteUserPhoto()
{
    QFile::remove(userPhotoPath());
}
