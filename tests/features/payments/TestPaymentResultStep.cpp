/*
 * Takes a payment screen to its result step with results built in code and reads back what the
 * step shows. ResultKind stands in for the form check and the payment call, and operatorNamed()
 * and result() build the data it hands over. Each test calls pay() first, which makes the screen,
 * fills the form and clicks through to step 2. After that, sections(), infoText() and
 * receiptLabel() read the cells of the list. The screen lives in m_screen from pay() until
 * cleanup(), so cells and labels taken from it must not outlive a test.
 */
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/payments/PaymentOperationResultWrapper.h"
#include "features/payments/PaymentParameterKey.h"
#include "features/payments/cells/NVOperationResultCollectionViewCell.h"
#include "features/payments/screens/GenericPaymentViewController.h"
#include "features/payments/screens/PaymentResultSection.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/View.h"
#include "support/AnimationStyle.h"
#include "support/AppFixture.h"
#include "support/TestRegistry.h"
#include "ui/cells/NVAccCollectionViewCell.h"
#include "ui/controls/ZELStepButtonsView.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/format/CurrencyFormat.h"

#include <QAction>
#include <QLabel>
#include <QTest>

using Flow = PaymentOperatorWrapper::PaymentFlowType;

namespace TestPaymentResultStepScope {

// A payment kind whose form is always valid and whose payment ends with the result the test made.
class ResultKind : public GenericPaymentViewController
{
public:
    ResultKind() : GenericPaymentViewController(AppFixture::calls()) {}
    bool validatePayment() override { return true; }
    // Completes within the call itself, without a request. That is why pay() can compare the
    // current step right after its second click, with no wait in between.
    void paymentService(const std::function<void(bool)> &completion) override
    {
        // The section gets its result before the completion runs, because the completion moves the
        // screen on and the result step must find the data in place.
        resultSection()->setResult(madeResult);
        completion(true);
    }

    // Shared with the test and handed over as it is when the payment runs. It must be set before
    // the click that pays; pay() does so straight after making the screen.
    std::shared_ptr<PaymentOperationResultWrapper> madeResult;
};

// Makes a new node on each call with just a name and a flow, the other fields staying at their
// defaults. The screen's operator and the result's operator are therefore separate objects, and
// their different names tell which one a label was filled from.
std::shared_ptr<PaymentOperatorWrapper> operatorNamed(const QString &name, Flow flow)
{
    auto node = std::make_shared<PaymentOperatorWrapper>();
    node->name = name;
    node->flowType = flow;
    return node;
}

// The result step of a payment, on results made in code: its sections by flow type, signed or not, the cells
// and row titles, the receipt card, and the bar's options and favourites.
class TestPaymentResultStep : public QObject
{
    Q_OBJECT

    std::unique_ptr<ResultKind> m_screen;

    // The screen at the result step for the result; the operator is the screen's own.
    void pay(const std::shared_ptr<PaymentOperationResultWrapper> &result, Flow screenFlow, int keyCount)
    {
        m_screen = std::make_unique<ResultKind>();
        auto account = std::make_shared<BankAccountWrapper>();
        account->accountNumber = QStringLiteral("00012345678901");
        m_screen->setSourceAccount(account);
        m_screen->setWrapper(operatorNamed(QStringLiteral("Operador do ecrã"), screenFlow));
        // The number of keys is what matters here, not their names: a count of 3 gives the same
        // key three times. The signed rows of layout_data() depend on it: the reference flow shows
        // 5 sections with 3 keys, the INSS row 4 with 2.
        m_screen->form().setKeys(QStringList(keyCount, QStringLiteral("k")));
        m_screen->madeResult = result;
        m_screen->loadViewIfNeeded();
        // A fixed size keeps the geometry the same in each test. The height leaves room for the
        // sections below one another, and the tap at (100, 400) in optionsOverlayIsOneAndCloses()
        // falls inside it.
        m_screen->resize(375, 1400);
        m_screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
        // The entity exists in these form values alone, not in what result() makes, so the "10001"
        // that rowsAndReceiptCard() reads in a detail row shows that the rows take values from the
        // form.
        m_screen->form().values()->insert(PaymentParameterKey::entity, QStringLiteral("10001"));
        m_screen->form().values()->insert(PaymentParameterKey::reference, QStringLiteral("123456789"));
        m_screen->form().values()->insert(PaymentParameterKey::amount, QStringLiteral("1500"));
        // The same button serves both steps: the first click leaves the form, the second pays
        // through ResultKind::paymentService(), and the step must then be 2.
        QTest::mouseClick(m_screen->viewButtonsStep()->nextButton(), Qt::LeftButton);
        QTest::mouseClick(m_screen->viewButtonsStep()->nextButton(), Qt::LeftButton);
        QCOMPARE(m_screen->currentStep(), qint64(2));
    }

