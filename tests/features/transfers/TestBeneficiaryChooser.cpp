/*
 * Takes a transfer form to the beneficiary chooser and back, and checks what the chooser lists and
 * what a choice leaves in the form's model. Every test starts at a form opened for maria, and
 * openChooser presses the button in its destination row. Tests that need a list of their own set
 * it before opening the form, so that it is in place when the app loads it. Two tests go on
 * through the confirmation to the result, and one of these saves a typed payee there and looks for
 * it in the management list.
 */
#include "app/base/NVEmptyView.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "features/transfers/cells/AddBeneficiaryCell.h"
#include "features/transfers/cells/BeneficiaryAvatar.h"
#include "features/transfers/cells/NVAccBeneCell.h"
#include "features/transfers/cells/NVBeneAccSimpleCell.h"
#include "features/transfers/screens/AddBeneficiaryViewController.h"
#include "features/transfers/screens/BeneficiaryDetailViewController.h"
#include "features/transfers/screens/BeneficiaryManagementViewController.h"
#include "features/transfers/screens/FinalTransferViewController.h"
#include "features/transfers/screens/TransfersConfirmViewController.h"
#include "features/transfers/screens/TransfersViewController.h"
#include "platform/lists/CollectionView.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/SearchBar.h"
#include "platform/views/SegmentedControl.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/BeneficiaryDriver.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/MessagesDriver.h"
#include "support/ProfileDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "support/TransferDriver.h"
#include "ui/cells/NVButtonPickerStyleCell.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/views/TintedImageView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using Row = TransfersViewController::Row;

namespace TestBeneficiaryChooserScope {

using namespace DemoCustomers;

using namespace BeneficiaryDriver;

// The beneficiary chooser as the inter-bank form opens it, and the roads through the chooser and through the
// transfer result's "save as beneficiary", against the stand-in bank.
class TestBeneficiaryChooser : public AppTestCase
{
    Q_OBJECT

    TransfersViewController *openForm()
    {
        return TransferDriver::openForm(*m_app, maria, mariaPassword, TransferDriver::interBank);
    }

    AddBeneficiaryViewController *openChooser(TransfersViewController *form)
    {
        // The cast gives null when the row holds another kind of cell. Nothing is pressed then,
        // and the null goes back to the caller, whose QVERIFY stops the test.
        auto *destination = qobject_cast<NVAccBeneCell *>(TransferDriver::rowCell(form, Row::destination));
        if (!destination)
            return nullptr;
        QTest::mouseClick(destination->beneButton(), Qt::LeftButton);
        // The chooser may reach the top some time after the click has returned, so its arrival is
        // waited for.
        return waitForTop<AddBeneficiaryViewController>(*m_app);
    }

private Q_SLOTS:
    void cardsAreSortedAndTheSegmentsShowTheirLists()
    {
        // The names are given out of order, with an accented and a lower-case initial among them.
        // A sort by character code would give Ana, Carla, Tecnomar Lda, bruno and Álvaro Mondlane,
        // so the expected order below tells collation from a plain comparison.
        setBeneficiaries(*m_app, maria, {"Tecnomar Lda", "Carla", "Álvaro Mondlane", "bruno", "Ana"});
        TransfersViewController *form = openForm();
        QVERIFY(form);
        AddBeneficiaryViewController *chooser = openChooser(form);
        QVERIFY(chooser);
        QCOMPARE(chooser->segmentedControl()->selectedSegmentIndex(), AddBeneficiaryViewController::allSegment);
        // Portuguese collation: an accented initial files with its letter, case set aside.
        QCOMPARE(cardNames(chooser), (QStringList{"Álvaro Mondlane", "Ana", "bruno", "Carla", "Tecnomar Lda"}));
        QVERIFY(!chooser->collectionView()->isEmptyDataSetVisible());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("chooser-sorted")));

