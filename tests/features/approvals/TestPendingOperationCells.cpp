/*
 * Checks how a group of pending operations is summed up and how one operation is drawn on its
 * card. The free functions build wrappers by hand, so no server is involved: operation() makes
 * one, threeOperations() puts three in a group and runs GroupBalanceCheck on it, and member()
 * makes a signer. The group tests then ask static functions of PendingOperationContentCell, while
 * the card tests fill in a wrapper first and hand it to a SubOperationContentCell through
 * setWrapper(). The cards are not shown on screen, so visibility is asked with isVisibleTo(&card),
 * which tells what would show if the card did.
 */
#include "client/models/operations/BatchOperationFileWrapper.h"
#include "client/models/operations/OperationSigningMemberWrapper.h"
#include "client/models/operations/PendingOperationGroupWrapper.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "features/approvals/cells/PendingOperationContentCell.h"
#include "features/approvals/cells/SubOperationContentCell.h"
#include "features/approvals/models/GroupBalanceCheck.h"
#include "platform/NVLocalized.h"
#include "support/TestRegistry.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QTest>

namespace TestPendingOperationCellsScope {

// The amount doubles as the operation id, so operations need different amounts to have different
// ids. The balance of 30000.00 covers the 6000.00 that threeOperations() can select at most; a
// test that wants a shortfall lowers the group's balance itself.
std::shared_ptr<PendingOperationWrapper> operation(const QString &amount, bool selected = false)
{
    auto operation = std::make_shared<PendingOperationWrapper>();
    operation->operationId = amount;
    operation->sourceAccountNumber = QStringLiteral("00045678901241");
    operation->balance = QStringLiteral("30000.00");
    operation->currency = QStringLiteral("MZN");
    operation->amount = amount;
    operation->selected = selected;
    return operation;
}

// Takes one flag per operation, in the order 1000, 2000, 3000; a list shorter than three would be
// read past its end. The balance check runs once the group is complete, and a test that changes
// the balance or a selection afterwards has to run it again.
std::shared_ptr<PendingOperationGroupWrapper> threeOperations(const QList<bool> &selected)
{
    auto group = std::make_shared<PendingOperationGroupWrapper>(operation(QStringLiteral("1000.00"), selected[0]));
    group->addOperation(operation(QStringLiteral("2000.00"), selected[1]));
    group->addOperation(operation(QStringLiteral("3000.00"), selected[2]));
    GroupBalanceCheck::check(*group);
    return group;
}

// "50s" a member of weight 50 who signed, "0p" one of weight 0 who did not, "30s me" the customer.
std::shared_ptr<OperationSigningMemberWrapper> member(const QString &description)
{
    auto member = std::make_shared<OperationSigningMemberWrapper>();
    // The weight is the text before the first "s" or "p": in "50s me" that letter is at index 2,
    // which leaves "50" and a weight of 50.
    member->weight = description.left(description.indexOf(QRegularExpression(QStringLiteral("[sp]")))).toFloat();
    // A null date stands for not signed. "50p me" holds no "s", so it gives the customer's own
    // member without a signature.
    member->date = description.contains(u's') ? QDateTime(QDate(2024, 5, 10), QTime(9, 0)) : QDateTime();
    member->user = description.endsWith(QStringLiteral(" me"));
    member->name = description;
    return member;
}

// The approvals cells: the body's size and summary rows, and the operation card's icons, counts and looks.
class TestPendingOperationCells : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The height is worked out from the group alone, without building a cell. Passing true takes
    // 500 off for the same three operations, 1060 against 560.
    void bodyHeightCountsCardsWithoutLayout()
    {
        const auto group = threeOperations({false, true, false});
        QCOMPARE(PendingOperationContentCell::expectedCellSizeForWrapper(*group), 1060.0);
        QCOMPARE(PendingOperationContentCell::expectedCellSizeForWrapper(*group, true), 560.0);
    }

    // With everything selected the total is 1000 + 2000 + 3000 = 6.000,00, well under the balance
    // of 30.000,00, so the remainder row keeps its dash and stays black. With nothing selected the
    // total is a dash too, not a zero.
    void summaryRows_data()
    {
        QTest::addColumn<QList<bool>>("selected");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QColor>("remainderColor");
        QTest::newRow("nothing selected")
            << QList<bool>{false, false, false}
            << QStringList{"30.000,00\u00A0MZN", "-", NVLocalized("Aprovals.AccountState.None"), "-", "0 / 3"}
            << QColor(Qt::black);
        QTest::newRow("all selected") << QList<bool>{true, true, true}
                                      << QStringList{"30.000,00\u00A0MZN", "6.000,00\u00A0MZN",
                                                     NVLocalized("Aprovals.AccountState.OK"), "-", "3 / 3"}
                                      << QColor(Qt::black);
    }
    void summaryRows()
    {
        QFETCH(QList<bool>, selected);
        QFETCH(QStringList, values);
        QFETCH(QColor, remainderColor);
        const auto group = threeOperations(selected);
        QStringList shown;
        // Collects the rows in order, so a missing, extra or swapped row fails the one comparison
        // below. Row 3 is the remainder, the row whose colour is checked as well.
        for (int row = 0; row < PendingOperationContentCell::summaryRows; ++row)
            shown.append(PendingOperationContentCell::summaryValue(*group, row));
        QCOMPARE(shown, values);
        QCOMPARE(PendingOperationContentCell::summaryValueColor(*group, 3), remainderColor);
    }