    // Each section's cell: "message", "account", "receipt", or the detail row's title.
    QStringList sections() const
    {
        QStringList shown;
        CollectionView *list = m_screen->collectionView();
        // Looks at item 0 of each section. With no sections the list stays empty, which is what
        // the "no flow" row expects.
        for (int section = 0; section < list->numberOfSections(); ++section) {
            CollectionViewCell *cell = list->cellForItemAtIndexPath(IndexPath(section, 0));
            // The two cells with a class of their own are told by type, the receipt by its reuse
            // identifier, and whatever is left counts as a detail row named by its title. A
            // section without a cell gives "?", so it appears as a difference in the comparison
            // instead of a null access.
            if (qobject_cast<NVOperationResultCollectionViewCell *>(cell))
                shown.append(QStringLiteral("message"));
            else if (qobject_cast<NVAccCollectionViewCell *>(cell))
                shown.append(QStringLiteral("account"));
            else if (cell && cell->reuseIdentifier() == QLatin1String(PaymentResultSection::receiptIdentifier))
                shown.append(QStringLiteral("receipt"));
            else if (cell)
                shown.append(infoText(section, PaymentResultSection::InfoTitleTag));
            else
                shown.append(QStringLiteral("?"));
        }
        return shown;
    }

    // Finds the label by its tag inside the section's first cell. The section must have a cell,
    // which sections() checks before calling. A missing label gives "?" and an untitled one "", so
    // the two stay distinct in the expected lists.
    QString infoText(int section, int tag) const
    {
        CollectionViewCell *cell = m_screen->collectionView()->cellForItemAtIndexPath(IndexPath(section, 0));
        auto *label = qobject_cast<QLabel *>(View::viewWithTag(cell->contentView(), tag));
        return label ? label->text() : QStringLiteral("?");
    }

    // Section 2 is the receipt card just for unsigned results, after the message at 0 and the
    // account at 1; for a signed one it is a plain detail row. Returns null if the tag leads to no
    // label.
    QLabel *receiptLabel(int tag) const
    {
        CollectionViewCell *cell = m_screen->collectionView()->cellForItemAtIndexPath(IndexPath(2, 0));
        return qobject_cast<QLabel *>(View::viewWithTag(cell->contentView(), tag));
    }

    // Both kinds share the amount and, if wanted, the operator. A signed result then has a
    // response code and a message but no receipt, and an unsigned one has a receipt and its ids
    // but no code or message.
    static std::shared_ptr<PaymentOperationResultWrapper> result(Flow flow, bool isSigned, bool withOperator = true)
    {
        auto made = std::make_shared<PaymentOperationResultWrapper>();
        if (withOperator)
            made->paymentsOperator = operatorNamed(QStringLiteral("EDM Factura"), flow);
        made->amount = QStringLiteral("1500");
        if (isSigned) {
            made->setResponseCode(PaymentParameterKey::signedOperationCreated);
            made->setResponseMessage(QStringLiteral("A operação foi registada."));
        } else {
            made->receipt = QStringLiteral("Pagamento P1\nOperador: EDM\nReferência: 123456789");
            made->receiptId = QStringLiteral("R-1");
            made->operationId = QStringLiteral("OP-1");
        }
        return made;
    }

private Q_SLOTS:
    // The tests read the screen straight after a click or a trigger, so steps and overlays must
    // change at once and not over the length of an animation.
    void initTestCase() { AnimationStyle::setInstant(true); }
    // Runs after each test function and each data row, also when one failed, so the next pay()
    // starts with no earlier screen still showing.
    void cleanup() { m_screen.reset(); }

