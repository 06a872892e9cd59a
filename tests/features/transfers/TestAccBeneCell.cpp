/*
 * Drives a single destination row, with no form or bank around it, and checks its card, field and
 * clear button after a beneficiary is set, slid, cleared or replaced by null. graca() supplies the
 * beneficiary, drag() plays the pointer, and RecordingForm takes the delegate's place and counts
 * the calls it gets. Each test builds a fresh row and shows it first, because visibility and
 * geometry are read from it.
 */
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "features/transfers/cells/NVAccBeneCell.h"
#include "features/transfers/cells/NVAccBeneCellDelegate.h"
#include "platform/views/ViewEffect.h"
#include "support/AnimationStyle.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVTextField.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace TestAccBeneCellScope {

// Counts the row's calls instead of acting on them, so that a test can tell one call from two.
class RecordingForm : public QObject, public NVAccBeneCellDelegate
{
public:
    int cleared = 0;
    int pressed = 0;
    void didPressBeneButton(NVAccBeneCell *) override { ++pressed; }
    void didClearView() override { ++cleared; }
};

// Builds a new wrapper at each call, so no two tests share one. The name and the destination are
// the two lines the card is expected to show.
std::shared_ptr<BeneficiaryWrapper> graca()
{
    auto beneficiary = std::make_shared<BeneficiaryWrapper>();
    beneficiary->identifier = QStringLiteral("B2");
    beneficiary->name = QStringLiteral("Graça Nhantumbo");
    beneficiary->genericDestination = QStringLiteral("MZ59000300001234567890118");
    return beneficiary;
}

// A press on the card, moves by the offsets, and the release at the last; the pointer's path is fixed on the
// row while the card slides under it.
void drag(QWidget *card, const QList<int> &offsets)
{
    // mapFrom turns a point fixed on the row into the card's own coordinates at the moment of the
    // call. Once the card has slid 40 to the left, the same row point lies 40 further right inside
    // the card, so an offset keeps meaning the distance from the press.
    QWidget *row = card->parentWidget();
    const QPoint start = card->geometry().center();
    const auto at = [card, row, start](int dx) { return card->mapFrom(row, start + QPoint(dx, 0)); };
    QTest::mousePress(card, Qt::LeftButton, {}, at(0));
    for (const int dx : offsets)
        QTest::mouseMove(card, at(dx));
    // The release repeats the last offset, so the list must hold at least one value.
    QTest::mouseRelease(card, Qt::LeftButton, {}, at(offsets.constLast()));
}

