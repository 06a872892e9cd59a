/*
 * Checks the transfer form against the record it fills and the request the bank receives. A test
 * opens the form from an account or as a scheduled transfer, edits rows through their cells, then
 * presses Continue and reads the error, the record or the body sent. The cells are views of the
 * form's model: reloads make them again, so tests look a cell up anew after a step that reloads.
 * Amounts are typed as digits whose last two are cents, so 150000 is 1.500,00. The tests share the
 * fixture's app, server and journal, which is why some of them clear the journal or restore the
 * display height.
 */
#include "app/menu/NVMenuWrapper.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "features/transfers/OperationAccPickerViewController.h"
#include "features/transfers/cells/NVAccBeneCell.h"
#include "features/transfers/cells/NVPeriocityCell.h"
#include "features/transfers/screens/TransfersConfirmViewController.h"
#include "features/transfers/screens/TransfersViewController.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "platform/views/InputView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/PickerView.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxRequest.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/KeyboardDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/MessagesDriver.h"
#include "support/RefusalCheck.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "support/TransferDriver.h"
#include "ui/cells/NVAccPickerCell.h"
#include "ui/cells/NVDescriptionSimpleCell.h"
#include "ui/cells/NVTextFieldCell.h"
#include "ui/cells/NVTextViewCell.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/NVTextField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>

using Row = TransfersViewController::Row;

namespace TestTransferFormScope {

using TransferDriver::savedBeneficiary;
using TransferDriver::validNib;

// One of the stand-in's beneficiaries.
const QString anaCossaNib = QStringLiteral("000300001234567890118");

// Reads the currency shown at the right end of a text field row. The cell must be an
// NVTextFieldCell, as the cast is not checked; a right view that is missing or is no label gives
// an empty string.
QString rightLabelText(TableViewCell *cell)
{
    auto *field = qobject_cast<NVTextFieldCell *>(cell)->textField();
    auto *label = qobject_cast<QLabel *>(field->rightView());
    return label ? label->text() : QString();
}

// The transfer form: its rows by type and owner, what it checks on Continue, and that every way of changing
// the destination, payee, amount or description reaches the record it sends.
class TestTransferForm : public AppTestCase
{
    Q_OBJECT

    // The form of the leaf, opened from maria's current account.
    TransfersViewController *openForm(const QString &leaf, int card = 0)
    {
        return TransferDriver::openForm(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword, leaf, card);
    }

    // The form sent to an account of the bank through its confirmation, as a customer sends it: the body the bank
    // got, once; empty when it got none or more.
    QJsonObject sendToAnAccount(TransfersViewController *form)
    {
        // The other fields, the amount above all, must be filled before this is called, because
        // only the destination is typed here.
        TransferDriver::typeInto(TransferDriver::fieldOf(form, Row::destination), QStringLiteral("00045678901234"));
        TransfersConfirmViewController *confirm = TransferDriver::continueToConfirmation(*m_app, form);
        if (!confirm)
            return {};
        TransferDriver::tapTransfer(confirm);
        // The app is left to go quiet before counting, so that a repeated request would show. The
        // count runs over the whole journal, which is not cleared here, so a transfer sent earlier
        // in the same journal would also give an empty body.
        if (!TransferDriver::waitForResult(*m_app) || !AppFixture::waitUntilQuiet()
            || m_app->requestsTo(QStringLiteral("transfers"), "POST") != 1)
            return {};
        return m_app->sandbox().last(QStringLiteral("transfers")).json;
    }

    // A scheduled transfer's form as the scheduled list opens it: no source account, and a session that has
    // not loaded its accounts; the display is as tall as given while the form opens.
    TransfersViewController *openScheduledForm(int displayHeight = Window::phoneHeight)
    {
        // The height is set before the form exists, so the form's first layout already happens on
        // the short display. Changing it after the push would let rows be drawn first.
        if (!MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword)
            || !LoginDriver::waitForNoLoader() || !setDisplayHeight(displayHeight))
            return nullptr;
        // The form is made straight from the storyboard, not reached through the account picker,
        // which is what leaves it without a source account.
        auto *form = qobject_cast<TransfersViewController *>(
            StoryboardNorvik::instantiateViewController(ScreenId::transfersViewController, StoryboardName::operations));
        // The menu entry decides which kind of form this is, so it is handed over before the push.
        // The form then reports type 3.
        form->typeForMenuWrapper(std::make_shared<NVMenuWrapper>(
            QStringLiteral("MENU_TRANSFERS_SCHEDULING"), 65, QStringLiteral("menu_transfers_scheduling"),
            NVMenuWrapper::leaf, QList<NVMenuWrapper::Ptr>(), true));
        MenuDriver::frontStack(*m_app)->pushViewController(form, false);
        // Rows appear first and the loader leaves later, so both are awaited. A form returned from
        // here has finished loading its accounts.
        if (!AppFixture::waitFor([form] { return form->tableView() && !form->rows().isEmpty(); })
            || !LoginDriver::waitForNoLoader())
            return nullptr;
        return form;
    }

