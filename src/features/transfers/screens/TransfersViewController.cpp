/*
 * Runs the form in which a transfer is entered, for intra-bank, inter-bank and scheduled transfers
 * alike. The form model holds the values and decides which rows exist; cells are filled from it,
 * and edits, picks and dates are written back to it through the delegate callbacks and an event
 * filter. The type should be set before the screen loads, and a form without a source first loads
 * the accounts and shows no rows until they arrive. The continue button ends any editing, asks the
 * model whether it is ready, and then either shows the error or pushes the confirmation with the
 * model's record.
 */
#include "features/transfers/screens/TransfersViewController.h"

#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/core/BankClock.h"
#include "client/core/TextLimits.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/session/Session.h"
#include "features/transfers/cells/NVPeriocityCell.h"
#include "features/transfers/screens/AddBeneficiaryViewController.h"
#include "features/transfers/screens/TransferRows.h"
#include "features/transfers/screens/TransfersConfirmViewController.h"
#include "platform/NVLocalized.h"
#include "platform/NotificationCenter.h"
#include "platform/lists/TableView.h"
#include "platform/views/CharacterLimit.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "ui/cells/Cells.h"
#include "ui/cells/NVAccPickerCell.h"
#include "ui/cells/NVButtonCell.h"
#include "ui/cells/NVSegmentedCell.h"
#include "ui/cells/NVTextFieldCell.h"
#include "ui/cells/NVTextViewCell.h"
#include "ui/controls/AmountEntry.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/extensions/AlertAdditions.h"
#include "ui/extensions/Keyboard.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/format/DateNorvik.h"
#include "ui/format/MoneyFormatter.h"
#include "ui/format/NumberFormatterNorvik.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/BrandBand.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

// Compared with the selected menu item in typeForMenuWrapper; an item with another identifier
// opens the intra-bank form.
constexpr qint64 interBankMenuIdentifier = 63;
constexpr qint64 scheduledMenuIdentifier = 65;
const QString transfersAssetsFilter = QStringLiteral("assets");

} // namespace

TransfersViewController::TransfersViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent),
      m_form(bankClock())
{
}

TransfersViewController::~TransfersViewController()
{
    // The observer added in viewDidLoad captures this screen, so it must be gone before the screen
    // is.
    NotificationCenter::defaultCenter()->removeObserver(this);
}

// With no item the identifier counts as 0, which gives an intra-bank form and leaves the title
// alone. An item with identifier 65 gives a scheduled form and 63 an inter-bank one.
void TransfersViewController::typeForMenuWrapper(const NVMenuWrapper::Ptr &item)
{
    const qint64 identifier = item ? item->identifier() : 0;
    m_form.setType(identifier == scheduledMenuIdentifier       ? TransferForm::scheduled
                       : identifier == interBankMenuIdentifier ? TransferForm::interBank
                                                               : TransferForm::intraBank);
    if (item)
        setTitle(NVLocalized(item->title()));
}

void TransfersViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::lightBackground());

    m_topSelectedView = new BrandBand(this);
    m_tableView = TransferRows::summaryTable(this);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    BrandBand::stack(this, m_topSelectedView, m_tableView);

    // Opened without a source (the scheduled list), the form takes the customer's first account as the bank lists
    // it now: the session's lists may be older than a transfer made since.
    if (!m_form.source())
        loadAccounts();
    // While accounts are loading rows() is empty, so this draws an empty table; with a source
    // already set it draws the whole form.
    m_tableView->reloadData();
    // The source's available balance shows: it follows each load of the session's accounts.
    NotificationCenter::defaultCenter()->addObserver(this, QString::fromLatin1(AccountsCache::reloadedNotification),
                                                     [this](const NotificationCenter::Notification &) {
                                                         // Without a source there is no balance to refresh;
                                                         // the default source is chosen by loadAccounts, not
                                                         // here.
                                                         if (!m_form.source())
                                                             return;
                                                         // The form holds an account record from an earlier
                                                         // load. It is exchanged for the latest one, so the
                                                         // balance and the check of the amount against it use
                                                         // current figures.
                                                         m_form.setSource(
                                                             session()->accounts().latestRecord(m_form.source()));
                                                         m_tableView->reloadData();
                                                     });
}