    // The flow belongs to the result's operator and screenFlow to the screen's own, so a row can
    // set the two apart. The numbers are cast to Flow in layout().
    void layout_data()
    {
        QTest::addColumn<int>("flow");
        QTest::addColumn<bool>("isSigned");
        QTest::addColumn<bool>("withOperator");
        QTest::addColumn<int>("screenFlow");
        QTest::addColumn<int>("keyCount");
        QTest::addColumn<QStringList>("expected");

        const QString entity = NVLocalized("Payments.Entity");
        const QString reference = NVLocalized("Payments.Reference");
        const QString amount = NVLocalized("Payments.Manual.Amount");
        const QString date = NVLocalized("OPERATION_DATE");
        const QStringList head{"message", "account", "receipt"};
        // Signed results have no account or receipt section, and their detail rows have a title
        // label with no text: the message and four empty titles.
        const QStringList pending{"message", "", "", "", ""};
        QTest::newRow("reference") << 9 << false << true << 9 << 3 << head + QStringList{entity, reference, amount};
        QTest::newRow("reference signed") << 9 << true << true << 9 << 3 << pending;
        QTest::newRow("multichoice") << 10 << false << true << 10 << 3
                                     << head
                + QStringList{NVLocalized("Payments.MultiChoice.IspType"),
                              NVLocalized("Payments.MultiChoice.CardNumber"),
                              entity,
                              reference,
                              amount,
                              date};
        // Three more rows than the signed reference with the same 3 keys: 5 + 3 = 8 sections.
        QTest::newRow("multichoice signed") << 10 << true << true << 10 << 3 << pending + QStringList{"", "", ""};
        QTest::newRow("recharge") << 11 << false << true << 11 << 2
                                  << head + QStringList{entity, reference, amount, date};
        // With 2 keys the signed layout is one row shorter: the message and three untitled rows.
        QTest::newRow("recharge signed") << 11 << true << true << 11 << 2 << pending.mid(0, 4);
        QTest::newRow("jue") << 12 << false << true << 12 << 2 << head + QStringList{reference, amount};
        QTest::newRow("inss signed") << 13 << true << true << 13 << 2 << pending.mid(0, 4);
        // Neither the result nor the screen names a flow here, so no section shows. In the next
        // two rows the screen's flow 9 steps in for a result with flow 0 or with no operator.
        QTest::newRow("no flow") << 0 << false << true << 0 << 3 << QStringList();
        QTest::newRow("flow 0 on a reference screen")
            << 0 << false << true << 9 << 3 << head + QStringList{entity, reference, amount};
        QTest::newRow("operator missing")
            << 9 << false << false << 9 << 3 << head + QStringList{entity, reference, amount};
    }
    void layout()
    {
        QFETCH(int, flow);
        QFETCH(bool, isSigned);
        QFETCH(bool, withOperator);
        QFETCH(int, screenFlow);
        QFETCH(int, keyCount);
        QFETCH(QStringList, expected);
        pay(result(Flow(flow), isSigned, withOperator), Flow(screenFlow), keyCount);
        QCOMPARE(sections(), expected);
        // Without sections there is no message cell, and the checks below would read through a
        // null pointer.
        if (expected.isEmpty())
            return;
        auto *message = qobject_cast<NVOperationResultCollectionViewCell *>(
            m_screen->collectionView()->cellForItemAtIndexPath(IndexPath(0, 0)));
        QCOMPARE(message->iconName(),
                 isSigned ? QStringLiteral("icon_transfer_pending") : QStringLiteral("icon_selected"));
        // A private customer's result has no message of its own.
        QCOMPARE(message->messageLabel()->text(),
                 isSigned ? QStringLiteral("A operação foi registada.") : NVLocalized("Generic.SucessOnOperation"));
        QCOMPARE(m_screen->navigationItem()->rightBarButtonItems().size(), isSigned ? 0 : 2);
        if (isSigned)
            return;
        // The result's operator names the card when it has a flow. With flow 0 the operator is
        // there, yet the header falls back to the screen's operator, just as when it is missing.
        QCOMPARE(receiptLabel(PaymentResultSection::HeaderTag)->text(),
                 withOperator && flow != 0 ? QStringLiteral("EDM Factura") : QStringLiteral("Operador do ecrã"));
        QCOMPARE(receiptLabel(PaymentResultSection::AmountTag)->text(),
                 CurrencyFormat::formatAsCurrencyWithCurrency(QStringLiteral("1500"), QStringLiteral("MZN")));
    }

