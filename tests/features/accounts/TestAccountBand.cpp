/*
 * Checks the account header on its own, without the app or a server: what its labels read, that
 * they are reused from one account to the next, and how they follow the band's width. Each test
 * shows a band, gives it an account made by account() and reads the labels back.
 */
#include "client/models/accounts/BankAccountWrapper.h"
#include "features/accounts/screens/AccountBand.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButton.h"

#include <QLabel>
#include <QtTest>

namespace TestAccountBandScope {

// Sets only the two fields the tests compare; the others stay as the wrapper makes them.
BankAccountWrapper account(const QString &description, const QString &number)
{
    BankAccountWrapper account;
    account.accountDescription = description;
    account.accountNumber = number;
    return account;
}

// The account header of the account screens: the account on its button, beside the arrow.
class TestAccountBand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty text is expected to come out as "-", each label for itself. The markup row proves
    // that the tags are shown as typed.
    void showsTheAccountOrDashes_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("number");
        QTest::newRow("both") << "Conta à Ordem"
                              << "00012345678901";
        QTest::newRow("no description") << ""
                                        << "00012345678901";
        QTest::newRow("neither") << ""
                                 << "";
        QTest::newRow("markup stays text") << "<b>Conta</b> à Ordem"
                                           << "00012345678901";
    }
    void showsTheAccountOrDashes()
    {
        QFETCH(QString, description);
        QFETCH(QString, number);
        AccountBand band(Qt::white);
        band.resize(375, 70);
        band.show();
        // Before the first showAccount the description label is hidden; the call is what brings it
        // up.
        QVERIFY(!band.descriptionLabel()->isVisible());

        band.showAccount(account(description, number));

        QVERIFY(band.descriptionLabel()->isVisible() && band.numberLabel()->isVisible());
        QCOMPARE(band.descriptionLabel()->text(), description.isEmpty() ? QStringLiteral("-") : description);
        QCOMPARE(band.numberLabel()->text(), number.isEmpty() ? QStringLiteral("-") : number);
        QCOMPARE(band.descriptionLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(band.numberLabel()->textFormat(), Qt::PlainText);
        // The number's size is taken through QFontInfo, since QFont::pixelSize() gives -1 for a
        // font set in points.
        QCOMPARE(band.descriptionLabel()->font().pixelSize(), QFontInfo(band.numberLabel()->font()).pixelSize() - 2);
    }

    // Every account shown reuses the two labels; a click on them is the button's.
    void anotherAccountReusesTheLabels()
    {
        AccountBand band(Qt::white);
        band.resize(375, 70);
        band.show();
        // The click below is sent to the label, not the button, and must still be counted once.
        int clicks = 0;
        connect(band.button(), &QAbstractButton::clicked, this, [&] { ++clicks; });

        band.showAccount(account(QStringLiteral("Conta à Ordem"), QStringLiteral("00012345678901")));
        band.showAccount(account(QStringLiteral("Conta em Dólares"), QStringLiteral("00012345678903")));

        // Two accounts shown and still two labels: a second pair would make it four.
        QCOMPARE(band.findChildren<QLabel *>().size(), 2);
        QCOMPARE(band.numberLabel()->text(), QStringLiteral("00012345678903"));
        QTest::mouseClick(band.numberLabel(), Qt::LeftButton);
        QCOMPARE(clicks, 1);
    }

    // The labels span the band but the arrow's 40 points, at whatever width the band is given.
    void theLabelsFollowTheBandsWidth()
    {
        AccountBand band(Qt::white);
        band.resize(375, 70);
        band.show();
        band.showAccount(account(QStringLiteral("Conta à Ordem"), QStringLiteral("00012345678901")));
        QWidget *labels = band.numberLabel()->parentWidget();
        // 375 wide less the arrow's 40 leaves 335.
        QCOMPARE(labels->geometry(), QRect(0, 0, 335, 70));

        // Both sides change after the account is shown: 320 less 40 gives 280, and the height goes
        // from 70 to 110.
        band.resize(320, 110);
        QCOMPARE(labels->geometry(), QRect(0, 0, 280, 110));
        QVERIFY(band.numberLabel()->geometry().right() < 280);
    }
};

NORVIK_TEST_MAIN(TestAccountBand)
} // namespace TestAccountBandScope
#include "TestAccountBand.moc"