    // The front screens' stack stands for a display of that height.
    bool setDisplayHeight(int height)
    {
        // Resizes the navigation stack and not the window, then waits until the new height holds.
        // False means there was no stack or the height did not settle.
        NavigationController *stack = MenuDriver::frontStack(*m_app);
        if (!stack)
            return false;
        stack->setGeometry(0, 0, Window::phoneWidth, height);
        return AppFixture::waitFor([stack, height] { return stack->height() == height; });
    }

    // The text of the error shown after Continue, or an empty string when the form goes on to the
    // confirmation. After an empty result the confirmation is in front, so a test that wants the
    // form again calls goBack first.
    QString continueOutcome(TransfersViewController *form) { return TransferDriver::continueOutcome(*m_app, form); }

    // Pops the confirmation without animation and lets pending events run, so the form is in front
    // again before the test touches its fields.
    void goBack()
    {
        MenuDriver::frontStack(*m_app)->popViewController(false);
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    // One row of data for each layout of the form opened from an account: seven cells for another
    // holder in the same bank, six for an own account and six for another bank.
    void rowsFollowTypeAndOwner_data()
    {
        QTest::addColumn<QString>("leaf");
        QTest::addColumn<int>("owner");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("placeholder");
        // The amount and the payee's name are both drawn by this cell, so it appears twice in
        // layouts that ask for a name.
        const QString field = QStringLiteral("nvTextFieldCell");
        // The four rows that end all three layouts: amount, description, periodicity and the
        // Continue button.
        const QStringList tail{field, QStringLiteral("nvTextViewCell"), QStringLiteral("nvPeriocityCell"),
                               QStringLiteral("nvButtonCell")};
        QTest::newRow("intra-bank, other holder")
            << TransferDriver::intraBank << 0
            << QStringList{QStringLiteral("nvSegmentedCell"), QStringLiteral("nvAccBeneCell"), field} + tail
            << NVLocalized("Generic.Uppercase.Account");
        // The null placeholder tells the test to skip that check, since an own account is picked
        // from a wheel and has no destination field.
        QTest::newRow("intra-bank, own account")
            << TransferDriver::intraBank << 1
            << QStringList{QStringLiteral("nvSegmentedCell"), QStringLiteral("nvAccPickerCell")} + tail << QString();
        QTest::newRow("inter-bank") << TransferDriver::interBank << 0
                                    << QStringList{QStringLiteral("nvAccBeneCell"), field} + tail
                                    << NVLocalized("Generic.NIB");
    }
    void rowsFollowTypeAndOwner()
    {
        QFETCH(QString, leaf);
        QFETCH(int, owner);
        QFETCH(QStringList, rows);
        QFETCH(QString, placeholder);
        TransfersViewController *form = openForm(leaf);
        QVERIFY(form);
        // The form opens for another holder, so the owner is switched only for the own-account
        // layout. The inter-bank form has no owner row to switch.
        if (owner == 1)
            TransferDriver::chooseOwner(form, 1);
        QCOMPARE(TransferDriver::rowIdentifiers(form->tableView()), rows);
        if (!placeholder.isNull())
            QCOMPARE(TransferDriver::fieldOf(form, Row::destination)->placeholderText(), placeholder);
        QCOMPARE(TransferDriver::fieldOf(form, Row::amount)->placeholderText(), NVLocalized("AMOUNT_EXAMPLE"));
        QCOMPARE(rightLabelText(TransferDriver::rowCell(form, Row::amount)), QStringLiteral("MZN"));
        // The periodicity row moves with the layout, so the form must compute its index: 5 for
        // another holder, 4 for an own account and 4 for another bank.
        QCOMPARE(form->indexPathForPeriodicityCell().row(), rows.indexOf(QStringLiteral("nvPeriocityCell")));
        // Only the one-off entry is offered: its button opens no list.
        auto *periodicity = qobject_cast<NVPeriocityCell *>(TransferDriver::rowCell(form, Row::periodicity));
        QCOMPARE(periodicity->periodicityBtn()->title(), NVLocalized("PERIODICITY_UNIQUE"));
        QTest::mouseClick(periodicity->periodicityBtn(), Qt::LeftButton);
        // No input view after the click means that no list was opened.
        QVERIFY(!periodicity->inputView());
    }

    // Switching to an own account picks a destination at once, with no wheel opened. It must not
    // be the source account, and the wheel's list must leave the source out too.
    void ownAccountIsTheFirstOtherSessionAccount()
    {
        TransfersViewController *form = openForm(TransferDriver::intraBank);
        QVERIFY(form);
        TransferDriver::chooseOwner(form, 1);
        QCOMPARE(form->model().toAccount()->accountNumber, QStringLiteral("00012345678902"));
        // The model, the record and the row have to agree, since the record is what gets sent
        // while the row is what the customer sees.
        QCOMPARE(form->model().record()->destinyAcc, form->model().toAccount());
        auto *own = qobject_cast<NVAccPickerCell *>(TransferDriver::rowCell(form, Row::ownDestination));
        QCOMPARE(own->account()->accountNumber, QStringLiteral("00012345678902"));
        for (const auto &account : own->accList())
            QVERIFY(account->accountId != form->model().source()->accountId);
    }

    // Picks an account other than the default, forces a reload, and checks that the new row takes
    // its account from the record and does not fall back to the first in the list.
    void theOwnDestinationRowShowsTheChosenAccountWhenMadeAgain()
    {
        TransfersViewController *form = openForm(TransferDriver::intraBank);
        QVERIFY(form);
        TransferDriver::chooseOwner(form, 1);
        auto *own = qobject_cast<NVAccPickerCell *>(TransferDriver::rowCell(form, Row::ownDestination));
        // Opening, selecting and confirming go in this order: the wheel is reached through the
        // open input view, and the selection is taken on Done.
        own->accBtnPressed();
        qobject_cast<PickerView *>(own->inputView()->contentView())->selectRow(1);
        own->doneTouched();
        const QString chosen = form->model().toAccount()->accountNumber;
        // Guards the test itself: had the wheel left the default in place, the checks after the
        // reload would pass without proving anything.
        QVERIFY(chosen != QStringLiteral("00012345678902"));
        // Rows made again (another periodicity reloads the form) show the record's account.
        form->didSelectPeriodicity(0);
        // The reload made the rows again, so the earlier cell pointer is replaced before it is
        // read.
        own = qobject_cast<NVAccPickerCell *>(TransferDriver::rowCell(form, Row::ownDestination));
        QCOMPARE(own->account()->accountNumber, chosen);
        QCOMPARE(form->model().record()->destinyAcc->accountNumber, chosen);
    }

    // From Maria's MZN current account the own-account wheel offers what the bank takes: her MZN term deposit and
    // her other MZN current account, named with their balances, not her dollars, euros or home loan; the one
    // chosen goes out and the bank takes it.
    void theOwnDestinationsAreTheAccountsTheBankTakes()
    {
        // Opens the own-account wheel with clicks, compares its full contents, then sends to the
        // second entry.
        TransfersViewController *form = openForm(TransferDriver::intraBank);
        QVERIFY(form);
        TransferDriver::chooseOwner(form, 1);
        QCOMPARE(TransferDriver::fieldOf(form, Row::amount)->placeholderText(), QStringLiteral("0,00"));
        auto *own = qobject_cast<NVAccPickerCell *>(TransferDriver::rowCell(form, Row::ownDestination));
        QTest::mouseClick(own->pickerButton(), Qt::LeftButton);
        auto *wheel = qobject_cast<PickerView *>(own->inputView()->contentView());
        QVERIFY(wheel);
        // Comparing the whole list checks the order and the left-out accounts as well. An entry
        // has three lines, name, number and balance, with a no-break space before the currency.
        QCOMPARE(wheel->rows(),
                 (QStringList{QStringLiteral("Conta Poupança\n00012345678902\n350.000,00\u00A0MZN"),
                              QStringLiteral("Conta Salário\n00012345619001\n8.200,00\u00A0MZN")}));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-own-destination-wheel")));
        // Index 1 is the second entry, the salary account ending in 9001. It is not the default,
        // so the number sent below proves that the choice was carried through.
        wheel->selectRow(1);
        QTest::mouseClick(own->inputView()->doneButton(), Qt::LeftButton);
        TransferDriver::typeInto(TransferDriver::fieldOf(form, Row::amount), QStringLiteral("1000"));
        TransfersConfirmViewController *confirm = TransferDriver::continueToConfirmation(*m_app, form);
        QVERIFY(confirm);
        TransferDriver::tapTransfer(confirm);
        QVERIFY(TransferDriver::waitForResult(*m_app));
        const SandboxRequest sent = m_app->sandbox().last(QStringLiteral("transfers"));
        // The two sides travel differently: the source goes as the bank's account id, the
        // destination as an account number.
        QCOMPARE(sent.json.value("originAccount").toString(), QStringLiteral("A1001"));
        QCOMPARE(sent.json.value("genericDestination").toString(), QStringLiteral("00012345619001"));
    }

    void scheduledFormLoadsTheAccountsAndTakesTheShownSource()
    {
        // Cleared before the login inside openScheduledForm, so the single accounts request
        // counted below covers the login and the form together. An extra load from either would
        // fail the test.
        m_app->server().clearJournal();
        TransfersViewController *form = openScheduledForm();
        QVERIFY(form);
        QCOMPARE(m_app->requestsTo(QStringLiteral("accounts")), 1);
        QCOMPARE(form->model().type(), 3u);
        QCOMPARE(TransferDriver::rowIdentifiers(form->tableView()).value(0), QStringLiteral("nvAccPickerCell"));
        // Seven rows, the first of them the source picker, which forms opened from an account do
        // not have.
        QCOMPARE(form->tableView()->numberOfRowsInSection(0), 7);
        QCOMPARE(TransferDriver::fieldOf(form, Row::destination)->placeholderText(), NVLocalized("NIB/ACCOUNT/IBAN"));
        QVERIFY(form->model().record()->sourceAcc);
        QCOMPARE(form->model().record()->sourceAcc->accountNumber, QStringLiteral("00012345678901"));

        // Another source: the record follows, the destination stays, the amount's currency follows.
        TransferDriver::fillForm(form, QStringLiteral("00045678901234"), QString(), QStringLiteral("100"));
        auto *source = qobject_cast<NVAccPickerCell *>(TransferDriver::rowCell(form, Row::sourceAccount));
        source->accBtnPressed();
        // The second account in the wheel is in dollars, so a change of currency shows that the
        // new source reached the record and the amount row.
        qobject_cast<PickerView *>(source->inputView()->contentView())->selectRow(1);
        source->doneTouched();
        QCOMPARE(form->model().record()->sourceAcc->currency, QStringLiteral("USD"));
        QCOMPARE(form->model().toAccount()->accountNumber, QStringLiteral("00045678901234"));
        QCOMPARE(rightLabelText(TransferDriver::rowCell(form, Row::amount)), QStringLiteral("USD"));
        // The 100 typed earlier is 1,00, and changing the source must not convert or clear it.
        QCOMPARE(TransferDriver::fieldOf(form, Row::amount)->text(), QStringLiteral("1,00"));
    }

    // The source is the form's, not its row's: opened on a display too short for any row, then scrolled to the
    // bottom before the display shows some of them, the form never draws its source row, and the first account
    // still goes out.
    void theSourceIsSentThoughItsRowIsNeverDrawn()
    {
        // A failing QVERIFY returns from the test at once, so the height is restored by a guard
        // and not by a last line that might be skipped.
        const auto restore = qScopeGuard([this] { setDisplayHeight(Window::phoneHeight); });
        TransfersViewController *form = openScheduledForm(40);
        QVERIFY(form);
        TableView *table = form->tableView();
        // With a display of 40 the table's viewport has no height left, so no cell is made. The
        // source must be set even so.
        QVERIFY(AppFixture::waitFor([table] { return table->viewport()->height() == 0; }));
        QVERIFY(table->visibleCells().isEmpty());
        QVERIFY(form->model().source());
        QCOMPARE(form->model().source()->accountNumber, QStringLiteral("00012345678901"));

        // Scrolling comes before the display grows. Otherwise the first cells made would be the
        // top ones, the source row among them, and the test would lose its point.
        table->scrollToRowAtIndexPath(IndexPath::forRow(table->numberOfRowsInSection(0) - 1, 0),
                                      TableView::ScrollPosition::Bottom);
        QVERIFY(setDisplayHeight(300));
        QVERIFY(AppFixture::waitFor([table] { return !table->visibleCells().isEmpty(); }));
        TransferDriver::fillForm(form, QStringLiteral("00045678901234"), QString(), QStringLiteral("150000"));
        // Checked after the form is filled, since filling might have scrolled the source row into
        // being. No picker cell among the table's children shows that the source did not come from
        // one.
        QVERIFY(table->findChildren<NVAccPickerCell *>().isEmpty());
        TransfersConfirmViewController *confirm = TransferDriver::continueToConfirmation(*m_app, form);
        QVERIFY(confirm);
        TransferDriver::tapTransfer(confirm);
        QVERIFY(TransferDriver::waitForResult(*m_app));
        QCOMPARE(m_app->sandbox().last(QStringLiteral("transfers")).json.value("originAccount").toString(),
                 QStringLiteral("A1001"));
    }

    // An empty error means the form goes on to the confirmation. A null destination or amount
    // leaves that field untouched, while the three blanks are really typed.
    void continueChecksTheRecord_data()
    {
        QTest::addColumn<QString>("leaf");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("error");
        const QString transfers = NVLocalized("ERROR_TRANSFERS");
        const QString nib = NVLocalized("ERROR_TRANSFERS_NIB");
        const QString intra = TransferDriver::intraBank;
        const QString inter = TransferDriver::interBank;
        QTest::newRow("no destination") << intra << QString() << "150000" << transfers;
        QTest::newRow("blank destination") << intra << "   "
                                           << "150000" << transfers;
        QTest::newRow("no amount") << intra << "00045678901234" << QString() << transfers;
        QTest::newRow("zero amount") << intra << "00045678901234"
                                     << "0" << transfers;
        // Within the bank the destination's shape is not checked by the form, so plain words get
        // through.
        QTest::newRow("any text in type 1") << intra << "conta da Ana"
                                            << "150000" << QString();
        // The next three rows probe the length: 13 characters are refused, 14 pass as an account
        // number, and a NIB of 21 with one more digit is refused.
        QTest::newRow("13 characters") << inter << "0004567890123"
                                       << "150000" << nib;
        QTest::newRow("14 characters unchecked") << inter << "00045678901234"
                                                 << "150000" << QString();
        QTest::newRow("22 characters") << inter << validNib + "1"
                                       << "150000" << nib;
        QTest::newRow("NIB ending 68") << inter << validNib << "150000" << QString();
        // Right length, wrong check digits. This number leaves 0 when divided by 97; ending in 68
        // it would leave 1, as anaCossaNib does.
        QTest::newRow("NIB ending 67") << inter << "123456789012345678967"
                                       << "150000" << nib;
        // The valid NIB behind a country code and two check digits, 25 characters in all, is
        // accepted although 22 are not.
        QTest::newRow("IBAN") << inter << "MZ59" + validNib << "150000" << QString();
        // The length and the last two digits are fine here, so the letter is what gets it refused.
        QTest::newRow("letter in a NIB") << inter << "12345678901234567A968"
                                         << "150000" << nib;
    }
    void continueChecksTheRecord()
    {
        QFETCH(QString, leaf);
        QFETCH(QString, destination);
        QFETCH(QString, amount);
        QFETCH(QString, error);
        TransfersViewController *form = openForm(leaf);
        QVERIFY(form);
        // Tests for null and not for empty, so that a field which was not touched differs from one
        // in which something was typed.
        if (!destination.isNull())
            TransferDriver::typeInto(TransferDriver::fieldOf(form, Row::destination), destination);
        if (!amount.isNull())
            TransferDriver::typeInto(TransferDriver::fieldOf(form, Row::amount), amount);
        QCOMPARE(continueOutcome(form), error);
    }

    // The number's alert takes the first Return: with the focus on its OK, and after a loader of the form took the
    // keyboard's focus while it was up.
    void theNibAlertClosesOnTheFirstReturn_data()
    {
        QTest::addColumn<bool>("loader");
        QTest::newRow("as shown") << false;
        QTest::newRow("a loader took the focus") << true;
    }
    void theNibAlertClosesOnTheFirstReturn()
    {
        // Shows the alert with a 13-character destination, optionally lets a loader take the focus
        // away, and then presses Return once.
        QFETCH(bool, loader);
        TransfersViewController *form = openForm(TransferDriver::interBank);
        QVERIFY(form);
        // Without an active window the alert could not gain the focus that is awaited below.
        QApplication::setActiveWindow(m_app->window());
        TransferDriver::typeInto(TransferDriver::fieldOf(form, Row::destination), QStringLiteral("0004567890123"));
        TransferDriver::typeInto(TransferDriver::fieldOf(form, Row::amount), QStringLiteral("150000"));
        TransferDriver::tapContinue(form);
        // Closing may delete the alert, and a QPointer turns null when that happens, so it can
        // still be asked about after the key press.
        const QPointer<AlertView> alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized("ERROR_TRANSFERS_NIB"));
        QVERIFY(AppFixture::waitFor([&] { return alert->hasFocus(); }));
        if (loader) {
            form->showLoader();
            // Confirms that the loader did take the focus; without this the second data row would
            // repeat the first.
            QVERIFY(!alert->hasFocus());
        }
        // The key goes to the native window and not to the alert, so it takes the route of a real
        // key press and finds its target through the app's own handling.
        QTest::keyClick(m_app->window()->windowHandle(), Qt::Key_Return);
        // Deleted or merely hidden, the alert counts as closed.
        QVERIFY(alert.isNull() || !alert->isVisible());
        form->hideLoader();
        // The form still being in front shows that the Return closed the alert without also moving
        // on to the confirmation.
        QCOMPARE(MenuDriver::frontScreen(*m_app), form);
    }

