/*
 * Checks how TokenManager splits what a remembered device leaves behind: the token goes to a
 * secure store handed in through setSecureStore, the name, nonce, picture orientation and a
 * stored-or-not flag go to QSettings, and the photo goes to a file. TokenManager is used through
 * static calls, so its state would carry over from one slot to the next. init() therefore clears
 * the settings, removes the photo and installs a new in-memory store first. The tests keep a
 * handle on that store, to look behind TokenManager and to make the store unreachable.
 */
#include "client/session/MemorySecureStore.h"
#include "client/session/TokenManager.h"
#include "support/TestRegistry.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

namespace TestTokenManagerScope {

// The store is shared with TokenManager, not copied, so what setToken writes can be read back
// through m_store and what a test writes to m_store is what TokenManager finds.
class TestTokenManager : public QObject
{
    Q_OBJECT

    std::shared_ptr<MemorySecureStore> m_store;

    // Every value the settings hold, as one text, to look for secrets in.
    static QString settingsText()
    {
        // Built without arguments, it opens the settings of the application and organization
        // names, the same ones the tests' own QSettings() calls open.
        QSettings settings;
        QStringList values;
        // allKeys() also lists keys inside groups, so a token written under some group would be
        // found as well. A value that has no text form adds its key alone.
        for (const QString &key : settings.allKeys())
            values.append(key + u'=' + settings.value(key).toString());
        return values.join(u'\n');
    }

private Q_SLOTS:
    void initTestCase()
    {
        // In test mode QStandardPaths answers with directories apart from the user's own, so this
        // comes before any test asks for a path.
        QStandardPaths::setTestModeEnabled(true);
        // QSettings finds its place by this name, and init() clears whatever is there. A name of
        // the tests' own keeps that clearing away from other settings.
        QCoreApplication::setOrganizationName(QStringLiteral("NorvikTests"));
    }

    void init()
    {
        // The settings are cleared before the store goes in. A token left in them would otherwise
        // be moved to the new store, as legacySettingsTokenMovesToTheStore shows.
        QSettings().clear();
        QFile::remove(TokenManager::userPhotoPath());
        // A new object also drops the unavailability that an earlier row may have set with
        // setAvailable(false).
        m_store = std::make_shared<MemorySecureStore>();
        TokenManager::setSecureStore(m_store);
    }

    void tokenLivesInTheStoreAndSurvivesARestart()
    {
        QVERIFY(TokenManager::token().isNull());
        TokenManager::setToken(QStringLiteral("device-token-1"));
        QCOMPARE(TokenManager::token(), QStringLiteral("device-token-1"));
        // Asking the store itself shows that setToken wrote through to it and did not merely keep
        // the token in memory.
        QCOMPARE(m_store->read(TokenManager::tokenKey), QStringLiteral("device-token-1"));
        QVERIFY(!settingsText().contains(QStringLiteral("device-token-1")));

        // A restart: the same store, read afresh.
        TokenManager::setSecureStore(m_store);
        QCOMPARE(TokenManager::token(), QStringLiteral("device-token-1"));

        // A null token is a deletion: the store's read then gives an empty optional, not an entry
        // with an empty text.
        TokenManager::setToken(QString());
        QVERIFY(TokenManager::token().isNull());
        QVERIFY(!m_store->read(TokenManager::tokenKey));
    }

    void legacySettingsTokenMovesToTheStore_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("legacy");
        QTest::addColumn<QString>("expected");
        // A null stored value makes the test skip the write, so the store starts with no entry at
        // all.
        QTest::newRow("only in the settings") << QString() << "legacy-token"
                                              << "legacy-token";
        // Both places hold a token here. The store's is kept, and the copy in the settings must
        // still disappear.
        QTest::newRow("the store wins") << "stored-token"
                                        << "legacy-token"
                                        << "stored-token";
        // The key exists in the settings with an empty value. It yields no token, yet the key is
        // removed like a real one.
        QTest::newRow("empty in the settings") << QString() << "" << QString();
    }
    void legacySettingsTokenMovesToTheStore()
    {
        QFETCH(QString, stored);
        QFETCH(QString, legacy);
        QFETCH(QString, expected);
        auto store = std::make_shared<MemorySecureStore>();
        if (!stored.isNull())
            store->write(TokenManager::tokenKey, stored);
        // Both places are filled before the store is handed over, because the move happens between
        // setSecureStore and the answer of token().
        QSettings().setValue(TokenManager::tokenKey, legacy);

        TokenManager::setSecureStore(store);
        QCOMPARE(TokenManager::token(), expected);
        QCOMPARE(store->read(TokenManager::tokenKey).value_or(QString()), expected);
        QVERIFY(!QSettings().contains(TokenManager::tokenKey));
        // Every text contains the empty string, so the search makes sense only for a legacy token
        // that is not empty.
        QVERIFY(legacy.isEmpty() || !settingsText().contains(legacy));
    }

