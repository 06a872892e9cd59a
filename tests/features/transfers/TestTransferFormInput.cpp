/*
 * Drives the transfer form through simulated key presses, pastes and clicks, then checks both the
 * text on screen and the amount or date kept in the form's record. Each test opens its own form
 * for a demo customer through TransferDriver and works on rows looked up by their Row value. Most
 * tests stay on the form; two go on through the confirmation to the result screen, and the
 * scheduled one also reads the request the sandbox received. The shown amount uses dots for groups
 * and a comma for decimals, while the record holds plain text with a decimal point and no trailing
 * zeros.
 */
#include "features/transfers/OperationAccPickerViewController.h"
#include "features/transfers/cells/NVPeriocityCell.h"
#include "features/transfers/screens/FinalTransferViewController.h"
#include "features/transfers/screens/TransfersConfirmViewController.h"
#include "features/transfers/screens/TransfersViewController.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/DatePicker.h"
#include "platform/views/InputView.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/PinnedTimeZone.h"
#include "support/ProfileDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "support/TransferDriver.h"
#include "ui/cells/NVAccPickerCell.h"
#include "ui/cells/NVTextFieldCell.h"
#include "ui/controls/ChooserButton.h"
#include "ui/format/DateNorvik.h"
#include "ui/style/BrandPalette.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using Row = TransfersViewController::Row;

namespace TestTransferFormInputScope {

// Kept as text because the leading zeros belong to the account number and would be lost in a
// numeric type.
const QString tecnomar = QStringLiteral("00045678901234");

// The transfer form takes what the customer types: the amount with its selection and pastes, the scheduled
// date, and the own destination of a customer with one account, which is no beneficiary to save.
class TestTransferFormInput : public AppTestCase
{
    Q_OBJECT

    TransfersViewController *openForm(const QString &user, const QString &password)
    {
        // The result can be null, so each test checks it with QVERIFY before touching a row.
        return TransferDriver::openForm(*m_app, user, password, TransferDriver::intraBank);
    }

    // Takes a filled form through the confirmation to the result. Returns null when no
    // confirmation appears, so a caller must check the pointer before reading the result.
    FinalTransferViewController *send(TransfersViewController *form)
    {
        TransfersConfirmViewController *confirm = TransferDriver::continueToConfirmation(*m_app, form);
        if (!confirm)
            return nullptr;
        TransferDriver::tapTransfer(confirm);
        return TransferDriver::waitForResult(*m_app);
    }