    void theShortfallShowsInTheNegativeColour()
    {
        const auto group = threeOperations({true, true, true});
        // Selected operations of 6000 against a balance of 5000 leave 1000 short, and row 3 shows
        // that amount without a sign; the colour alone marks it as negative.
        group->balance = QStringLiteral("5000.00");
        GroupBalanceCheck::check(*group);
        QCOMPARE(PendingOperationContentCell::summaryValue(*group, 3), QStringLiteral("1.000,00\u00A0MZN"));
        QCOMPARE(PendingOperationContentCell::summaryValueColor(*group, 3), group->colorForAccountState());
        // Without the first operation the total is 2000 + 3000 = 5000, exactly the balance. That
        // edge counts as covered, so the dash and the black return.
        group->operations.constFirst()->selected = false;
        GroupBalanceCheck::check(*group);
        QCOMPARE(PendingOperationContentCell::summaryValue(*group, 3), QStringLiteral("-"));
        QCOMPARE(PendingOperationContentCell::summaryValueColor(*group, 3), QColor(Qt::black));
    }

    // The batch flag decides the icon only for type 0, where it turns "now" into "file"; the type
    // 1 row is a batch too and still gets the "once" icon. A type with no icon, such as 7, gives
    // an empty name.
    void schedulingIcons_data()
    {
        QTest::addColumn<quint64>("schedulingType");
        QTest::addColumn<bool>("batch");
        QTest::addColumn<QString>("image");
        QTest::newRow("now") << quint64(0) << false << "icon-scheduling-now";
        QTest::newRow("file") << quint64(0) << true << "icon-scheduling-file";
        QTest::newRow("once") << quint64(1) << true << "icon-scheduling-once";
        QTest::newRow("repeat") << quint64(2) << false << "icon-scheduling-repeat";
        QTest::newRow("unknown") << quint64(7) << false << "";
    }
    void schedulingIcons()
    {
        QFETCH(quint64, schedulingType);
        QFETCH(bool, batch);
        QFETCH(QString, image);
        const auto shown = operation(QStringLiteral("10.00"));
        shown->schedulingType = schedulingType;
        shown->bulkOperation = batch;
        SubOperationContentCell card;
        card.setWrapper(shown);
        QCOMPARE(card.schedulingImage(), image);
        // The badge follows the batch flag alone, whatever the scheduling type.
        QCOMPARE(card.viewBulk()->isVisibleTo(&card), batch);
    }

    // The need for others' signatures wins over the need for the customer's own: the first row
    // sets both and expects the "multiple" icon.
    void requirementIcons_data()
    {
        QTest::addColumn<bool>("others");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("image");
        QTest::newRow("others") << true << true << "icon-sign-requirement-multiple";
        QTest::newRow("own") << false << true << "icon-sign-requirement-single";
        QTest::newRow("nobody") << false << false << "icon-sign-selection-full";
    }
    void requirementIcons()
    {
        QFETCH(bool, others);
        QFETCH(bool, own);
        QFETCH(QString, image);
        const auto shown = operation(QStringLiteral("10.00"));
        shown->needsOtherSignatures = others;
        shown->needsOwnSignature = own;
        SubOperationContentCell card;
        card.setWrapper(shown);
        QCOMPARE(card.requirementImage(), image);
    }