    void rowsAndReceiptCard()
    {
        pay(result(Flow::InterbancosReference, false), Flow::InterbancosReference, 3);
        // An empty currency shows the amount in "MZN".
        QCOMPARE(infoText(5, PaymentResultSection::InfoValueTag),
                 CurrencyFormat::formatAsSignedWithCurrency(QStringLiteral("1500"), QStringLiteral("MZN")));
        QCOMPARE(infoText(3, PaymentResultSection::InfoValueTag), QStringLiteral("10001"));
        QCOMPARE(infoText(4, PaymentResultSection::InfoValueTag), QStringLiteral("123456789"));
        QLabel *text = receiptLabel(PaymentResultSection::ReceiptTextTag);
        QCOMPARE(text->text(), QStringLiteral("Pagamento P1\nOperador: EDM\nReferência: 123456789"));
        // Either the font asks for a fixed pitch or the font actually chosen on this machine has
        // one; which of the two holds can depend on the installed fonts.
        QVERIFY(text->font().fixedPitch() || QFontInfo(text->font()).fixedPitch());
        const int h = m_screen->resultSection()->receiptTextHeight(m_screen->collectionView());
        QVERIFY(h > 0);
        QCOMPARE(text->height(), h);
        // The card is its text plus 122 for everything around it, so a text 60 high would give a
        // card of 182. A detail row has the fixed height 88.
        QCOMPARE(m_screen->collectionView()->rectForItemAtIndexPath(IndexPath(2, 0)).height(), h + 122);
        QCOMPARE(m_screen->collectionView()->rectForItemAtIndexPath(IndexPath(3, 0)).height(), 88);

        // Drawn again, the card and the rows keep the subviews they built.
        CollectionViewCell *card = m_screen->collectionView()->cellForItemAtIndexPath(IndexPath(2, 0));
        CollectionViewCell *row = m_screen->collectionView()->cellForItemAtIndexPath(IndexPath(3, 0));
        // Counts descendants at any depth. If drawing a reused cell built its labels anew instead
        // of finding them by tag, the counts after the reload would be higher.
        const auto cardViews = card->findChildren<QWidget *>().size();
        const auto rowViews = row->findChildren<QWidget *>().size();
        m_screen->collectionView()->reloadData();
        QCoreApplication::processEvents();
        // The cells are looked up again since a reload may place other cell objects at these
        // positions.
        card = m_screen->collectionView()->cellForItemAtIndexPath(IndexPath(2, 0));
        row = m_screen->collectionView()->cellForItemAtIndexPath(IndexPath(3, 0));
        QCOMPARE(card->findChildren<QWidget *>().size(), cardViews);
        QCOMPARE(row->findChildren<QWidget *>().size(), rowViews);
    }

    void signedReceiptRowIsAPlainRow()
    {
        pay(result(Flow::InterbancosReference, true), Flow::InterbancosReference, 3);
        // The same index holds the taller receipt card for an unsigned result; 88 is the height
        // rowsAndReceiptCard() finds for a detail row.
        QCOMPARE(m_screen->collectionView()->rectForItemAtIndexPath(IndexPath(2, 0)).height(), 88);
    }

    void optionsOverlayIsOneAndCloses()
    {
        pay(result(Flow::InterbancosReference, false), Flow::InterbancosReference, 3);
        // One action toggles the overlay: the first trigger opens it, the second closes it, the
        // third opens another one. The first overlay's pointer is afterwards just compared, not
        // read through.
        QAction *options = m_screen->resultSection()->optionsAction();
        options->trigger();
        QWidget *overlay = m_screen->resultSection()->optionsView();
        QVERIFY(overlay);
        QCOMPARE(overlay->parentWidget(), m_screen.get());
        QVERIFY(View::viewWithTag(overlay, PaymentResultSection::downloadButtonTag));
        options->trigger();
        QVERIFY(!m_screen->resultSection()->optionsView());
        options->trigger();
        QVERIFY(m_screen->resultSection()->optionsView());
        QVERIFY(m_screen->resultSection()->optionsView() != overlay);
        // A tap on the dimmed area closes it.
        QTest::mouseClick(m_screen->resultSection()->optionsView(), Qt::LeftButton, {}, QPoint(100, 400));
        QVERIFY(!m_screen->resultSection()->optionsView());
    }
};

NORVIK_TEST_MAIN(TestPaymentResultStep)
} // namespace TestPaymentResultStepScope
#include "TestPaymentResultStep.moc"