// The destination row: the beneficiary card, its slide to the clear button, and a reused row.
class TestAccBeneCell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With instant animations the margins and the alpha can be compared straight after an action,
    // without waiting.
    void initTestCase() { AnimationStyle::setInstant(true); }

    void aBeneficiaryShowsAsACard()
    {
        NVAccBeneCell cell;
        cell.resize(375, NVAccBeneCell::rowHeight);
        cell.show();
        QCOMPARE(ViewEffect::alpha(cell.beneView()), 0.0);
        cell.setBeneficicary(graca());
        QCOMPARE(cell.beneNameLabel()->text(), QStringLiteral("Graça Nhantumbo\nMZ59000300001234567890118"));
        // Plain text keeps a name that happens to contain markup from being rendered as markup.
        QCOMPARE(cell.beneNameLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(ViewEffect::alpha(cell.beneView()), 1.0);
        // The card takes the field's place, so the field must not accept keyboard focus while a
        // beneficiary is set.
        QCOMPARE(cell.accTextField()->focusPolicy(), Qt::NoFocus);
    }

    void slidesOpenAndClosed_data()
    {
        QTest::addColumn<bool>("openAtStart");
        QTest::addColumn<QList<int>>("offsets");
        QTest::addColumn<int>("rightMargin");
        // The clear button is 60 wide: it opens at 80, and half of it is 30. The slide starts at the first move
        // past the recognizer's slop (12 here), which the offsets after it count from.
        QTest::newRow("short drag left stays") << false << QList<int>{-12, -30, -60} << 25;
        // Counted from the first move at -12, the release at -100 is a slide of 88, past the 80 at
        // which the card opens; the row above ends at 48, short of it.
        QTest::newRow("past the button and 20 opens") << false << QList<int>{-12, -50, -100} << 80;
        QTest::newRow("right on a resting card stays") << false << QList<int>{12, 40} << 25;
        // An open card starts at a margin of 80. Released at 52 it has come back 40 from the move
        // at 12, which leaves 40, not below 30, so it stays open. In the next row 65 brings it
        // back 53, which leaves 27, and it closes.
        QTest::newRow("open, a little right stays open") << true << QList<int>{12, 30, 52} << 80;
        QTest::newRow("open, released below half closes") << true << QList<int>{12, 40, 65} << 25;
        QTest::newRow("open, right to the rest closes") << true << QList<int>{12, 50, 90} << 25;
        QTest::newRow("open, left stays open") << true << QList<int>{-12, -40} << 80;
    }
    void slidesOpenAndClosed()
    {
        QFETCH(bool, openAtStart);
        QFETCH(QList<int>, offsets);
        QFETCH(int, rightMargin);
        NVAccBeneCell cell;
        cell.resize(375, NVAccBeneCell::rowHeight);
        cell.show();
        cell.setBeneficicary(graca());
        // The expected margins are built on this width, so a button of another size fails here
        // first.
        QCOMPARE(cell.totalButtonWidth(), 80);
        if (openAtStart)
            cell.setConstraintsToShowButton(false);
        drag(cell.beneView(), offsets);
        QCOMPARE(cell.rightMargin(), rightMargin);
        // At rest both margins are 25; open, the left one is the right one negated.
        QCOMPARE(cell.leftMargin(), rightMargin == 25 ? 25 : -80);
        // QRect::right() is the last column inside the card, so 1 is added to get its edge: with a
        // content view 375 wide and a margin of 80 the edge is at 295.
        QCOMPARE(cell.beneView()->geometry().right() + 1, cell.contentView()->width() - rightMargin);
    }

    void clearEmptiesTheFieldAndTellsOnce()
    {
        NVAccBeneCell cell;
        cell.resize(375, NVAccBeneCell::rowHeight);
        cell.show();
        RecordingForm form;
        cell.setDelegate(&form);
        // Text is put in the field before the card covers it, so that the clear has something to
        // remove.
        cell.accTextField()->setText(QStringLiteral("typed"));
        cell.setBeneficicary(graca());
        drag(cell.beneView(), {-12, -50, -100});
        QVERIFY(cell.clearBtn()->isVisible());
        QTest::mouseClick(cell.clearBtn(), Qt::LeftButton);
        QCOMPARE(form.cleared, 1);
        QCOMPARE(cell.accTextField()->text(), QString());
        QCOMPARE(ViewEffect::alpha(cell.beneView()), 0.0);
        QVERIFY(!cell.clearBtn()->isVisible());
        QCOMPARE(cell.rightMargin(), 25);
        QCOMPARE(cell.accTextField()->focusPolicy(), Qt::StrongFocus);
    }

    void aReusedRowGivenNothingShowsNoCard()
    {
        NVAccBeneCell cell;
        cell.resize(375, NVAccBeneCell::rowHeight);
        cell.show();
        cell.setBeneficicary(graca());
        // The row is left slid open, so that the null beneficiary has to undo the margin as well
        // as the card.
        cell.setConstraintsToShowButton(false);
        cell.setBeneficicary(nullptr);
        QCOMPARE(ViewEffect::alpha(cell.beneView()), 0.0);
        QVERIFY(!cell.clearBtn()->isVisible());
        QCOMPARE(cell.rightMargin(), 25);
        // A card with alpha 0 is invisible but could still receive the mouse, so it must also let
        // clicks through to the field.
        QVERIFY(cell.beneView()->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(cell.accTextField()->focusPolicy(), Qt::StrongFocus);
    }
};

NORVIK_TEST_MAIN(TestAccBeneCell)
} // namespace TestAccBeneCellScope
#include "TestAccBeneCell.moc"