    // The settings say whether a device token is stored, never the token: said by every write and deletion of it
    // that the store took.
    void theSettingsSayWhetherATokenIsStored_data()
    {
        // The steps are words separated by spaces and run in order, so "set forget" stores a token
        // and then forgets the device.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QVariant>("said"); // nothing when the settings say nothing
        QTest::newRow("set") << "set" << true << QVariant(true);
        QTest::newRow("remembered with a name") << "remember" << true << QVariant(true);
        QTest::newRow("set, then emptied") << "set empty" << true << QVariant(false);
        QTest::newRow("set, then the device forgotten") << "set forget" << true << QVariant(false);
        QTest::newRow("set, then a reply without one") << "set remember-none" << true << QVariant(false);
        // The store did not take the write, so the settings stay silent instead of claiming a
        // token.
        QTest::newRow("set in a store that cannot be reached") << "set" << false << QVariant();
        // Forgetting is recorded as false even with the store out of reach, unlike a set that
        // failed, which records nothing.
        QTest::newRow("forgotten where the store cannot be reached") << "forget" << false << QVariant(false);
    }
    void theSettingsSayWhetherATokenIsStored()
    {
        QFETCH(QString, steps);
        QFETCH(bool, available);
        QFETCH(QVariant, said);
        const QString token = QStringLiteral("device-token-4");
        m_store->setAvailable(available);
        for (const QString &step : steps.split(u' ')) {
            if (step == u"set")
                TokenManager::setToken(token);
            else if (step == u"remember")
                TokenManager::rememberDevice(token, QStringLiteral("Rui Bila"));
            else if (step == u"empty")
                TokenManager::setToken(QString());
            else if (step == u"forget")
                TokenManager::forgetDevice();
            else if (step == u"remember-none")
                TokenManager::rememberDevice(QString(), QStringLiteral("Rui Bila"));
        }
        // There are three states to tell apart: true, false and nothing said. An invalid QVariant
        // stands for the last and becomes an empty optional.
        const std::optional<bool> expected = said.isValid() ? std::optional(said.toBool()) : std::nullopt;
        QCOMPARE(TokenManager::tokenStoredSetting(), expected);
        QVERIFY(!settingsText().contains(token));
        // The next start follows them.
        TokenManager::setSecureStore(m_store);
        QCOMPARE(TokenManager::hasToken(), expected.value_or(false));
    }

    // An unreachable store's answer is kept for what only asks whether a token is known, but a PIN login, which must
    // have the token, asks the store again, once for all that wait then.
    void aPinLoginAsksAnUnreachableStoreAgain()
    {
        // The token is written straight to the store, so TokenManager has not seen it and has to
        // read it.
        m_store->write(TokenManager::tokenKey, QStringLiteral("device-token-1"));
        m_store->setAvailable(false);
        QVERIFY(TokenManager::token().isEmpty());
        m_store->setAvailable(true);
        QObject context;
        int known = 0;
        TokenManager::whenTokenKnown(&context, [&known] { ++known; });
        // The callback has already run when whenTokenKnown returns, with the empty answer from
        // before, although the store can be reached again.
        QCOMPARE(known, 1);
        QVERIFY(TokenManager::token().isEmpty());
        int read = 0;
        TokenManager::whenTokenRead(&context, [&read] { ++read; });
        TokenManager::whenTokenRead(&context, [&read] { ++read; });
        QCOMPARE(read, 2);
        QCOMPARE(TokenManager::token(), QStringLiteral("device-token-1"));
    }