    // The count reads signed over total, leaving out members of weight 0: of "50s", "50p", "0s"
    // and "0p" only the first two count, which gives (1/2). The own look needs the customer's
    // member to have signed and the card to be unlocked.
    void signatureCountAndOwnLook_data()
    {
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("ownLook");
        QTest::newRow("weight 0 counts in neither")
            << QStringList{"50s", "50p", "0s", "0p"} << false << "(1/2)" << false;
        QTest::newRow("own signature") << QStringList{"50s me", "30p", "20p"} << false << "(1/3)" << true;
        QTest::newRow("own signature, locked") << QStringList{"50s me", "30p", "20p"} << true << "(1/3)" << false;
        QTest::newRow("own member, not signed") << QStringList{"50p me", "50s"} << false << "(1/2)" << false;
        QTest::newRow("no members") << QStringList() << false << "(0/0)" << false;
    }
    void signatureCountAndOwnLook()
    {
        QFETCH(QStringList, members);
        QFETCH(bool, locked);
        QFETCH(QString, count);
        QFETCH(bool, ownLook);
        const auto shown = operation(QStringLiteral("10.00"));
        for (const QString &description : members)
            shown->signatureList.append(member(description));
        SubOperationContentCell card;
        // The lock is set before the wrapper, so the card already knows of it when setWrapper()
        // fills it in.
        card.setLockedData(locked);
        card.setWrapper(shown);
        QCOMPARE(card.labelSignatureCount()->text(), count);
        QCOMPARE(card.imageViewCheck()->isVisibleTo(&card), ownLook);
        QCOMPARE(card.imageViewSelected()->isVisibleTo(&card), !locked);
    }

    // A layout check with a long amount, type and file name, so that a badge growing into its
    // neighbours would be caught.
    void theBatchBadgeCoversNoValue()
    {
        const auto batch = operation(QStringLiteral("1850000.00"));
        batch->bulkOperation = true;
        batch->operationTypeDescription = QStringLiteral("Pagamento de salários");
        batch->batchOperation = std::make_shared<BatchOperationFileWrapper>();
        batch->batchOperation->originalFileName = QStringLiteral("salarios_maio_2024.csv");
        SubOperationContentCell card;
        // The size comes first because the geometry read below depends on it.
        card.resize(375, SubOperationContentCell::cellHeight);
        card.setWrapper(batch);
        const QRect badge = card.viewBulk()->geometry();
        for (const QLabel *value : {card.labelTypeValue(), card.labelOriginValue(), card.labelDestinationValue()})
            QVERIFY(!badge.intersects(value->geometry()));
        QVERIFY(!badge.intersects(card.viewAmount()->geometry()));
        // The whole file name shows.
        QLabel *name = card.viewBulk()->findChild<QLabel *>();
        // A label narrower than the advance of its text would clip the name.
        QVERIFY(name->width() >= name->fontMetrics().horizontalAdvance(name->text()));
    }

    void everyCardShowsTheMotive_data()
    {
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("motive");
        QTest::addColumn<QString>("shown");
        QTest::newRow("pending, no motive") << false << QString() << "-";
        QTest::newRow("pending, with a motive") << false << "Aguarda o saldo do dia"
                                                << "Aguarda o saldo do dia";
        QTest::newRow("failed") << true << "Saldo insuficiente"
                                << "Saldo insuficiente";
    }
    void everyCardShowsTheMotive()
    {
        QFETCH(bool, failed);
        QFETCH(QString, motive);
        QFETCH(QString, shown);
        // The look is chosen at construction and each look has its own height, so the resize below
        // has to use the matching one.
        SubOperationContentCell card(failed ? SubOperationContentCell::Look::Failed
                                            : SubOperationContentCell::Look::Pending);
        const auto pending = operation(QStringLiteral("10.00"));
        pending->motive = motive;
        card.resize(375, failed ? SubOperationContentCell::failedCellHeight : SubOperationContentCell::cellHeight);
        card.setWrapper(pending);
        QVERIFY(card.labelMotiveValue()->isVisibleTo(&card));
        // An empty motive shows as a dash, so the row stays in place on a card without one.
        QCOMPARE(card.labelMotiveValue()->text(), shown);
        // Between the destination and the date, overlapping neither.
        QVERIFY(card.labelMotiveValue()->geometry().top() > card.labelDestinationValue()->geometry().bottom());
        QVERIFY(card.labelMotiveValue()->geometry().bottom() < card.labelDate()->geometry().top());
    }

    // The inner scope holds the only shared pointer to the operation. When it ends, wrapper() must
    // turn null, which shows that the card does not keep its operation alive.
    void aCardWhoseOperationHasGoneShowsNothing()
    {
        SubOperationContentCell card;
        {
            const auto shown = operation(QStringLiteral("10.00"));
            card.setWrapper(shown);
            QVERIFY(card.viewData()->isVisibleTo(&card));
        }
        QVERIFY(!card.wrapper());
        // Passes the null wrapper on, as a reuse of the card would. The card has to accept it and
        // hide its data, not leave the former operation's values on show.
        card.setWrapper(card.wrapper());
        QVERIFY(!card.viewData()->isVisibleTo(&card));
    }
};

// The test class is declared in a source file, so Q_OBJECT needs the .moc include that follows;
// without it the meta-object would be undefined at link time.
NORVIK_TEST_MAIN(TestPendingOperationCells)
} // namespace TestPendingOperationCellsScope
#include "TestPendingOperationCells.moc"
