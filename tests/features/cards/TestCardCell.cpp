/*
 * Builds single card tiles from JSON and reads back what they show, with no login or server in
 * between. Each row of tile_data() carries a JSON object and the two date texts expected from it.
 * tile() parses the object into a card, sets it on a CardCell and shows the cell before it looks
 * at labels and buttons. The captions, the hidden balance and the button texts are held to the
 * same values in every row.
 */
#include "client/models/cards/CardWrapper.h"
#include "features/cards/cells/CardCell.h"
#include "support/BrandLook.h"
#include "support/PinnedTimeZone.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButton.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

namespace TestCardCellScope {

// A card tile filled from the card as the server sends it.
class TestCardCell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Dates arrive as UTC instants, so a fixed zone keeps the month and year on the tile from
        // depending on the machine that runs the test.
        pinTimeZone("Africa/Maputo");
        applyBrandLook();
    }

    void tile_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("validFrom");
        QTest::addColumn<QString>("expiresIn");

        QTest::newRow("debit, both dates")
            << QByteArray(R"({"cardNumber":"428563******4471","product":"CRT_DEBITO",)"
                          R"("issueDate":"2016-03-05T00:00:00.000Z","expiryDate":"2019-03-31T00:00:00.000Z",)"
                          R"("balance":{"amount":"100.00","currency":"MZN"}})")
            << "03/16"
            << "03/19";
        // Differs from the debit row in number, product and balance, yet expects the same texts:
        // 2016-03-05 gives 03/16 and 2019-03-31 gives 03/19.
        QTest::newRow("credit, same tile")
            << QByteArray(R"({"cardNumber":"512345******1234","product":"CRT_CREDITO",)"
                          R"("issueDate":"2016-03-05T00:00:00.000Z","expiryDate":"2019-03-31T00:00:00.000Z",)"
                          R"("balance":{"amount":"48250.00","currency":"MZN"}})")
            << "03/16"
            << "03/19";
        QTest::newRow("missing dates: no text")
            << QByteArray(R"({"cardNumber":"637095******2210","product":"CRT_PREPAGO"})") << ""
            << "";
        // A date that cannot be read blanks its own label and leaves the other alone: "ontem"
        // gives an empty text while the expiry still gives 03/19.
        QTest::newRow("an unreadable date: no text")
            << QByteArray(R"({"cardNumber":"<b>1</b>","issueDate":"ontem","expiryDate":"2019-03-31T00:00:00.000Z"})")
            << ""
            << "03/19";
    }
    void tile()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, validFrom);
        QFETCH(QString, expiresIn);
        const auto card = CardWrapper::parse<CardWrapper>(QJsonDocument::fromJson(json).object());
        CardCell cell;
        cell.resize(343, 216);
        cell.setCard(card);
        // A child widget counts as visible only once its window is shown. Without this the checks
        // for hidden labels would pass for any tile and those for the two buttons would fail.
        cell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cell));
        QCOMPARE(cell.cardNumberLabel()->text(), card->cardNumber);
        // text() returns "<b>1</b>" unchanged whether or not the label renders it as bold, so the
        // format has to be checked apart from the text.
        QCOMPARE(cell.cardNumberLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(cell.validFromLabel()->text(), validFrom);
        QCOMPARE(cell.expiresInLabel()->text(), expiresIn);
        QCOMPARE(cell.validFromCaption()->text(), QStringLiteral("Desde"));
        QCOMPARE(cell.expiresInCaption()->text(), QStringLiteral("Até"));
        // Every product shows the same tile: no balance, no add button.
        QVERIFY(!cell.availableBalanceLabel()->isVisible());
        QVERIFY(!cell.availableBalanceInfoLabel()->isVisible());
        QVERIFY(!cell.addBtn()->isVisible());
        QCOMPARE(cell.movBtn()->text(), QStringLiteral("Movimentos"));
        QCOMPARE(cell.cancelBtn()->text(), QStringLiteral("Cancelar cartão"));
        QVERIFY(cell.movBtn()->isVisible() && cell.cancelBtn()->isVisible());
    }
};

NORVIK_TEST_MAIN(TestCardCell)
} // namespace TestCardCellScope
#include "TestCardCell.moc"
