/*
 * Feeds single movements in JSON to the detail screen and compares its five title and detail
 * pairs, without logging in or showing a window. lines_data() varies the amount, place and date,
 * and lines() parses the movement, sets it, loads the view and reads the labels. The last line is
 * an attributed text, so its sign colour is checked along with its string. The sign, its colour
 * and the credit or debit word are expected to agree with each other in every row.
 */
#include "client/models/cards/CardMovementWrapper.h"
#include "features/cards/screens/CardMovementsDetailViewController.h"
#include "platform/NVLocalized.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/AttributedString.h"
#include "support/AppFixture.h"
#include "support/BrandLook.h"
#include "support/PinnedTimeZone.h"
#include "support/TestRegistry.h"
#include "ui/style/BrandPalette.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

namespace TestCardMovementsDetailViewControllerScope {

// The five lines of one card movement, from the movement as the server sends it.
class TestCardMovementsDetailViewController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The expected 10-05-24 rests on the zone: 18:20:41 UTC is 20:20:41 in Maputo, two hours
        // ahead, while a zone six hours ahead would already show the 11th.
        pinTimeZone("Africa/Maputo");
        applyBrandLook();
    }

    void lines_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QColor>("signColour"); // invalid: no coloured sign

        // Shared middle part of the JSON. It ends in a comma because each row puts a description
        // before it and the amount after it.
        const QByteArray dated = R"("requestDateTime":"2024-05-10T18:20:41.000Z","terminalLocation":"Maputo",)";
        QTest::newRow("a debit") << (R"({"description":"Compra",)" + dated + R"("amount":"-12.50","currency":"MZN"})")
                                 << "Maputo"
                                 << "10-05-24" << NVLocalized("DEBIT") << QStringLiteral("- 12,50\u00A0MZN")
                                 << QColor(Qt::red);
        QTest::newRow("zero is neither credit nor debit")
            << (R"({"description":"Compra",)" + dated + R"("amount":"0","currency":"MZN"})") << "Maputo"
            << "10-05-24"
            << "-" << QStringLiteral("0,00\u00A0MZN") << QColor();
        // The sign follows the amount as displayed, not as sent: -0.004 becomes 0,00 at two
        // decimals, so the type is "-" and no minus is shown.
        QTest::newRow("an amount that rounds to zero")
            << (R"({"description":"Compra",)" + dated + R"("amount":"-0.004","currency":"MZN"})") << "Maputo"
            << "10-05-24"
            << "-" << QStringLiteral("0,00\u00A0MZN") << QColor();
        QTest::newRow("a credit") << (R"({"description":"Compra",)" + dated + R"("amount":"7","currency":"MZN"})")
                                  << "Maputo"
                                  << "10-05-24" << NVLocalized("CREDIT") << QStringLiteral("+ 7,00\u00A0MZN")
                                  << BrandPalette::brandGreen();
        // "NaN" can pass a text-to-number conversion, so it needs its own row: type and value both
        // become a lone "-", with no currency.
        QTest::newRow("an amount that is not a number")
            << (R"({"description":"Compra",)" + dated + R"("amount":"NaN","currency":"MZN"})") << "Maputo"
            << "10-05-24"
            << "-"
            << "-" << QColor();
        // The two missing fields are treated differently: an absent place leaves its line empty,
        // an absent date shows "-".
        QTest::newRow("no place and no date")
            << QByteArray(R"({"description":"Compra","amount":"-1","currency":"MZN"})") << ""
            << "-" << NVLocalized("DEBIT") << QStringLiteral("- 1,00\u00A0MZN") << QColor(Qt::red);
    }
    void lines()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, place);
        QFETCH(QString, date);
        QFETCH(QString, type);
        QFETCH(QString, value);
        QFETCH(QColor, signColour);
        CardMovementsDetailViewController screen(AppFixture::calls());
        screen.setMovement(CardMovementWrapper::parse<CardMovementWrapper>(QJsonDocument::fromJson(json).object()));
        screen.resize(375, 667);
        // Builds the view without putting it on screen, which is enough for reading label texts.
        // The movement and the size are already set at this point.
        screen.loadViewIfNeeded();

        // Comparing the titles as one list checks their order and that rowCount is five, which the
        // fixed row numbers 0 to 4 below depend on.
        QStringList titles;
        for (int row = 0; row < CardMovementsDetailViewController::rowCount; ++row)
            titles.append(screen.titleLabel(row)->text());
        QCOMPARE(titles,
                 (QStringList{NVLocalized("TRANSFER_DESCRIPTION"), NVLocalized("Generic.Local"),
                              NVLocalized("OPERATION_DATE"), NVLocalized("BANK_CHECK_TYPE"), NVLocalized("VALUE")}));
        QCOMPARE(screen.detailLabel(0)->text(), QStringLiteral("Compra"));
        QCOMPARE(screen.detailLabel(1)->text(), place);
        QVERIFY(screen.detailLabel(1)->wordWrap());
        QCOMPARE(screen.detailLabel(2)->text(), date);
        QCOMPARE(screen.detailLabel(3)->text(), type);
        const AttributedString shown = screen.valueLabel()->attributedText();
        QCOMPARE(shown.string(), value);
        // An invalid colour marks the rows without a sign. Otherwise the first run has to hold the
        // sign's colour, and value_or() turns a run without one into a failed compare. The other
        // branch looks for a sign with a space after it, so the lone "-" of an unreadable amount
        // passes.
        if (signColour.isValid())
            QCOMPARE(shown.runs().constFirst().color.value_or(QColor()), signColour);
        else
            QVERIFY(!shown.string().startsWith(QStringLiteral("+ "))
                    && !shown.string().startsWith(QStringLiteral("- ")));
    }
};

NORVIK_TEST_MAIN(TestCardMovementsDetailViewController)
} // namespace TestCardMovementsDetailViewControllerScope
#include "TestCardMovementsDetailViewController.moc"
