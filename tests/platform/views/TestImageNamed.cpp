/*
 * Checks that imageNamed() gives the same 24 by 24 picture with or without the file's extension,
 * hands later calls the pixels it already has, and answers a name it cannot serve with a null
 * image.
 */
#include "platform/views/ImageNamed.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestImageNamedScope {

class TestImageNamed : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void found_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("by name") << QStringLiteral("icon_menu");
        QTest::newRow("with extension") << QStringLiteral("icon_menu.svg");
    }

    void found()
    {
        QFETCH(QString, name);
        const QImage image = imageNamed(name);
        QCOMPARE(image.size(), QSize(24, 24));
        // Drawn, not an empty canvas.
        QVERIFY(image.pixelColor(12, 12).alpha() > 0);
    }

    // Drawn once: every call shares the first one's pixels.
    void drawnOnce()
    {
        const QImage first = imageNamed(QStringLiteral("icon_menu"));
        // Equal addresses mean one shared buffer, not two equal pictures. constBits() is needed
        // here: bits() would detach a shared image into its own copy. Holding `first` keeps the
        // buffer alive for the comparison.
        QCOMPARE(imageNamed(QStringLiteral("icon_menu")).constBits(), first.constBits());
    }

    void missing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("unknown") << QStringLiteral("icon_nothing");
        QTest::newRow("empty") << QString();
        QTest::newRow("outside the images") << QStringLiteral("../strings/pt.json");
    }

    void missing()
    {
        QFETCH(QString, name);
        QVERIFY(imageNamed(name).isNull());
    }
};

NORVIK_TEST_MAIN(TestImageNamed)
} // namespace TestImageNamedScope
#include "TestImageNamed.moc"
