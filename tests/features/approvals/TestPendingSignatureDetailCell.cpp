/*
 * Turns short member descriptions into a pending operation, shows it in the detail cell and
 * compares labels, chart, list sizes and height with a table of expected values. The builder feeds
 * both setWrapper, which fills the cell, and the static openHeight, which works from the operation
 * alone, so the height is checked apart from what the cell shows. A second test fills one
 * signature row directly and looks at its texts and layout.
 */
#include "client/models/operations/OperationSigningMemberWrapper.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "features/approvals/cells/PendingSignatureDetailCell.h"
#include "features/approvals/cells/SignedTableViewCell.h"
#include "platform/lists/TableView.h"
#include "support/PinnedTimeZone.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QTest>

namespace TestPendingSignatureDetailCellScope {

// "50s" a member of weight 50 who signed; "20p" one of weight 20 who did not.
std::shared_ptr<PendingOperationWrapper> operation(const QStringList &members)
{
    // The suffix letter stays in the name, while the weight comes from what stands before it.
    auto operation = std::make_shared<PendingOperationWrapper>();
    for (const QString &description : members) {
        auto member = std::make_shared<OperationSigningMemberWrapper>();
        member->name = description;
        // Removes one character and reads the rest, so "50s" gives 50 and "0p" gives 0. A
        // description needs exactly one letter at its end.
        member->weight = description.chopped(1).toFloat();
        // The date is what sets a signed member apart; no other field says so here.
        if (description.endsWith(u's'))
            member->date = QDateTime(QDate(2024, 5, 10), QTime(9, 0));
        operation->signatureList.append(member);
    }
    return operation;
}

// The signatures of a pending operation: the pie's share, the two percentages, the member lists and the open
// height.
class TestPendingSignatureDetailCell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sharesListsAndHeight_data()
    {
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<QString>("signedText");
        QTest::addColumn<QString>("pendingText");
        QTest::addColumn<double>("wedge");
        QTest::addColumn<int>("signedRows");
        QTest::addColumn<int>("pendingRows");
        QTest::addColumn<int>("openHeight");
        // The heights in this table are 254 plus 60 for each listed member: here 254 + 3 * 60 =
        // 434.
        QTest::newRow("50s 30s 20p") << QStringList{"50s", "30s", "20p"} << "80%"
                                     << "20%" << 80.0 << 2 << 1 << 434;
        // 70 + 60 is 130, so the signed share is held at 100 and the pending share at 0 instead of
        // -30.
        QTest::newRow("over 100") << QStringList{"70s", "60s"} << "100%"
                                  << "0%" << 100.0 << 2 << 0 << 374;
        // Without members nothing is divided by a total weight: the signed share is 0 and the
        // pending text is the full 100%.
        QTest::newRow("no members") << QStringList() << "0%"
                                    << "100%" << 0.0 << 0 << 0 << 254;
        QTest::newRow("signed weight 0 is listed") << QStringList{"50s", "0s", "50p"} << "50%"
                                                   << "50%" << 50.0 << 2 << 1 << 434;
        // The unsigned member of weight 0 has no row and adds no height: two rows give 254 + 120 =
        // 374.
        QTest::newRow("unsigned weight 0 is not") << QStringList{"50s", "0p", "50p"} << "50%"
                                                  << "50%" << 50.0 << 1 << 1 << 374;
    }
    void sharesListsAndHeight()
    {
        QFETCH(QStringList, members);
        QFETCH(QString, signedText);
        QFETCH(QString, pendingText);
        QFETCH(double, wedge);
        QFETCH(int, signedRows);
        QFETCH(int, pendingRows);
        QFETCH(int, openHeight);
        const auto shown = operation(members);
        PendingSignatureDetailCell cell;
        cell.resize(375, openHeight);
        cell.setWrapper(shown);
        QCOMPARE(cell.labelSignedPercentage()->text(), signedText);
        QCOMPARE(cell.labelPendingPercentage()->text(), pendingText);
        QCOMPARE(cell.chartPercentage(), wedge);
        QCOMPARE(cell.tableView()->numberOfRowsInSection(0), signedRows);
        QCOMPARE(cell.tableView()->numberOfRowsInSection(1), pendingRows);
        QCOMPARE(PendingSignatureDetailCell::openHeight(*shown), openHeight);
    }

    void aRowShowsAtMostAHundredPercentAndTheCalendarYearInPortuguese()
    {
        // The date below is built in local time, so the zone is fixed first.
        pinTimeZone(QByteArrayLiteral("UTC"));
        auto member = std::make_shared<OperationSigningMemberWrapper>();
        member->name = QStringLiteral("Ana Tembe");
        member->weight = 120;
        // The last days of December belong to the next week-based year.
        member->date = QDateTime(QDate(2024, 12, 30), QTime(9, 5));
        // 30 December 2024 falls in ISO week 1 of 2025, so a format using the week-based year
        // would show 2025.
        SignedTableViewCell row;
        row.resize(320, SignedTableViewCell::rowHeight);
        row.setWrapper(member);
        QCOMPARE(row.percentageLabel()->text(), QStringLiteral("100%"));
        // Portuguese month names, whatever the device's language.
        QCOMPARE(row.dateLabel()->text(), QStringLiteral("30/dez. /2024   09:05"));
        // The date has a line of its own under the name, already before the row is first shown.
        QVERIFY(row.dateLabel()->geometry().top() > row.nameLabel()->geometry().bottom());
    }
};

NORVIK_TEST_MAIN(TestPendingSignatureDetailCell)
} // namespace TestPendingSignatureDetailCellScope
#include "TestPendingSignatureDetailCell.moc"