        chooseSegment(chooser->segmentedControl(), AddBeneficiaryViewController::recentSegment);
        QVERIFY(cardNames(chooser).isEmpty());
        QVERIFY(chooser->collectionView()->isEmptyDataSetVisible());
        // No recent one, while "Todos" lists five.
        QCOMPARE(chooser->emptyView()->emptyLabel()->text(), QStringLiteral("Ainda não tem beneficiários recentes."));
        QVERIFY(!chooser->emptyView()->emptyButton()->isVisible());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("chooser-no-recent")));
        // Going back must bring all five cards again: the empty recent list may not replace the
        // full one.
        chooseSegment(chooser->segmentedControl(), AddBeneficiaryViewController::allSegment);
        QCOMPARE(cardNames(chooser).size(), 5);
    }

    // The intra-bank form offers the beneficiaries of this bank's accounts only (an account number, or a NIB or
    // IBAN of the bank's code); the inter-bank form offers every one.
    void eachFormOffersTheBeneficiariesItTakes_data()
    {
        // The leaf chooses which form is opened. The offered names stand in the order of the
        // cards, so each row checks the sorting along with the selection, including that a name
        // starting with a digit comes before the letters.
        QTest::addColumn<QString>("leaf");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("intra-bank") << TransferDriver::intraBank << QStringList{"bruno Langa", "Tecnomar Lda"};
        QTest::newRow("inter-bank") << TransferDriver::interBank
                                    << QStringList{"3 Irmãos Lda", "Álvaro Mondlane", "Ana Cossa",
                                                   "bruno Langa",  "Graça Nhantumbo", "Tecnomar Lda"};
    }
    void eachFormOffersTheBeneficiariesItTakes()
    {
        QFETCH(QString, leaf);
        QFETCH(QStringList, offered);
        TransfersViewController *form = TransferDriver::openForm(*m_app, maria, mariaPassword, leaf);
        QVERIFY(form);
        AddBeneficiaryViewController *chooser = openChooser(form);
        QVERIFY(chooser);
        // The screen can be on top before its cards are there, so the test waits for the first of
        // them before it compares the whole list. The customer's demo beneficiaries are used as
        // they are, with no list set by the test.
        QVERIFY(AppFixture::waitFor([&] { return !cardNames(chooser).isEmpty(); }));
        QCOMPARE(cardNames(chooser), offered);
    }

    void aTapWhileSearchingChoosesTheCardsBeneficiary()
    {
        setBeneficiaries(*m_app, maria, {"Carla", "bruno", "Ana", "Mariana"});
        TransfersViewController *form = openForm();
        QVERIFY(form);
        AddBeneficiaryViewController *chooser = openChooser(form);
        QVERIFY(chooser);
        // Focusing the bar shows the segment's whole list.
        QTest::mouseClick(chooser->searchBar()->textField(), Qt::LeftButton);
        // All four cards must be there before anything is typed, which shows that focus alone
        // filters nothing.
        QCOMPARE(cardNames(chooser).size(), 4);
        // The search sets case aside and matches inside a name as well as at its start: "ANA"
        // finds both Ana and Mariana, and leaves out bruno and Carla.
        MessagesDriver::typeText(chooser->searchBar()->textField(), QStringLiteral("ANA"));
        QCOMPARE(cardNames(chooser), (QStringList{"Ana", "Mariana"}));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("chooser-searching")));
        // The second card is Mariana's; in the full list bruno's.
        QVERIFY(tapCard(chooser, 1));
        // The chooser gives way to the same form object as before, so the model can be read
        // through the pointer taken at the start.
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::frontScreen(*m_app) == form; }));
        QCOMPARE(form->model().beneficiary()->name, QStringLiteral("Mariana"));
    }

    void withNoBeneficiaryBackLeavesTheDestination()
    {
        // An empty list replaces the demo beneficiaries, so the chooser has nothing to offer and
        // the only way out taken here is back.
        setBeneficiaries(*m_app, maria, {});
        TransfersViewController *form = openForm();
        QVERIFY(form);
        // A destination is typed before the chooser opens, so that the end of the test can show
        // that leaving without a choice does not erase it.
        TransferDriver::typeInto(TransferDriver::fieldOf(form, Row::destination),
                                 QStringLiteral("000300001234567890118"));
        AddBeneficiaryViewController *chooser = openChooser(form);
        QVERIFY(chooser);
        QVERIFY(chooser->collectionView()->isEmptyDataSetVisible());
        QVERIFY(!chooser->emptyView()->emptyButton()->isVisible());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("chooser-empty")));
        QVERIFY(MessagesDriver::goBack(*m_app));
        // Without a choice the model's beneficiary is null, and the typed number still stands as
        // the account to pay.
        QVERIFY(!form->model().beneficiary());
        QCOMPARE(form->model().toAccount()->accountNumber, QStringLiteral("000300001234567890118"));
    }

    void aChosenBeneficiaryGoesThroughToTheResult()
    {
        TransfersViewController *form = openForm();
        QVERIFY(form);
        AddBeneficiaryViewController *chooser = openChooser(form);
        QVERIFY(chooser);
        // The card is looked up by name, since its position depends on the sorting. indexOf gives
        // -1 for a missing name, which the next check refuses before the index is used for a tap.
        const int graca = int(cardNames(chooser).indexOf(QStringLiteral("Graça Nhantumbo")));
        QVERIFY(graca >= 0);
        QVERIFY(tapCard(chooser, graca));
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::frontScreen(*m_app) == form; }));
        QCOMPARE(TransferDriver::rowIdentifiers(form->tableView()).size(), 5);
        auto *card = qobject_cast<NVAccBeneCell *>(TransferDriver::rowCell(form, Row::destination));
        QVERIFY(card->beneView()->isVisible());
        // The card stands in for the field, none of which shows at its edges; the avatar in its own colours.
        QVERIFY(!card->accTextField()->isVisible());
        QVERIFY(!card->beneButton()->isVisible());
        QVERIFY(!card->beneImage()->tintColor().isValid());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-form-chosen-beneficiary")));

        // Only the amount is filled in here. The payee's name and account come from the chosen
        // beneficiary, which the confirmation's payee row then has to show.
        TransferDriver::fillForm(form, QString(), QString(), QStringLiteral("10000"));
        TransfersConfirmViewController *confirm = TransferDriver::continueToConfirmation(*m_app, form);
        QVERIFY(confirm);
        auto *payee = qobject_cast<NVBeneAccSimpleCell *>(TransferDriver::cellAt(confirm->tableView(), 1));
        QVERIFY(payee);
        QCOMPARE(payee->transferNameLabel()->text(), QStringLiteral("Graça Nhantumbo"));
        QCOMPARE(payee->accNumberBeneLabel()->text(), QStringLiteral("MZ59000100009876543210178"));
        // isVisibleTo asks whether the avatar would show if its row did, so the answer does not
        // depend on the row itself being on screen.
        QVERIFY(payee->beneAvatar()->isVisibleTo(payee));
        QVERIFY(payee->beneAvatar()->hasBorder());
        TransferDriver::tapTransfer(confirm);
        FinalTransferViewController *result = TransferDriver::waitForResult(*m_app);
        QVERIFY(result);
        QCOMPARE(result->tableView()->numberOfRowsInSection(0), 7);
    }

    void aTypedPayeeIsSavedFromTheResult()
    {
        TransfersViewController *form = openForm();
        QVERIFY(form);
        // The account and the name are typed, with no beneficiary chosen, so the payee is one that
        // the result can offer to save.
        TransferDriver::fillForm(form, QStringLiteral("000300001234567890118"), QStringLiteral("Rosa Chongo"),
                                 QStringLiteral("10000"));
        TransfersConfirmViewController *confirm = TransferDriver::continueToConfirmation(*m_app, form);
        QVERIFY(confirm);
        TransferDriver::tapTransfer(confirm);
        FinalTransferViewController *result = TransferDriver::waitForResult(*m_app);
        QVERIFY(result);
        // The row is found by its position, 6. If the rows are rearranged and another kind of cell
        // stands there, the cast gives null and the next line fails.
        auto *save = qobject_cast<NVButtonPickerStyleCell *>(TransferDriver::cellAt(result->tableView(), 6));
        QVERIFY(save);
        // The depth is taken before the presses. One screen more afterwards shows that the second
        // press did not open a second detail on top of the first.
        const int stackBefore = int(MenuDriver::frontStack(*m_app)->viewControllers().size());
        // Twice: one detail.
        QTest::mouseClick(save->button(), Qt::LeftButton);
        QTest::mouseClick(save->button(), Qt::LeftButton);
        BeneficiaryDetailViewController *detail = waitForTop<BeneficiaryDetailViewController>(*m_app);
        QVERIFY(detail);
        QCOMPARE(MenuDriver::frontStack(*m_app)->viewControllers().size(), stackBefore + 1);
        // The detail opens in add mode, filled with what was typed in the transfer: the payee has
        // no record at the bank yet.
        QVERIFY(detail->isAddBene());
        QCOMPARE(detail->nameTextField()->text(), QStringLiteral("Rosa Chongo"));
        QCOMPARE(detail->accountTextField()->text(), QStringLiteral("000300001234567890118"));
        QVERIFY(ProfileDriver::clickBarItem(detail, detail->addItem()));
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);
        // Leaving add mode is the sign that the screen now holds a saved beneficiary, so the test
        // waits for it before going back.
        QVERIFY(AppFixture::waitFor([detail] { return !detail->isAddBene(); }));

        QVERIFY(MessagesDriver::goBack(*m_app));
        // The payee is looked for in the management list, a different screen from the one that
        // saved it, so a detail that had merely changed its own state would not pass.
        BeneficiaryManagementViewController *list = openList(*m_app, maria, mariaPassword);
        QVERIFY(list);
        QVERIFY(rowNames(list).contains(QStringLiteral("Rosa Chongo")));
    }
};

NORVIK_TEST_MAIN(TestBeneficiaryChooser)
} // namespace TestBeneficiaryChooserScope
#include "TestBeneficiaryChooser.moc"