void TransfersViewController::viewWillAppear(bool animated)
{
    GenericViewController::viewWillAppear(animated);
    // Set when the confirmation is pushed. Unless it is cleared on the way back, the continue
    // button would ignore every later press.
    m_pushPending = false;
    // Balances the session holds as stale (a transfer's outcome was unknown and their reload failed) are read again.
    if (Session *running = session())
        running->accounts().reloadIfStale();
}

void TransfersViewController::loadAccounts()
{
    // Raised before the request starts, so that a table reload in the meantime finds no rows to
    // build from missing accounts.
    m_loadingAccounts = true;
    showLoader();
    loadSessionAccounts(transfersAssetsFilter,
                        [this](const std::shared_ptr<BankAccountResponseWrapper> &, const Error &) {
                            // Success and failure take the same path: the default source is picked
                            // from whatever accounts the session now holds, and the form appears
                            // either way.
                            m_loadingAccounts = false;
                            hideLoader();
                            m_form.takeDefaultSource(sessionAccounts());
                            m_tableView->reloadData();
                        });
}

// Count, cells and lookups by row name all go through here, so they agree on the order and on the
// empty table during a load.
QList<TransfersViewController::Row> TransfersViewController::rows() const
{
    return m_loadingAccounts ? QList<Row>() : m_form.rows();
}

IndexPath TransfersViewController::indexPathForPeriodicityCell() const
{
    // A form without a periodicity row gives the row number -1, since indexOf finds nothing.
    return IndexPath::forRow(int(rows().indexOf(Row::periodicity)), 0);
}

int TransfersViewController::numberOfRowsInSection(TableView *, int)
{
    return int(rows().size());
}

int TransfersViewController::estimatedHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // These estimates go by position, not by row name. A change in the order of the form's rows
    // leaves them attached to the wrong rows until they are adjusted here too.
    switch (indexPath.row()) {
    case 0:
        return 80;
    case 2:
        return 85;
    case 3:
        return 150;
    case 5:
        return 65;
    default:
        return TableViewDelegate::estimatedHeightForRowAtIndexPath(tableView, indexPath);
    }
}

TableViewCell *TransfersViewController::cellForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    return cellForRow(rows().value(indexPath.row()));
}

