/*
 * Checks the version text and the opening of store and web pages, both of which depend on stored
 * settings. A catcher registered for https records each address, so no browser starts and the
 * tests can compare what was opened. Settings and the catcher's list are emptied before each test,
 * because a stored build number or page template changes the results.
 */
#include "support/TestRegistry.h"
#include "ui/extensions/ApplicationAdditions.h"
#include "ui/extensions/ApplicationStore.h"

#include <QDesktopServices>
#include <QSettings>
#include <QtTest>

namespace TestApplicationAdditionsScope {

// Takes the URLs the application opens, in place of the system's handler.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

class TestApplicationAdditions : public QObject
{
    Q_OBJECT

private:
    UrlCatcher catcher;

private Q_SLOTS:
    void initTestCase()
    {
        // QSettings without arguments finds its storage by these names, so they are set before the
        // first use, and they keep the tests' values apart from other programs' settings.
        QCoreApplication::setOrganizationName(QStringLiteral("NorvikTests"));
        QCoreApplication::setApplicationName(QStringLiteral("TestApplicationAdditions"));
        QCoreApplication::setApplicationVersion(QStringLiteral("2.3"));
        // The handler is called by name through the meta-object system, so open() has to stay a
        // slot that takes one QUrl.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    }

    void init()
    {
        QSettings().clear();
        catcher.opened.clear();
    }

    void cleanupTestCase()
    {
        QSettings().clear();
        // Unregistered before the catcher, a member of this object, is destroyed.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    void theVersionCarriesTheBuildNumber_data()
    {
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("version");
        QTest::newRow("build 41") << "41"
                                  << "2.3.41";
        QTest::newRow("no build number") << QString() << "2.3";
    }

    void theVersionCarriesTheBuildNumber()
    {
        QFETCH(QString, build);
        QFETCH(QString, version);
        // A null build leaves the setting absent, which is a different case from storing an empty
        // text.
        if (!build.isNull())
            QSettings().setValue(ApplicationAdditions::buildNumberSetting, build);
        QCOMPARE(ApplicationAdditions::version(), version);
        QCOMPARE(ApplicationAdditions::versionWithRevision(), version);
    }

    void theStorePagesOpenOnlyWithATemplate()
    {
        // init() has cleared the settings, so there is no template yet: both calls must return
        // false and open nothing.
        QVERIFY(!ApplicationStore::openApplicationPageOnStore(123));
        QVERIFY(!ApplicationStore::openApplicationUpdatePageOnStore(123));
        QVERIFY(catcher.opened.isEmpty());

        QSettings settings;
        settings.setValue(ApplicationStore::productPageTemplateSetting, "https://store.example/app/id%1");
        settings.setValue(ApplicationStore::updatePageTemplateSetting, "https://store.example/updates?app=%1");
        QVERIFY(ApplicationStore::openApplicationPageOnStore(123));
        // 4000000000 is above 2147483647, the largest signed 32-bit value, so this fails if the id
        // passes through a signed int on its way to the address.
        QVERIFY(ApplicationStore::openApplicationUpdatePageOnStore(4000000000u));
        QCOMPARE(catcher.opened,
                 (QList<QUrl>{QUrl("https://store.example/app/id123"),
                              QUrl("https://store.example/updates?app=4000000000")}));
    }

    void anEmptyUrlDoesNotOpen()
    {
        QVERIFY(!ApplicationStore::open(QUrl()));
        QVERIFY(ApplicationStore::open(QUrl("https://bank.example/")));
        QVERIFY(ApplicationAdditions::validateOpenURL(QUrl("https://bank.example/help")));
        // The two entries are the two bank addresses; the empty URL must not reach the handler.
        QCOMPARE(catcher.opened.size(), 2);
    }
};

NORVIK_TEST_MAIN(TestApplicationAdditions)
} // namespace TestApplicationAdditionsScope
#include "TestApplicationAdditions.moc"