    // Goes through the clipboard and the paste shortcut rather than setText, so the field handles
    // the text as it would a customer's paste. Whatever the clipboard held before is replaced. The
    // text lands at the caret or over the current selection, so a test that wants to replace the
    // content selects it first.
    static void paste(QLineEdit *field, const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(field, QKeySequence::Paste);
    }

protected:
    // The scheduled test relies on currentDate and startOfDay, which both follow the local time
    // zone. Pinning it keeps those days from depending on the machine that runs the tests.
    void initCase() override { pinTimeZone("Africa/Maputo"); }

private Q_SLOTS:
    // Digits enter from the right as hundredths: 1256987 is shown as 12.569,87. The steps share
    // one field, so each starts from the text the step before left there.
    void theAmountTakesASelectionAndAPaste()
    {
        TransfersViewController *form = openForm(DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(form);
        QLineEdit *amount = TransferDriver::fieldOf(form, Row::amount);
        TransferDriver::typeInto(amount, QStringLiteral("1256987"));
        QCOMPARE(amount->text(), QStringLiteral("12.569,87"));

        // What is typed over a selection replaces it.
        amount->selectAll();
        // The old digits must be gone before the new one counts: 5 alone is five hundredths, shown
        // as 0,05. Had the selection been kept, the 5 would have been added to 12.569,87.
        QTest::keyClick(amount, Qt::Key_5);
        QCOMPARE(amount->text(), QStringLiteral("0,05"));
        QCOMPARE(form->model().record()->amount, QStringLiteral("0.05"));

        // A selection deleted empties the field.
        QTest::keyClicks(amount, QStringLiteral("123"));
        amount->selectAll();
        QTest::keyClick(amount, Qt::Key_Backspace);
        QCOMPARE(amount->text(), QString());
        // An emptied field must leave an empty amount in the record, not a zero.
        QCOMPARE(form->model().record()->amount, QString());

        // A pasted amount as the customer writes one is that amount, with groups or without.
        paste(amount, QStringLiteral("1.000,50"));
        QCOMPARE(amount->text(), QStringLiteral("1.000,50"));
        // The record drops the trailing zero that the field shows: 1.000,50 becomes 1000.5.
        QCOMPARE(form->model().record()->amount, QStringLiteral("1000.5"));
        amount->selectAll();
        paste(amount, QStringLiteral("1000,50"));
        QCOMPARE(amount->text(), QStringLiteral("1.000,50"));
        // Digits typed at the caret still come in at the right.
        amount->setCursorPosition(1);
        // The caret stands after the first digit, yet the 7 is not inserted there. 1.000,50 is
        // 100050 hundredths; one more digit at the right makes 1000507, shown as 10.005,07.
        QTest::keyClick(amount, Qt::Key_7);
        QCOMPARE(amount->text(), QStringLiteral("10.005,07"));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-form-amount-typed")));
    }

    // Qt Test pairs this table with the test by name, the same name plus _data, so the two must be
    // renamed together. A null typed or pasted value means that step is skipped; rows with both
    // type first and paste afterwards.
    void theAmountIsTheOneTypedOrPasted_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("amount");
        // Before the comma, 1234 counts as hundredths, 12,34. The comma turns those digits into
        // whole units, and the 5 becomes the first decimal. The field still has the focus here, so
        // one decimal is shown without a filling zero.
        QTest::newRow("a comma makes the units") << "1234,5" << QString() << "1.234,5"
                                                 << "1234.5";
        // Two decimals are the limit: the 7 is dropped, and the amount is neither rounded nor
        // shifted.
        QTest::newRow("a third decimal") << "1234,567" << QString() << "1.234,56"
                                         << "1234.56";
        // Only the first comma counts. The second is ignored and the 4 after it becomes the second
        // decimal.
        QTest::newRow("a second comma") << "12,3,4" << QString() << "12,34"
                                        << "12.34";
        // A pasted whole number means units, unlike typed digits: pasting 1000 gives 1.000,00,
        // where typing it would give 10,00.
        QTest::newRow("pasted 1000") << QString() << "1000"
                                     << "1.000,00"
                                     << "1000";
        QTest::newRow("pasted 250") << QString() << "250"
                                    << "250,00"
                                    << "250";
        // Two dots can only be group separators, so this is read as a million, while the single
        // dot of 1.000 below is refused.
        QTest::newRow("pasted 1.000.000") << QString() << "1.000.000"
                                          << "1.000.000,00"
                                          << "1000000";
        // A dot followed by one digit cannot group thousands, so it is taken as the decimal
        // separator.
        QTest::newRow("pasted 50.5") << QString() << "50.5"
                                     << "50,50"
                                     << "50.5";
        QTest::newRow("pasted 2.5") << QString() << "2.5"
                                    << "2,50"
                                    << "2.5";
        // What cannot be read without a guess is refused, the field as it was: a sign, three decimals, a lone "."
        // that may group thousands.
        QTest::newRow("pasted -50") << "123"
                                    << "-50"
                                    << "1,23"
                                    << "1.23";
        QTest::newRow("pasted 0,005") << "123"
                                      << "0,005"
                                      << "1,23"
                                      << "1.23";
        QTest::newRow("pasted 1.000") << "123"
                                      << "1.000"
                                      << "1,23"
                                      << "1.23";
    }
    void theAmountIsTheOneTypedOrPasted()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, amount);
        TransfersViewController *form = openForm(DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(form);
        QLineEdit *field = TransferDriver::fieldOf(form, Row::amount);
        // The check is for null, not for empty: the table's QString() marks a step to leave out.
        if (!typed.isNull())
            TransferDriver::typeInto(field, typed);
        if (!pasted.isNull())
            paste(field, pasted);
        QCOMPARE(field->text(), shown);
        QCOMPARE(form->model().record()->amount, amount);
        // currentDataTag returns a plain character pointer. Wrapping the other side in a
        // QByteArray compares the contents; two bare pointers would compare addresses.
        if (QTest::currentDataTag() == QByteArray("a comma makes the units"))
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-form-amount-with-comma")));
    }