// Fills a cell from the form model each time, so the model and not the widget holds the truth.
// Input that has not reached the model is lost at the next reload, which is why editing is ended
// before some of them.
TableViewCell *TransfersViewController::cellForRow(Row row)
{
    switch (row) {
    case Row::owner: {
        NVSegmentedCell *cell = Cells::segmentedCellWithLabelText(
            m_tableView, QStringLiteral("OWNER"), {NVLocalized("OWNER_OTHER"), NVLocalized("OWNER_SELF")}, this);
        // The form's owner value doubles as the segment index: 0 is another person, 1 the
        // customer. The titles above must keep that order.
        cell->selectSegment(m_form.owner());
        return cell;
    }
    case Row::sourceAccount: {
        NVAccPickerCell *cell = Cells::accPickerCellWithLabelText(m_tableView, QStringLiteral("SOURCE_ACCOUNT"), this);
        cell->setAccList(TransferForm::sources(sessionAccounts()));
        cell->setAccount(m_form.source());
        return cell;
    }
    case Row::destination: {
        TransferDestinationCell *cell = Cells::accBeneCellWithLabelText(m_tableView, QStringLiteral("DESTINY_ACC_BENE"),
                                                                        this, m_form.beneficiary());
        // One placeholder for each type from 1 to 3. Type 2 gives index 1; type 4 is bounded to 3
        // and gives index 2, and type 0 is bounded to 1 and gives index 0, so the array is never
        // read outside its range.
        static const char *placeholders[] = {"Generic.Uppercase.Account", "Generic.NIB", "NIB/ACCOUNT/IBAN"};
        cell->accTextField()->setPlaceholderText(NVLocalized(placeholders[qBound(1u, m_form.type(), 3u) - 1]));
        const auto &typed = m_form.toAccount();
        // With a beneficiary chosen the field stays empty, as the cell was given that beneficiary;
        // otherwise it gets back the number typed earlier, if there is one.
        cell->accTextField()->setText(m_form.beneficiary() || !typed ? QString() : typed->accountNumber);
        watch(cell->accTextField());
        return cell;
    }
    case Row::ownDestination: {
        NVAccPickerCell *cell =
            Cells::accPickerCellWithLabelText(m_tableView, QStringLiteral("DESTINY_ACC_BENE"), this);
        cell->setAccList(m_form.ownDestinations(sessionAccounts()));
        cell->setAccount(m_form.toAccount());
        // A customer with one account has no own account to send to: the row says so.
        const bool noOther = cell->accList().isEmpty();
        // Enabled state and image are set in both cases because the cell may be a reused one, last
        // shown in the other state.
        cell->pickerButton()->setEnabled(!noOther);
        cell->pickerButton()->setImage(noOther ? QImage() : imageNamed(QStringLiteral("arrow_down")));
        if (noOther)
            cell->pickerButton()->setTitle(NVLocalized("ERROR_TRANSFERS_NO_OWN_ACCOUNT"));
        return cell;
    }
    case Row::beneName: {
        NVTextFieldCell *cell = Cells::textFieldCellWithLabelText(m_tableView, QStringLiteral("BENE_NAME"), this);
        // The tag is how the editing callbacks tell the fields apart; a field without a known tag
        // is treated there as the number of repetitions.
        View::setTag(cell->textField(), beneNameTag);
        cell->textField()->setPlaceholderText(NVLocalized("BENE_NAME_EXAMPLE"));
        CharacterLimit::apply(cell->textField(), TextLimits::name);
        cell->textField()->setText(m_form.beneficiaryName());
        Cells::addCurrencyString(QStringLiteral(""), cell);
        watch(cell->textField());
        return cell;
    }
    case Row::amount: {
        NVTextFieldCell *cell = Cells::textFieldCellWithLabelText(m_tableView, QStringLiteral("AMOUNT"), this);
        View::setTag(cell->textField(), amountTag);
        cell->textField()->setPlaceholderText(NVLocalized("AMOUNT_EXAMPLE"));
        cell->textField()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        // The record keeps the amount as text. It is parsed and formatted again for display, and
        // text that does not parse leaves the field empty so that the example shows.
        const Decimal amount = Decimal::fromString(m_form.record()->amount);
        cell->textField()->setText(
            amount.isNaN()
                ? QString()
                : NumberFormatterNorvik::NVUnsignedNumberFormatterForCurrentThread().stringFromNumber(amount));
        Cells::addCurrencyString(m_form.source() ? m_form.source()->currency : QString(), cell);
        showAvailableBalance(cell);
        watch(cell->textField());
        return cell;
    }
    case Row::description: {
        NVTextViewCell *cell =
            Cells::textViewCellWithLabelText(m_tableView, QStringLiteral("TRANSFER_DESCRIPTION"), this);
        CharacterLimit::apply(cell->textView(), TextLimits::description, CharacterLimit::Lines::one);
        cell->textView()->setPlainText(m_form.record()->transferDescription);
        return cell;
    }
    case Row::periodicity: {
        auto *cell = static_cast<NVPeriocityCell *>(
            Cells::periocityCellWithLabelText(m_tableView, QStringLiteral("TRANSFER_PERIODICITY"),
                                              m_form.periodicityIndex(), m_form.regularityIndex(), this));
        // The request carries one date: a schedule the server cannot keep is not offered.
        cell->setOffersPeriodic(false);
        cell->setFirstDay(m_form.firstDay());
        // The date is turned into the bank's zone before its day is taken: in a zone one hour
        // ahead of UTC, 23:30 UTC already belongs to the next day. An unset date shows the bank's
        // today.
        const NVPeriodicity &periodicity = m_form.record()->periodicity;
        cell->dateButton()->setTitle(DateNorvik::toStringWithAppFormat(
            periodicity.date.isValid() ? periodicity.date.toTimeZone(BankClock::zone()).date() : bankClock().today()));
        // Unlike the date above, a missing end date is not replaced by today; the button asks for
        // one.
        cell->bottomDateBtn()->setTitle(periodicity.regularityDate.isValid()
                                            ? DateNorvik::toStringWithAppFormat(periodicity.regularityDate)
                                            : NVLocalized("SELECT_DATE"));
        watch(cell->numberOfTimesTextField());
        return cell;
    }
    case Row::continueButton: {
        return Cells::primaryButtonCellWithTitle(m_tableView, QStringLiteral("CONTINUE.BUTTON"), this);
    }
    }
    // Reached only by a value that matches none of the cases above.
    return nullptr;
}