    // A saved number is written in groups with spaces, 26 characters long. The check on Continue
    // has to look at the 21 digits that will be sent, or its length alone would get it refused.
    void savedBeneficiaryIsCheckedAsItWillBeSent()
    {
        TransfersViewController *form = openForm(TransferDriver::interBank);
        QVERIFY(form);
        form->didSelectBeneficiary(savedBeneficiary(QStringLiteral("0003 0000 1234 5678 9011 8")));
        // One row fewer than the six of the inter-bank form without a saved beneficiary.
        QCOMPARE(form->tableView()->numberOfRowsInSection(0), 5);
        TransferDriver::typeInto(TransferDriver::fieldOf(form, Row::amount), QStringLiteral("150000"));
        QCOMPARE(continueOutcome(form), QString());
        QCOMPARE(form->model().record()->destinationText(), anaCossaNib);
    }

    // Fourteen digits fill the field: twelve whole ones and two cents. One more digit would push a
    // thirteenth before the comma, so it is dropped, and the text and the record both stay as they
    // were.
    void aThirteenthWholeDigitIsRefused()
    {
        TransfersViewController *form = openForm(TransferDriver::intraBank);
        QVERIFY(form);
        QLineEdit *amount = TransferDriver::fieldOf(form, Row::amount);
        TransferDriver::typeInto(amount, QStringLiteral("12345678901234"));
        QCOMPARE(amount->text(), QStringLiteral("123.456.789.012,34"));
        QCOMPARE(form->model().record()->amount, QStringLiteral("123456789012.34"));
        QTest::keyClicks(amount, QStringLiteral("5"));
        QCOMPARE(amount->text(), QStringLiteral("123.456.789.012,34"));
        QCOMPARE(form->model().record()->amount, QStringLiteral("123456789012.34"));
    }