    void aTypedCommaShowsTwoDecimalsOnceTheFieldIsLeft()
    {
        TransfersViewController *form = openForm(DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(form);
        QLineEdit *field = TransferDriver::fieldOf(form, Row::amount);
        TransferDriver::typeInto(field, QStringLiteral("1234,5"));
        QCOMPARE(field->text(), QStringLiteral("1.234,5"));
        // Typing the description takes the focus from the amount, and that is when the missing
        // decimal is filled in with a zero. The record stays at 1234.5.
        TransferDriver::typeDescription(form, QStringLiteral("Renda"));
        QCOMPARE(field->text(), QStringLiteral("1.234,50"));
        QCOMPARE(form->model().record()->amount, QStringLiteral("1234.5"));
        // Back in the field, a digit enters from the right again.
        TransferDriver::typeInto(field, QStringLiteral("7"));
        // The earlier comma no longer has an effect: 1.234,50 is 123450 hundredths, and the 7 at
        // the right makes 1234507, shown as 12.345,07.
        QCOMPARE(field->text(), QStringLiteral("12.345,07"));
    }

    // Back in the field, a comma goes to the decimals it shows: the amount stays, and the decimals can be changed.
    void aCommaOnTheAmountShownKeepsIt()
    {
        TransfersViewController *form = openForm(DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(form);
        QLineEdit *field = TransferDriver::fieldOf(form, Row::amount);
        TransferDriver::typeInto(field, QStringLiteral("1234,5"));
        TransferDriver::typeDescription(form, QStringLiteral("Renda"));
        QCOMPARE(field->text(), QStringLiteral("1.234,50"));
        TransferDriver::typeInto(field, QStringLiteral(","));
        QCOMPARE(field->text(), QStringLiteral("1.234,50"));
        QCOMPARE(form->model().record()->amount, QStringLiteral("1234.5"));
        // Both decimals are already taken, so this digit is ignored. After Backspace removes the 0
        // there is room again, and the same 7 gives 1.234,57.
        QTest::keyClicks(field, QStringLiteral("7"));
        QCOMPARE(field->text(), QStringLiteral("1.234,50"));
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QStringLiteral("7"));
        QCOMPARE(field->text(), QStringLiteral("1.234,57"));
        QCOMPARE(form->model().record()->amount, QStringLiteral("1234.57"));
    }

    // Under the amount, the source's available balance; an amount over it is said there, before the confirmation.
    void theAmountRowShowsTheAvailableBalance()
    {
        TransfersViewController *form = openForm(DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(form);
        auto *cell = qobject_cast<NVTextFieldCell *>(TransferDriver::rowCell(form, Row::amount));
        QVERIFY(cell);
        // The label serves for the plain balance as well as for the warning, so it is visible
        // before anything is typed.
        QVERIFY(cell->errorLabel()->isVisible());
        QCOMPARE(cell->errorLabel()->text(), QStringLiteral("Saldo disponível: 120.430,50\u00A0MZN"));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-form-available-balance")));
        // These digits make 122.000,00, which is above the balance of 120.430,50, so the note
        // changes while typing, with no attempt to continue.
        TransferDriver::typeInto(cell->textField(), QStringLiteral("12200000"));
        QCOMPARE(cell->textField()->text(), QStringLiteral("122.000,00"));
        QCOMPARE(cell->errorLabel()->text(), QStringLiteral("Acima do saldo disponível: 120.430,50\u00A0MZN"));
        QCOMPARE(cell->errorLabel()->palette().color(QPalette::WindowText), BrandPalette::failedRed());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-form-amount-over-balance")));
        // Removing one digit shifts the amount down to 12.200,00, below the balance, so the plain
        // note must return.
        QTest::keyClick(cell->textField(), Qt::Key_Backspace);
        QCOMPARE(cell->errorLabel()->text(), QStringLiteral("Saldo disponível: 120.430,50\u00A0MZN"));
    }

    // The balance is the amount's note alone: switching the destination's owner leaves it on no other row.
    void theBalanceShowsOnceAfterTheOwnerIsSwitched()
    {
        TransfersViewController *form = openForm(DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(form);
        // Choosing 1 brings the own destination row and choosing 0 the beneficiary's name row. The
        // lookups after each switch make sure the rows really changed before the labels are
        // collected.
        TransferDriver::chooseOwner(form, 1);
        QVERIFY(TransferDriver::rowCell(form, Row::ownDestination));
        TransferDriver::chooseOwner(form, 0);
        QVERIFY(TransferDriver::rowCell(form, Row::beneName));
        QStringList balances;
        // The search covers every label below the form, including hidden ones, hence the
        // visibility test. Comparing the whole list afterwards catches a second copy of the note
        // as well as a wrong text.
        for (QLabel *label : form->findChildren<QLabel *>()) {
            if (label->isVisible() && label->text().startsWith(QStringLiteral("Saldo disponível")))
                balances.append(label->text());
        }
        QCOMPARE(balances, QStringList{QStringLiteral("Saldo disponível: 120.430,50\u00A0MZN")});
        auto *amount = qobject_cast<NVTextFieldCell *>(TransferDriver::rowCell(form, Row::amount));
        QCOMPARE(amount->errorLabel()->text(), balances.value(0));
        QVERIFY(amount->errorLabel()->isVisible());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-form-owner-switched")));
    }

    // The last Backspace must leave empty text, not 0,00, because a QLineEdit shows its
    // placeholder only while it is empty.
    void deletingEveryDigitShowsTheHint()
    {
        TransfersViewController *form = openForm(DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(form);
        QLineEdit *field = TransferDriver::fieldOf(form, Row::amount);
        TransferDriver::typeInto(field, QStringLiteral("123"));
        for (int key = 0; key < 3; ++key)
            QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QString());
        QCOMPARE(field->placeholderText(), NVLocalized("AMOUNT_EXAMPLE"));
        QCOMPARE(form->model().record()->amount, QString());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-form-amount-deleted")));
    }

    void aScheduledTransferStartsOnTheFirstDayTheBankTakes()
    {
        TransfersViewController *form =
            TransferDriver::openScheduledForm(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(form);
        // While the form has no rows, value falls back to Row::owner, which differs from the
        // source account, so the wait goes on until the first row is the expected one.
        QVERIFY(AppFixture::waitFor([form] { return form->rows().value(0, Row::owner) == Row::sourceAccount; }));
        const QDate tomorrow = QDate::currentDate().addDays(1);
        const QString tomorrowText = DateNorvik::toStringWithAppFormat(tomorrow.startOfDay());
        auto *periodicity = qobject_cast<NVPeriocityCell *>(TransferDriver::rowCell(form, Row::periodicity));
        // The button and the record are checked separately, since the first day has to be set in
        // both without the customer touching the calendar.
        QCOMPARE(periodicity->dateButton()->title(), tomorrowText);
        QCOMPARE(form->model().record()->periodicity.date.date(), tomorrow);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("scheduled-transfer-form-first-day")));

        // Today cannot be chosen on the calendar.
        QTest::mouseClick(periodicity->dateButton(), Qt::LeftButton);
        auto *calendar = qobject_cast<DatePicker *>(periodicity->picker());
        QCOMPARE(calendar->minimumDate(), tomorrow);
        // Tries to set today, one day below the minimum, and confirms it with the done button. The
        // day shown must still be tomorrow.
        calendar->setSelectedDate(QDate::currentDate());
        QTest::mouseClick(periodicity->inputView()->doneButton(), Qt::LeftButton);
        // The cell is looked up again so that the check reads the one the form shows now.
        periodicity = qobject_cast<NVPeriocityCell *>(TransferDriver::rowCell(form, Row::periodicity));
        QCOMPARE(periodicity->dateButton()->title(), tomorrowText);

        // A day the form held since before midnight is refused before the confirmation.
        TransferDriver::fillForm(form, tecnomar, QString(), QStringLiteral("150000"));
        // Hands the date straight to the form, past the calendar and its minimum, so that the
        // form's own check on continuing is what refuses it. The other fields are filled
        // beforehand, leaving the date as the reason.
        form->didSelectPeriodicityDate(QDate::currentDate().startOfDay());
        QCOMPARE(TransferDriver::continueOutcome(*m_app, form), NVLocalized("ERROR_TRANSFERS_DATE"));

        // The first day the form offers goes out, and the bank takes it.
        form->didSelectPeriodicityDate(tomorrow.startOfDay());
        FinalTransferViewController *result = send(form);
        QVERIFY(result);
        const QString sentDate = m_app->sandbox().last(QStringLiteral("transfers")).json.value("beginDate").toString();
        // Only the first ten characters, the yyyy-MM-dd part, are compared, so a time after the
        // date in the request does not matter.
        QCOMPARE(sentDate.left(10), tomorrow.toString(QStringLiteral("yyyy-MM-dd")));
    }

    // With no second account to pick, the destination button carries the message as its title and
    // is disabled. Continuing must give the same message.
    void aCustomerWithOneAccountIsToldThereIsNoOtherOwn()
    {
        TransfersViewController *form = openForm(DemoCustomers::ana, DemoCustomers::anaPassword);
        QVERIFY(form);
        TransferDriver::chooseOwner(form, 1);
        auto *own = qobject_cast<NVAccPickerCell *>(TransferDriver::rowCell(form, Row::ownDestination));
        const QString none = NVLocalized("ERROR_TRANSFERS_NO_OWN_ACCOUNT");
        QCOMPARE(own->pickerButton()->title(), none);
        QVERIFY(!own->pickerButton()->isEnabled());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-form-no-other-own-account")));
        // An amount is entered so that a missing one cannot be what stops the form.
        TransferDriver::typeInto(TransferDriver::fieldOf(form, Row::amount), QStringLiteral("1000"));
        QCOMPARE(TransferDriver::continueOutcome(*m_app, form), none);
    }

    // No destination is picked after the switch, so the transfer goes to the own account the form
    // already holds. The result must then have no payee to save and no row for the button that
    // would offer it.
    void anOwnAccountIsNotOfferedAsABeneficiary()
    {
        TransfersViewController *form = openForm(DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(form);
        TransferDriver::chooseOwner(form, 1);
        TransferDriver::typeInto(TransferDriver::fieldOf(form, Row::amount), QStringLiteral("1000"));
        FinalTransferViewController *result = send(form);
        QVERIFY(result);
        QVERIFY(!result->payeeToSave());
        QCOMPARE(TransferDriver::rowIdentifiers(result->tableView()).count(QStringLiteral("nvButtonPickerStyleCell")),
                 0);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-result-own-account")));
    }
};

// The class with Q_OBJECT is declared in this source, so its moc output is included at the end.
// That include stays outside the namespace because moc writes the class name fully qualified.
NORVIK_TEST_MAIN(TestTransferFormInput)
} // namespace TestTransferFormInputScope
#include "TestTransferFormInput.moc"