// Called when the amount cell is built and again after each accepted edit, so the note turns into
// an error as soon as the amount passes the balance.
void TransfersViewController::showAvailableBalance(TableViewCell *amountCell)
{
    auto *cell = qobject_cast<NVTextFieldCell *>(amountCell);
    const Decimal balance = m_form.availableBalance();
    // The cast gives null for a missing cell, as when the amount row is not on screen. The source
    // is read below without a check, which relies on the balance being NaN whenever there is no
    // source.
    if (!cell || balance.isNaN())
        return;
    const QString money = CurrencyFormat::money(balance, m_form.source()->currency);
    // Said as the amount is typed, not after the bank refused it.
    if (m_form.exceedsAvailableBalance())
        cell->setErrorText(NVLocalized("TRANSFER_AMOUNT_OVER_BALANCE").arg(money));
    else
        cell->setNoteText(NVLocalized("TRANSFER_AVAILABLE_BALANCE").arg(money));
}

void TransfersViewController::watch(QWidget *editor)
{
    // Cells are set up again at each reload. Qt does not stack the same filter twice on one
    // object, so repeated calls still deliver each event once.
    editor->installEventFilter(this);
}

// Writes a text field's content to the form when it loses focus, and makes the return key end the
// editing. Events of other kinds of widget go straight to the base class.
bool TransfersViewController::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    auto *textView = qobject_cast<QPlainTextEdit *>(watched);
    if (field || textView) {
        switch (event->type()) {
        case QEvent::FocusIn:
            // When focus moves between two fields, Qt sends the focus-out of the first before the
            // focus-in of the second, so dismissing on tap stays on.
            Keyboard::setShouldDismissKeyboardOnTap(this, true);
            break;
        case QEvent::FocusOut:
            Keyboard::setShouldDismissKeyboardOnTap(this, false);
            if (field)
                textFieldDidEndEditing(field);
            else
                m_form.setDescription(textView->toPlainText().trimmed());
            break;
        case QEvent::KeyPress:
            if (field
                && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return
                    || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter)) {
                // Clearing the focus raises the focus-out handled above, which stores the text.
                // Returning true then consumes the key, so the field does not act on it as well.
                field->clearFocus();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return GenericViewController::eventFilter(watched, event);
}

void TransfersViewController::textFieldDidEndEditing(QLineEdit *textField)
{
    switch (View::tag(textField)) {
    case destinationTag:
        m_form.setDestinationText(textField->text());
        break;
    // Nothing is left to store: shouldChangeCharactersInRange already wrote the amount to the form
    // at each edit.
    case amountTag:
        break;
    case beneNameTag:
        m_form.setBeneficiaryName(textField->text().trimmed());
        break;
    // The repetitions field carries none of the tags above, so it is the one that lands here.
    default:
        m_form.setRegularityNumber(textField->text());
        break;
    }
}

bool TransfersViewController::shouldChangeCharactersInRange(QLineEdit *textField, int start, int length,
                                                            const QString &replacement)
{
    switch (View::tag(textField)) {
    case destinationTag:
    case beneNameTag:
        return true;
    case amountTag:
        // The helper edits the field itself, and the false returned below keeps the field from
        // applying the same replacement a second time. The form and the balance note change only
        // when the helper accepts the edit.
        if (AmountEntry::edit(textField, start, length, replacement)) {
            m_form.setAmount(AmountEntry::amount(textField));
            showAvailableBalance(
                m_tableView->cellForRowAtIndexPath(IndexPath::forRow(int(rows().indexOf(Row::amount)), 0)));
        }
        return false;
    default:
        return NVPeriocityCell::acceptsNumberEdit(textField, start, length, replacement);
    }
}

void TransfersViewController::didSegmentedChangeValue(NVSegmentedCell *cell)
{
    // The accounts go along because the form may need them to settle a destination for the new
    // owner; the rows can differ afterwards, hence the reload.
    m_form.setOwner(cell->currentSegmentedSelection(), sessionAccounts());
    m_tableView->reloadData();
}

void TransfersViewController::didPressBeneButton(NVAccBeneCell *)
{
    auto *chooser = qobject_cast<AddBeneficiaryViewController *>(StoryboardNorvik::instantiateViewController(
        ScreenId::addBeneficiaryViewController, StoryboardName::operations));
    if (!chooser || !navigationController()) {
        // Without a navigation stack to take the chooser, it is freed here; deleting a null
        // pointer does nothing.
        delete chooser;
        return;
    }
    chooser->setDelegate(this);
    // The intra-bank transfer offers this bank's accounts only: another bank's would be refused at the last step.
    chooser->setOffers([this, type = m_form.type()](const BeneficiaryWrapper &beneficiary) {
        return TransferForm::takes(type, beneficiary, sessionAccounts());
    });
    navigationController()->pushViewController(chooser, true);
}

void TransfersViewController::didClearView()
{
    m_form.clearDestination();
    m_tableView->reloadData();
}

void TransfersViewController::didSelectBeneficiary(const std::shared_ptr<BeneficiaryWrapper> &beneficiary)
{
    // A field still being edited ends first: its text must not replace the beneficiary as the rows are made again.
    View::endEditing(m_tableView);
    m_form.setBeneficiary(beneficiary);
    m_tableView->reloadData();
}

void TransfersViewController::didSelectAccount(const std::shared_ptr<BankAccountWrapper> &account)
{
    // The scheduled form's picker row is its source; the intra-bank form's is the own destination.
    if (m_form.type() == TransferForm::scheduled) {
        m_form.setSource(account);
        // The amount's currency follows the source.
        m_tableView->reloadData();
        return;
    }
    m_form.setOwnDestination(account);
}

void TransfersViewController::didSelectPeriodicity(qint64 index)
{
    // The periodicity cell is given its index only when it is built, so the change shows through a
    // reload.
    m_form.setPeriodicityIndex(index);
    m_tableView->reloadData();
}

void TransfersViewController::didPressRegularityBtn(qint64 index)
{
    m_form.setRegularityIndex(index);
    m_tableView->reloadData();
}

void TransfersViewController::didSelectPeriodicityDate(const QDateTime &date)
{
    m_form.setDate(date);
}

void TransfersViewController::didSelectRegularityDate(const QDateTime &date)
{
    m_form.setRegularityDate(date);
}

// The periodicity cell reports its number here, and the event filter reaches the same setter when
// the field loses focus; storing the same text twice is harmless.
void TransfersViewController::textFieldDidEndEdit(const QString &text)
{
    m_form.setRegularityNumber(text);
}

void TransfersViewController::didPressButtonOn(NVButtonCell *)
{
    // A second press before the confirmation has covered this screen would push another one.
    if (m_pushPending)
        return;
    // What the customer is still typing counts.
    View::endEditing(this);
    // Null, not merely empty, means ready. The check reads the form and not the fields, so it has
    // to follow the end of editing.
    const QString error = m_form.readyToConfirm();
    if (!error.isNull()) {
        showError(error);
        return;
    }
    pushConfirmation();
}

void TransfersViewController::showError(const QString &message)
{
    // The alert waits until control is back in the event loop, after the press has been handled.
    // With this screen as context, it is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [message] { AlertAdditions::showFailure(message); });
}

void TransfersViewController::pushConfirmation()
{
    // The early return below comes before the pending flag is set, so a push that cannot happen
    // leaves the continue button working.
    auto *confirm = qobject_cast<TransfersConfirmViewController *>(StoryboardNorvik::instantiateViewController(
        ScreenId::transfersConfirmViewController, StoryboardName::operations));
    if (!confirm || !navigationController())
        return;
    confirm->setTmpTransfer(m_form.record());
    // The title travels on: the confirmation shows it and hands it to the result screen.
    confirm->setVcTitle(title());
    m_pushPending = true;
    navigationController()->pushViewController(confirm, true);
}