    // Three ways of losing a destination that had already been set; after them the record must
    // hold nothing of it.
    void staleDestinationsAreForgotten_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("cleared beneficiary") << "clear";
        QTest::newRow("owner back to another holder") << "owner";
        QTest::newRow("emptied destination") << "empty";
    }
    void staleDestinationsAreForgotten()
    {
        QFETCH(QString, step);
        TransfersViewController *form = openForm(TransferDriver::intraBank);
        QVERIFY(form);
        // The amount is filled in, so the missing destination is the one reason left for Continue
        // to refuse.
        TransferDriver::typeInto(TransferDriver::fieldOf(form, Row::amount), QStringLiteral("150000"));
        if (step == u"clear") {
            form->didSelectBeneficiary(savedBeneficiary(QStringLiteral("00045678901234")));
            auto *cell = qobject_cast<NVAccBeneCell *>(TransferDriver::rowCell(form, Row::destination));
            cell->setConstraintsToShowButton(false);
            QTest::mouseClick(cell->clearBtn(), Qt::LeftButton);
        } else if (step == u"owner") {
            TransferDriver::chooseOwner(form, 1);
            // Shows that an own account was really set, so that its absence at the end means it
            // was forgotten.
            QVERIFY(form->model().toAccount());
            TransferDriver::chooseOwner(form, 0);
        } else {
            QLineEdit *field = TransferDriver::fieldOf(form, Row::destination);
            TransferDriver::typeInto(field, QStringLiteral("00045678901234"));
            // Emptied with a key as a customer would, so the field's editing signals fire as they
            // do in use.
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
        }
        QCOMPARE(continueOutcome(form), NVLocalized("ERROR_TRANSFERS"));
        // The model and the record are checked separately, since an old account left in either
        // could still be shown or sent.
        QVERIFY(!form->model().toAccount());
        QVERIFY(!form->model().record()->destinyAcc);
        QVERIFY(!form->model().record()->beneficiary);
        // The rows shown after the reload still show what the record holds.
        QCOMPARE(TransferDriver::fieldOf(form, Row::amount)->text(), QStringLiteral("1.500,00"));
        QCOMPARE(TransferDriver::fieldOf(form, Row::destination)->text(), QString());
    }

    // Goes through Continue twice on the same form, with the payee and the description changed in
    // between, so that the second record cannot be left over from the first.
    void whatIsTypedReachesTheRecordAtEachContinue()
    {
        TransfersViewController *form = openForm(TransferDriver::intraBank);
        QVERIFY(form);
        // The destination is left out on purpose and typed last.
        TransferDriver::fillForm(form, QString(), QStringLiteral("Ana"), QStringLiteral("150000"),
                                 QStringLiteral("Renda"));
        // The caret is still in the destination field when Continue is pressed.
        TransferDriver::typeInto(TransferDriver::fieldOf(form, Row::destination), QStringLiteral("00045678901234"));
        QCOMPARE(continueOutcome(form), QString());
        QCOMPARE(form->model().record()->beneficiary->name, QStringLiteral("Ana"));
        QCOMPARE(form->model().record()->beneficiary->genericDestination, QStringLiteral("00045678901234"));
        // A payee typed by hand becomes a beneficiary without an identifier, which tells it from a
        // saved one. The number travels in that beneficiary, and destinyAcc stays empty.
        QVERIFY(form->model().record()->beneficiary->identifier.isEmpty());
        QVERIFY(!form->model().record()->destinyAcc);

        // Back to the same form object, whose rows must still show what was entered before.
        goBack();
        QLineEdit *payee = TransferDriver::fieldOf(form, Row::beneName);
        QCOMPARE(payee->text(), QStringLiteral("Ana"));
        payee->clear();
        TransferDriver::typeInto(payee, QStringLiteral("Bia"));
        auto *description = qobject_cast<NVTextViewCell *>(TransferDriver::rowCell(form, Row::description));
        QCOMPARE(description->textView()->toPlainText(), QStringLiteral("Renda"));
        // The click puts the focus in the description, so the clearing happens while it is being
        // edited.
        QTest::mouseClick(description->textView()->viewport(), Qt::LeftButton);
        description->textView()->clear();
        QCOMPARE(continueOutcome(form), QString());
        QCOMPARE(form->model().record()->beneficiary->name, QStringLiteral("Bia"));
        QCOMPARE(form->model().record()->transferDescription, QString());
        auto *confirm = TransferDriver::waitForConfirmation(*m_app);
        // Row 3 of the confirmation is the description, and an empty one is shown there as a dash.
        auto *shown = qobject_cast<NVDescriptionSimpleCell *>(TransferDriver::cellAt(confirm->tableView(), 3));
        QCOMPARE(shown->descriptionLabel()->text(), QStringLiteral("-"));
    }

    // The bank refuses a longer payee name (70) or description (140), counted in characters, an emoji as one: the
    // fields stop there.
    void thePayeeAndTheDescriptionStopAtTheBanksLimits_data()
    {
        QTest::addColumn<QString>("character");
        QTest::newRow("letters") << QStringLiteral("n");
        // This emoji takes two UTF-16 units in a QString, so 70 of them have a size of 140. A
        // limit counted in units would stop the name at 35.
        QTest::newRow("emoji") << QStringLiteral("👍");
    }
    void thePayeeAndTheDescriptionStopAtTheBanksLimits()
    {
        QFETCH(QString, character);
        TransfersViewController *form = openForm(TransferDriver::intraBank);
        QVERIFY(form);
        TransferDriver::fillForm(form, QString(), QString(), QStringLiteral("150000"));
        QLineEdit *payee = TransferDriver::fieldOf(form, Row::beneName);
        QTest::mouseClick(payee, Qt::LeftButton);
        // One character over the limit is typed, here 71 and below 141, so the last one has to be
        // dropped and the others kept whole.
        MessagesDriver::typeText(payee, character.repeated(71));
        QCOMPARE(payee->text(), character.repeated(70));
        auto *description = qobject_cast<NVTextViewCell *>(TransferDriver::rowCell(form, Row::description));
        QTest::mouseClick(description->textView()->viewport(), Qt::LeftButton);
        MessagesDriver::typeText(description->textView(), character.repeated(141));
        QCOMPARE(description->textView()->toPlainText(), character.repeated(140));
        TransferDriver::typeInto(TransferDriver::fieldOf(form, Row::destination), QStringLiteral("00045678901234"));
        QCOMPARE(continueOutcome(form), QString());
        // The record is compared as well as the fields, so a cut made on the way to the record
        // would show.
        QCOMPARE(form->model().record()->beneficiary->name, character.repeated(70));
        QCOMPARE(form->model().record()->transferDescription, character.repeated(140));
    }

    // A family emoji holds joiners, which the bank refuses in a name: the field refuses it as it comes, typed or
    // pasted, says so under it in the field's words, and the bank never sees it.
    void aPayeeNameTakesNoCharacterTheBankRefuses_data()
    {
        QTest::addColumn<bool>("pasted");
        QTest::newRow("typed") << false;
        QTest::newRow("pasted") << true;
    }
    void aPayeeNameTakesNoCharacterTheBankRefuses()
    {
        QFETCH(bool, pasted);
        // Three emoji held together by two zero-width joiners: five code points, and eight UTF-16
        // units in the string.
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        TransfersViewController *form = openForm(TransferDriver::intraBank);
        QVERIFY(form);
        TransferDriver::fillForm(form, QString(), QStringLiteral("Rui Teste"), QStringLiteral("150000"));
        QLineEdit *payee = TransferDriver::fieldOf(form, Row::beneName);
        QTest::mouseClick(payee, Qt::LeftButton);
        // Pasting and typing reach the field by different routes, and both must be refused.
        if (pasted) {
            QGuiApplication::clipboard()->setText(family);
            QTest::keySequence(payee, QKeySequence::Paste);
        } else {
            // An emoji keyboard gives the family as one character.
            QTest::sendKeyEvent(QTest::Click, payee, Qt::Key_unknown, family, Qt::NoModifier);
        }
        // The whole entry is turned down, not just its joiners: the three emoji are not left
        // behind in the name.
        QCOMPARE(payee->text(), QStringLiteral("Rui Teste"));
        auto *cell = qobject_cast<NVTextFieldCell *>(TransferDriver::rowCell(form, Row::beneName));
        // Asks about visibility relative to the cell, so the answer does not depend on whether the
        // cell itself is on the screen at that moment.
        QVERIFY(cell->errorLabel()->isVisibleTo(cell));
        QCOMPARE(cell->errorLabel()->text(),
                 QStringLiteral("O campo «Nome do beneficiário» tem caracteres que não são aceites."));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-form-payee-refused")));

        // The next letter the field takes clears the message; the bank gets the name the field holds, and takes it.
        QTest::keyClick(payee, Qt::Key_S);
        QVERIFY(!cell->errorLabel()->isVisibleTo(cell));
        // The letter typed after the refusal is part of the name sent, so the field went on
        // working normally.
        QCOMPARE(sendToAnAccount(form).value("beneficiaryName").toString(), QStringLiteral("Rui Testes"));
    }

    // The bank takes a transfer's description on one line, though the form gives it several: a family emoji's
    // joiners and a line break are refused as they come, typed or pasted, said under it in its words, and the bank
    // gets the description without them.
    void theDescriptionTakesNoCharacterTheBankRefuses_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("pasted");
        QTest::newRow("a family typed") << RefusalCheck::family() << false;
        QTest::newRow("a family pasted") << RefusalCheck::family() << true;
        // The words after the break are ordinary letters, yet the paste is refused as a whole: the
        // field must still read Renda, without maio.
        QTest::newRow("a line break pasted") << QStringLiteral("\nmaio") << true;
    }
    void theDescriptionTakesNoCharacterTheBankRefuses()
    {
        QFETCH(QString, entered);
        QFETCH(bool, pasted);
        TransfersViewController *form = openForm(TransferDriver::intraBank);
        QVERIFY(form);
        TransferDriver::fillForm(form, QString(), QStringLiteral("Rui Teste"), QStringLiteral("150000"));
        auto *cell = qobject_cast<NVTextViewCell *>(TransferDriver::rowCell(form, Row::description));
        QPlainTextEdit *description = cell->textView();
        QTest::mouseClick(description->viewport(), Qt::LeftButton);
        // Text is put in first, so the test can tell a refused entry from one that replaced or
        // emptied the field.
        MessagesDriver::typeText(description, QStringLiteral("Renda"));
        KeyboardDriver::enter(description, entered, pasted);
        QCOMPARE(description->toPlainText(), QStringLiteral("Renda"));
        QCOMPARE(RefusalCheck::saidBy(description, QStringLiteral("Descrição")), QString());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-form-description-refused")));

        // Sends the form for real, so the description is compared in the body the bank received
        // and not just in the field.
        QCOMPARE(sendToAnAccount(form).value("description").toString(), QStringLiteral("Renda"));
    }

    void aCardCoversTheFieldWhichTakesNoFocus()
    {
        TransfersViewController *form = openForm(TransferDriver::interBank);
        QVERIFY(form);
        // Choosing a saved beneficiary draws its card over the destination field. The field is
        // still there, so it has to refuse the focus or Tab would lead into a field hidden from
        // the customer.
        form->didSelectBeneficiary(savedBeneficiary(anaCossaNib));
        QLineEdit *field = TransferDriver::fieldOf(form, Row::destination);
        QCOMPARE(field->focusPolicy(), Qt::NoFocus);
        // The record must refer to the beneficiary the model holds, while the destination account
        // carries that beneficiary's number.
        QCOMPARE(form->model().record()->beneficiary, form->model().beneficiary());
        QCOMPARE(form->model().toAccount()->accountNumber, anaCossaNib);
    }
};

// The test class is declared in this source file with Q_OBJECT, so its moc output is included at
// the very end, after the class is complete.
NORVIK_TEST_MAIN(TestTransferForm)
} // namespace TestTransferFormScope
#include "TestTransferForm.moc"