    void forgetDeviceForgetsEverythingOfIt()
    {
        TokenManager::setToken(QStringLiteral("device-token-2"));
        TokenManager::setName(QStringLiteral("Maria João Santos"));
        const quint32 nonce = TokenManager::newNonce();
        QCOMPARE(QSettings().value(TokenManager::nonceKey).toUInt(), nonce);
        QSettings().setValue(TokenManager::imageOrientationKey, 3);
        // Taken before forgetting, to compare afterwards: the identifier belongs to the
        // installation and has to outlive the device's data.
        const QString vendor = TokenManager::vendorIdentifier();
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        TokenManager::saveUserPhoto(picture);
        // The test polls for the file, so that forgetDevice() meets a photo that is really there.
        QTRY_VERIFY(QFile::exists(TokenManager::userPhotoPath()));

        TokenManager::forgetDevice();
        QVERIFY(TokenManager::token().isNull());
        QVERIFY(!m_store->read(TokenManager::tokenKey));
        QVERIFY(TokenManager::getName().isNull());
        QVERIFY(!QSettings().contains(TokenManager::nameKey));
        QVERIFY(!QFile::exists(TokenManager::userPhotoPath()));
        QVERIFY(!QSettings().contains(TokenManager::nonceKey));
        QVERIFY(!QSettings().contains(TokenManager::imageOrientationKey));
        QCOMPARE(TokenManager::vendorIdentifier(), vendor);
    }

    void emptyTokenForgetsTheName_data()
    {
        QTest::addColumn<QString>("token");
        QTest::newRow("empty") << QStringLiteral("");
        QTest::newRow("null") << QString();
    }
    void emptyTokenForgetsTheName()
    {
        QFETCH(QString, token);
        TokenManager::setToken(QStringLiteral("device-token-3"));
        TokenManager::setName(QStringLiteral("Ana Tembe"));
        TokenManager::setToken(token);
        QVERIFY(TokenManager::token().isNull());
        QVERIFY(!m_store->read(TokenManager::tokenKey));
        QVERIFY(TokenManager::getName().isNull());
        QVERIFY(!QSettings().contains(TokenManager::nameKey));
    }

    void deviceIdIsTheHexDigestOfTheVendorIdentifier()
    {
        const QString vendor = TokenManager::vendorIdentifier();
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                     .match(vendor)
                     .hasMatch(),
                 qPrintable(vendor));
        QCOMPARE(TokenManager::vendorIdentifier(), vendor);

        const QString deviceId = TokenManager::deviceId();
        // SHA-256 gives 32 bytes, which toHex() turns into 64 lowercase hex digits, the form
        // checked next.
        QCOMPARE(deviceId,
                 QString::fromLatin1(QCryptographicHash::hash(vendor.toUtf8(), QCryptographicHash::Sha256).toHex()));
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(deviceId).hasMatch());
        QCOMPARE(TokenManager::deviceId(), deviceId);

        // A new installation (settings gone) gets a new identifier.
        QSettings().clear();
        QVERIFY(TokenManager::vendorIdentifier() != vendor);
    }

    void userPhotoRoundTrips()
    {
        QVERIFY(TokenManager::loadUserPhoto().isNull());
        QImage picture(4, 2, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        // The picture is not square and one corner differs from the fill, so a swapped size or a
        // moved pixel shows. Orientation 3 below turns 4 by 2 into 2 by 4.
        picture.setPixelColor(0, 0, Qt::green);
        TokenManager::saveUserPhoto(picture);
        QTRY_VERIFY(!TokenManager::loadUserPhoto().isNull());

        const QImage loaded = TokenManager::loadUserPhoto();
        QCOMPARE(loaded.size(), QSize(4, 2));
        QCOMPARE(loaded.pixelColor(0, 0), QColor(Qt::green));

        // Stored orientation 3 ("right") turns the picture a quarter.
        QSettings().setValue(TokenManager::imageOrientationKey, 3);
        QCOMPARE(TokenManager::loadUserPhoto().size(), QSize(2, 4));

        TokenManager::deleteUserPhoto();
        QVERIFY(TokenManager::loadUserPhoto().isNull());
        TokenManager::deleteUserPhoto(); // a missing file is no error
    }

    void nameIsStoredAndRemoved()
    {
        TokenManager::setName(QStringLiteral("João Machava"));
        QCOMPARE(TokenManager::getName(), QStringLiteral("João Machava"));
        TokenManager::setName(QString());
        // A null name removes the key itself and leaves no empty entry behind.
        QVERIFY(!QSettings().contains(TokenManager::nameKey));
    }
};

NORVIK_TEST_MAIN(TestTokenManager)
} // namespace TestTokenManagerScope
#include "TestTokenManager.moc"
