/*
 * Sums a selection of operations per currency and checks the totals, their order and the size of
 * the alert that shows them. Each description becomes an operation, totalsOf sorts the amounts
 * into total, instant and scheduled sums, and shown turns each of these into texts that can be
 * compared with the table. The alert size is then asked from the same totals, so a currency that
 * drops out of them affects the height as well.
 */
#include "client/models/operations/PendingOperationWrapper.h"
#include "features/approvals/screens/SelectedOperationInfoViewController.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestSelectedOperationInfoScope {

// "100 MZN", "40 MZN scheduled", "50 USD others"
std::shared_ptr<PendingOperationWrapper> operation(const QString &description)
{
    // Amount and currency go by position; the words after them only need to be present, in
    // whatever order.
    const QStringList parts = description.split(u' ');
    auto operation = std::make_shared<PendingOperationWrapper>();
    operation->amount = parts.value(0);
    operation->currency = parts.value(1);
    operation->schedulingType = parts.contains(QStringLiteral("scheduled")) ? 1 : 0;
    operation->needsOtherSignatures = parts.contains(QStringLiteral("others"));
    operation->selected = true;
    return operation;
}

// Follows the order of the currency list and looks each amount up by its currency, so the
// comparison covers the order too.
QStringList shown(const SelectedOperationInfoViewController::Sums &sums)
{
    QStringList texts;
    for (const QString &currency : sums.currencies)
        texts.append(sums.values.value(currency).toString() + u' ' + currency);
    return texts;
}

// The sums of a selection per currency: all, instant, scheduled; and the alert's height.
class TestSelectedOperationInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sumsByCurrency_data()
    {
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<QStringList>("total");
        QTest::addColumn<QStringList>("instant");
        QTest::addColumn<QStringList>("scheduled");
        QTest::addColumn<int>("height");
        // The operation that needs other signatures counts in the total, 100 + 50 = 150, but in
        // neither the instant nor the scheduled sum.
        QTest::newRow("one needs others") << QStringList{"100 MZN", "50 MZN others"} << QStringList{"150 MZN"}
                                          << QStringList{"100 MZN"} << QStringList() << 150;
        QTest::newRow("three currencies")
            << QStringList{"1 MZN", "2 USD", "3 EUR"} << QStringList{"1 MZN", "2 USD", "3 EUR"}
            << QStringList{"1 MZN", "2 USD", "3 EUR"} << QStringList() << 200;
        // An empty selection still gives an alert of height 100; one currency takes 150 and three
        // take 200.
        QTest::newRow("nothing") << QStringList() << QStringList() << QStringList() << QStringList() << 100;
        QTest::newRow("instant and scheduled") << QStringList{"100 MZN", "40 MZN scheduled"} << QStringList{"140 MZN"}
                                               << QStringList{"100 MZN"} << QStringList{"40 MZN"} << 150;
        // 100 - 100 leaves MZN at zero, so it disappears from the sums and the height is that of
        // USD alone.
        QTest::newRow("a currency that cancels out")
            << QStringList{"100 MZN", "-100 MZN", "5 USD"} << QStringList{"5 USD"} << QStringList{"5 USD"}
            << QStringList() << 150;
        // The running sum goes 100, 0, 30: touching zero on the way must neither lose the currency
        // nor list it twice.
        QTest::newRow("a step of exactly zero") << QStringList{"100 MZN", "-100 MZN", "30 MZN"} << QStringList{"30 MZN"}
                                                << QStringList{"30 MZN"} << QStringList() << 150;
        // Binary floating point would give 0.30000000000000004 here; the sum must read 0.3,
        // without a trailing zero.
        QTest::newRow("exact decimals") << QStringList{"0.10 MZN", "0.20 MZN"} << QStringList{"0.3 MZN"}
                                        << QStringList{"0.3 MZN"} << QStringList() << 150;
    }
    void sumsByCurrency()
    {
        QFETCH(QStringList, selection);
        QFETCH(QStringList, total);
        QFETCH(QStringList, instant);
        QFETCH(QStringList, scheduled);
        QFETCH(int, height);
        QList<std::shared_ptr<PendingOperationWrapper>> operations;
        for (const QString &description : selection)
            operations.append(operation(description));

        const auto totals = SelectedOperationInfoViewController::totalsOf(operations);

        QCOMPARE(shown(totals.total), total);
        QCOMPARE(shown(totals.instant), instant);
        QCOMPARE(shown(totals.scheduled), scheduled);
        // Counts operations and not currencies: the selection that cancels out has three
        // operations and one currency left.
        QCOMPARE(totals.count, selection.size());
        QCOMPARE(SelectedOperationInfoViewController::alertSize(totals), QSize(300, height));
    }
};

NORVIK_TEST_MAIN(TestSelectedOperationInfo)
} // namespace TestSelectedOperationInfoScope
#include "TestSelectedOperationInfo.moc"
