/*
 * Finds rows, cells and fields in the transfer screens, sends them simulated mouse and key events,
 * and waits for the screen or alert that follows. The openers chain login, side menu, picker and
 * card click, and return null at the first step that fails. A form's rows are looked up by kind:
 * rowCell turns the kind into an index and cellAt scrolls to it, so the typing and tapping helpers
 * need no scrolling beforehand. Nothing is kept between calls; each works on the screen it is
 * handed or on the one in front.
 */
#include "support/TransferDriver.h"

#include "app/challenges/SMSViewController.h"
#include "app/menu/MenuViewController.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "features/accounts/OperationAccPickerCell.h"
#include "features/transfers/OperationAccPickerViewController.h"
#include "features/transfers/cells/NVAccBeneCell.h"
#include "features/transfers/screens/FinalTransferViewController.h"
#include "features/transfers/screens/SchedulingViewController.h"
#include "features/transfers/screens/TransfersConfirmViewController.h"
#include "platform/lists/CollectionView.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/SegmentedControl.h"
#include "support/AppFixture.h"
#include "support/BeneficiaryDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/ProfileDriver.h"
#include "ui/cells/NVButtonCell.h"
#include "ui/cells/NVSegmentedCell.h"
#include "ui/cells/NVTextFieldCell.h"
#include "ui/cells/NVTextViewCell.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Polls the front screen until it is a visible Screen. The pointer is set anew on each poll, so
// after a timeout it is null when a screen of another class is in front.
template <class Screen>
Screen *waitForTop(AppFixture &app)
{
    Screen *screen = nullptr;
    AppFixture::waitFor([&] {
        screen = qobject_cast<Screen *>(MenuDriver::frontScreen(app));
        return screen && screen->isVisible();
    });
    return screen;
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace

namespace TransferDriver {

std::shared_ptr<BeneficiaryWrapper> savedBeneficiary(const QString &destination)
{
    auto beneficiary = std::make_shared<BeneficiaryWrapper>();
    beneficiary->identifier = QStringLiteral("B9");
    beneficiary->name = QStringLiteral("Graça Nhantumbo");
    beneficiary->genericDestination = destination;
    return beneficiary;
}

OperationAccPickerViewController *reopenPicker(AppFixture &app, const QString &leafTitleKey)
{
    if (!LoginDriver::waitForNoLoader() || !MenuDriver::openMenu(app))
        return nullptr;
    MenuViewController *menu = MenuDriver::menu(app);
    // The group is tapped only when the leaf is not listed yet; a menu that already shows the leaf
    // is left as it is.
    if (MenuDriver::rowOf(menu, leafTitleKey) < 0 && !MenuDriver::tapRow(menu, QStringLiteral("MENU_TRANSFERS")))
        return nullptr;
    if (!AppFixture::waitFor([&] { return MenuDriver::rowOf(menu, leafTitleKey) >= 0; })
        || !MenuDriver::tapRow(menu, leafTitleKey))
        return nullptr;
    auto *picker = waitForTop<OperationAccPickerViewController>(app);
    // The screen can be in front before its accounts are there, so a caller gets the picker only
    // once it has cards and no loader is left.
    if (!picker || !AppFixture::waitFor([&] { return !picker->accountArray().isEmpty(); })
        || !LoginDriver::waitForNoLoader())
        return nullptr;
    return picker;
}

OperationAccPickerViewController *openPicker(AppFixture &app, const QString &user, const QString &password,
                                             const QString &leafTitleKey)
{
    if (!MenuDriver::logInWithMenu(app, user, password))
        return nullptr;
    return reopenPicker(app, leafTitleKey);
}

bool tapCard(OperationAccPickerViewController *picker, int item)
{
    CollectionView *list = picker->collectionView();
    // Items count from 0: with two cards, item 2 is refused.
    if (item >= list->numberOfItemsInSection(0))
        return false;
    const IndexPath path = IndexPath::forItem(item, 0);
    list->scrollToItemAtIndexPath(path, CollectionView::ScrollPosition::None);
    const QRect rect = list->rectForItemAtIndexPath(path);
    // The rectangle is in the list's content coordinates and the click in the viewport's, so the
    // scroll offset is taken off: a card centred at y 700 in a list scrolled by 500 is clicked at
    // y 200. The offset is read after the scroll above, which may change it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center() - list->contentOffset());
    return true;
}

TransfersViewController *openForm(AppFixture &app, const QString &user, const QString &password,
                                  const QString &leafTitleKey, int card)
{
    OperationAccPickerViewController *picker = openPicker(app, user, password, leafTitleKey);
    if (!picker || !tapCard(picker, card))
        return nullptr;
    return waitForForm(app);
}

TransfersViewController *openScheduledForm(AppFixture &app, const QString &user, const QString &password)
{
    SchedulingViewController *list = BeneficiaryDriver::openScheduling(app, user, password);
    if (!list || !ProfileDriver::clickBarItem(list, list->addItem()))
        return nullptr;
    return waitForForm(app);
}

QStringList cardNumbers(OperationAccPickerViewController *picker)
{
    QStringList numbers;
    for (const auto &account : picker->accountArray())
        numbers << account->accountNumber;
    return numbers;
}

TransfersViewController *waitForForm(AppFixture &app)
{
    return waitForTop<TransfersViewController>(app);
}

TransfersConfirmViewController *waitForConfirmation(AppFixture &app)
{
    return waitForTop<TransfersConfirmViewController>(app);
}

FinalTransferViewController *waitForResult(AppFixture &app)
{
    return waitForTop<FinalTransferViewController>(app);
}

TableViewCell *cellAt(TableView *table, int row)
{
    // A row of -1, which indexOf gives for a row kind the form does not show, ends here as null.
    if (row < 0 || row >= table->numberOfRowsInSection(0))
        return nullptr;
    const IndexPath path = IndexPath::forRow(row, 0);
    table->scrollToRowAtIndexPath(path, TableView::ScrollPosition::None);
    // Lets events posted by the scroll run before the table is asked for the cell.
    QCoreApplication::processEvents();
    return table->cellForRowAtIndexPath(path);
}

TableViewCell *rowCell(TransfersViewController *form, TransfersViewController::Row row)
{
    return cellAt(form->tableView(), int(form->rows().indexOf(row)));
}

// Visits each row through cellAt, so the table ends up scrolled to its last row. A row without a
// cell adds an empty string, which keeps each position in the list equal to its row number.
QStringList rowIdentifiers(TableView *table)
{
    QStringList identifiers;
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
        TableViewCell *cell = cellAt(table, row);
        identifiers << (cell ? cell->reuseIdentifier() : QString());
    }
    return identifiers;
}

// The form must be showing its owner row. The segment is an index into the control's buttons in
// the order findChildren lists them, from 0.
void chooseOwner(TransfersViewController *form, int segment)
{
    auto *cell = qobject_cast<NVSegmentedCell *>(rowCell(form, TransfersViewController::Row::owner));
    const QList<QAbstractButton *> segments = cell->segmentedControl()->findChildren<QAbstractButton *>();
    click(segments.value(segment));
}

// The destination row has a cell class with a field of its own, the other text rows use the common
// text field cell. Null means that the row is not shown or is of another kind, such as the
// description.
QLineEdit *fieldOf(TransfersViewController *form, TransfersViewController::Row row)
{
    TableViewCell *cell = rowCell(form, row);
    if (auto *destination = qobject_cast<TransferDestinationCell *>(cell))
        return destination->accTextField();
    if (auto *field = qobject_cast<NVTextFieldCell *>(cell))
        return field->textField();
    return nullptr;
}

// The click gives the field the focus; the keys then add to whatever text it already holds.
void typeInto(QLineEdit *field, const QString &text)
{
    click(field);
    QTest::keyClicks(field, text);
}

void typeDescription(TransfersViewController *form, const QString &text)
{
    auto *cell = qobject_cast<NVTextViewCell *>(rowCell(form, TransfersViewController::Row::description));
    // A QPlainTextEdit takes mouse events on its viewport but key events itself, hence the two
    // targets.
    click(cell->textView()->viewport());
    QTest::keyClicks(cell->textView(), text);
}

void fillForm(TransfersViewController *form, const QString &destination, const QString &payee,
              const QString &amountDigits, const QString &description)
{
    // The test is for null, not for empty: QString() skips the row, while an empty literal still
    // clicks into the field and types nothing. A row must be shown by the form to be filled, and
    // the amount is filled in every case.
    if (!destination.isNull())
        typeInto(fieldOf(form, TransfersViewController::Row::destination), destination);
    if (!payee.isNull())
        typeInto(fieldOf(form, TransfersViewController::Row::beneName), payee);
    typeInto(fieldOf(form, TransfersViewController::Row::amount), amountDigits);
    if (!description.isNull())
        typeDescription(form, description);
}

// Does nothing when the row is out of range or holds no button cell, so a caller notices only by
// what fails to appear afterwards.
void tapButtonRow(TableView *table, int row)
{
    auto *cell = qobject_cast<NVButtonCell *>(cellAt(table, row));
    if (cell)
        click(cell->button());
}

void tapContinue(TransfersViewController *form)
{
    tapButtonRow(form->tableView(), int(form->rows().indexOf(TransfersViewController::Row::continueButton)));
}

TransfersConfirmViewController *continueToConfirmation(AppFixture &app, TransfersViewController *form)
{
    tapContinue(form);
    return waitForConfirmation(app);
}

QString continueOutcome(AppFixture &app, TransfersViewController *form)
{
    tapContinue(form);
    QString outcome;
    AppFixture::waitFor([&] {
        // The alert is looked for before the confirmation, so it wins if both are up. Its second
        // text is taken as the message, and it is dismissed without animation so that it does not
        // stay over the form.
        if (AlertView *alert = LoginDriver::alerts().value(0)) {
            outcome = LoginDriver::alertTexts(alert).value(1);
            alert->dismissWithClickedButtonIndex(0, false);
            return true;
        }
        return qobject_cast<TransfersConfirmViewController *>(MenuDriver::frontScreen(app)) != nullptr;
    });
    return outcome;
}

void tapTransfer(TransfersConfirmViewController *confirm)
{
    // The transfer button is taken to be the last row: of six rows, row 5 is tapped. An empty
    // table gives -1, which taps nothing.
    tapButtonRow(confirm->tableView(), int(rowIdentifiers(confirm->tableView()).size()) - 1);
}

bool answerSms(AppFixture &app, const QString &code)
{
    SMSViewController *sms = nullptr;
    if (!AppFixture::waitFor([&] {
            sms = qobject_cast<SMSViewController *>(MenuDriver::frontScreen(app));
            return sms && sms->isVisible();
        }))
        return false;
    click(sms->textFields().constFirst());
    // The focus widget is asked for again before each digit, so the typing follows the focus when
    // the screen moves it from one field to the next.
    for (const QChar digit : code)
        QTest::keyClick(QApplication::focusWidget(), digit.toLatin1());
    click(sms->validateSMSBtn());
    return true;
}

AlertView *sendForAlert(AppFixture &app, TransfersConfirmViewController *confirm, bool answerCode)
{
    tapTransfer(confirm);
    if (answerCode && !answerSms(app, mariaSmsCode))
        return nullptr;
    AlertView *alert = LoginDriver::waitForAlert();
    // An alert alone is not enough: if requests are still running when the wait ends, the result
    // is null too.
    return alert && AppFixture::waitForRequestsDone() ? alert : nullptr;
}

} // namespace TransferDriver
