#include "features/transfers/screens/TransfersViewController.h"

#include "app/session/NVSessionManager.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/core/TextLimits.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "features/transfers/cells/NVPeriocityCell.h"
#include "features/transfers/screens/AddBeneficiaryViewController.h"
#include "features/transfers/screens/TransferRows.h"
#include "features/transfers/screens/TransfersConfirmViewController.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/NavigationController.h"
#include "platform/views/PlainTextLimit.h"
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
#include "ui/format/DateNorvik.h"
#include "ui/format/MoneyFormatter.h"
#include "ui/format/NumberFormatterNorvik.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/BrandBand.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTimer>

namespace {

constexpr qint64 interBankMenuIdentifier = 63;
constexpr qint64 scheduledMenuIdentifier = 65;
const QString transfersAssetsFilter = QStringLiteral("assets");

std::shared_ptr<BankAccountWrapper> accountWithNumber(const QString &number)
{
    auto account = std::make_shared<BankAccountWrapper>();
    account->accountNumber = number;
    return account;
}

// ISO 7064 MOD 97-10 over the 19-digit base, with the last two digits as check digits.
bool isValidNib(const QString &nib)
{
    static const int weights[] = {73, 17, 89, 38, 62, 45, 53, 15, 50, 5, 49, 34, 81, 76, 27, 90, 9, 30, 3};
    static const QRegularExpression digits(QStringLiteral("^[0-9]{21}$"));
    if (!digits.match(nib).hasMatch())
        return false;
    int sum = 0;
    for (int i = 0; i < 19; ++i)
        sum += (nib.at(i).unicode() - u'0') * weights[i];
    return nib.right(2).toInt() == 98 - sum % 97;
}

} // namespace

TransfersViewController::TransfersViewController(QWidget *parent) : GenericViewController(parent) {}

void TransfersViewController::typeForMenuWrapper(const NVMenuWrapper::Ptr &item)
{
    const qint64 identifier = item ? item->identifier() : 0;
    m_transferType = identifier == scheduledMenuIdentifier ? 3 : identifier == interBankMenuIdentifier ? 2 : 1;
    if (item)
        setTitle(NVLocalized(item->title()));
    if (!m_tmpTransfer)
        m_tmpTransfer = std::make_shared<NVTempTransfer>();
    m_tmpTransfer->type = m_transferType;
}

void TransfersViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    if (!m_tmpTransfer)
        typeForMenuWrapper(nullptr);
    m_selectedOwner = 0;
    m_selectedPer = 0;
    m_selectedReg = 0;
    m_tmpTransfer->periodicity = NVPeriodicity();
    // The bank runs a scheduled transfer on a later day: the form starts on the first it takes.
    if (m_transferType == 3)
        m_tmpTransfer->periodicity.date = firstDay().startOfDay();
    m_tmpTransfer->sourceAcc = m_fromAccount;

    m_topSelectedView = new BrandBand(this);
    m_tableView = TransferRows::summaryTable(this);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    BrandBand::stack(this, m_topSelectedView, m_tableView);

    // Opened without a source (the scheduled list) in a session that has no accounts yet: load them first.
    if (!m_fromAccount && NVSessionManager::sharedManager()->accounts().list().isEmpty())
        loadAccounts();
    m_tableView->reloadData();
}

void TransfersViewController::viewWillAppear(bool animated)
{
    GenericViewController::viewWillAppear(animated);
    m_pushPending = false;
}

void TransfersViewController::loadAccounts()
{
    m_loadingAccounts = true;
    showLoader();
    loadSessionAccounts(transfersAssetsFilter,
                        [this](const std::shared_ptr<BankAccountResponseWrapper> &, const Error &) {
                            m_loadingAccounts = false;
                            hideLoader();
                            m_tableView->reloadData();
                        });
}

QList<TransfersViewController::Row> TransfersViewController::rows() const
{
    if (m_loadingAccounts)
        return {};
    QList<Row> rows;
    if (m_transferType == 1)
        rows << Row::owner;
    if (m_transferType == 3)
        rows << Row::sourceAccount;
    if (m_transferType == 1 && m_selectedOwner == 1) {
        rows << Row::ownDestination;
    } else {
        rows << Row::destination;
        if (!m_beneficiary)
            rows << Row::beneName;
    }
    rows << Row::amount << Row::description << Row::periodicity << Row::continueButton;
    return rows;
}

IndexPath TransfersViewController::indexPathForPeriodicityCell() const
{
    return IndexPath::forRow(int(rows().indexOf(Row::periodicity)), 0);
}

int TransfersViewController::numberOfRowsInSection(TableView *, int)
{
    return int(rows().size());
}

int TransfersViewController::estimatedHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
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

TableViewCell *TransfersViewController::cellForRow(Row row)
{
    switch (row) {
    case Row::owner: {
        NVSegmentedCell *cell = Cells::segmentedCellWithLabelText(
            m_tableView, QStringLiteral("OWNER"), {NVLocalized("OWNER_OTHER"), NVLocalized("OWNER_SELF")}, this);
        cell->selectSegment(m_selectedOwner);
        return cell;
    }
    case Row::sourceAccount: {
        NVAccPickerCell *cell = Cells::accPickerCellWithLabelText(m_tableView, QStringLiteral("SOURCE_ACCOUNT"), this);
        // The account the row shows is the source until the customer picks another.
        if (!m_fromAccount)
            m_fromAccount = cell->account();
        else
            cell->setAccount(m_fromAccount);
        m_tmpTransfer->sourceAcc = m_fromAccount;
        return cell;
    }
    case Row::destination: {
        TransferDestinationCell *cell =
            Cells::accBeneCellWithLabelText(m_tableView, QStringLiteral("DESTINY_ACC_BENE"), this, m_beneficiary);
        static const char *placeholders[] = {"Generic.Uppercase.Account", "Generic.NIB", "NIB/ACCOUNT/IBAN"};
        cell->accTextField()->setPlaceholderText(NVLocalized(placeholders[qBound(1u, m_transferType, 3u) - 1]));
        cell->accTextField()->setText(m_beneficiary || !m_toAccount ? QString() : m_toAccount->accountNumber);
        watch(cell->accTextField());
        return cell;
    }
    case Row::ownDestination: {
        NVAccPickerCell *cell =
            Cells::accPickerCellWithLabelText(m_tableView, QStringLiteral("DESTINY_ACC_BENE"), this);
        cell->setSourceAcc(m_fromAccount);
        cell->setAccount(m_toAccount);
        // A customer with one account has no own account to send to: the row says so.
        const bool noOther = cell->accList().isEmpty();
        cell->pickerButton()->setEnabled(!noOther);
        cell->pickerButton()->setImage(noOther ? QImage() : imageNamed(QStringLiteral("arrow_down")));
        if (noOther)
            cell->pickerButton()->setTitle(NVLocalized("ERROR_TRANSFERS_NO_OWN_ACCOUNT"));
        return cell;
    }
    case Row::beneName: {
        NVTextFieldCell *cell = Cells::textFieldCellWithLabelText(m_tableView, QStringLiteral("BENE_NAME"), this);
        View::setTag(cell->textField(), beneNameTag);
        cell->textField()->setPlaceholderText(NVLocalized("BENE_NAME_EXAMPLE"));
        cell->textField()->setMaxLength(TextLimits::name);
        cell->textField()->setText(m_beneficiaryName);
        Cells::addCurrencyString(QStringLiteral(""), cell);
        watch(cell->textField());
        return cell;
    }
    case Row::amount: {
        NVTextFieldCell *cell = Cells::textFieldCellWithLabelText(m_tableView, QStringLiteral("AMOUNT"), this);
        View::setTag(cell->textField(), amountTag);
        cell->textField()->setPlaceholderText(NVLocalized("AMOUNT_EXAMPLE"));
        cell->textField()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        const Decimal amount = Decimal::fromString(m_tmpTransfer->amount);
        cell->textField()->setText(
            amount.isNaN()
                ? QString()
                : NumberFormatterNorvik::NVUnsignedNumberFormatterForCurrentThread().stringFromNumber(amount));
        Cells::addCurrencyString(m_fromAccount ? m_fromAccount->currency : QString(), cell);
        watch(cell->textField());
        return cell;
    }
    case Row::description: {
        NVTextViewCell *cell =
            Cells::textViewCellWithLabelText(m_tableView, QStringLiteral("TRANSFER_DESCRIPTION"), this);
        PlainTextLimit::apply(cell->textView(), TextLimits::description);
        cell->textView()->setPlainText(m_tmpTransfer->transferDescription);
        return cell;
    }
    case Row::periodicity: {
        auto *cell = static_cast<NVPeriocityCell *>(Cells::periocityCellWithLabelText(
            m_tableView, QStringLiteral("TRANSFER_PERIODICITY"), m_selectedPer, m_selectedReg, this));
        // The request carries one date: a schedule the server cannot keep is not offered.
        cell->setOffersPeriodic(false);
        cell->setFirstDay(firstDay());
        const NVPeriodicity &periodicity = m_tmpTransfer->periodicity;
        cell->dateButton()->setTitle(DateNorvik::toStringWithAppFormat(
            periodicity.date.isValid() ? periodicity.date : QDateTime::currentDateTime()));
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
    return nullptr;
}

void TransfersViewController::watch(QWidget *editor)
{
    editor->installEventFilter(this);
}

bool TransfersViewController::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    auto *textView = qobject_cast<QPlainTextEdit *>(watched);
    if (field || textView) {
        switch (event->type()) {
        case QEvent::FocusIn:
            Keyboard::setShouldDismissKeyboardOnTap(this, true);
            break;
        case QEvent::FocusOut:
            Keyboard::setShouldDismissKeyboardOnTap(this, false);
            if (field)
                textFieldDidEndEditing(field);
            else
                m_tmpTransfer->transferDescription = textView->toPlainText();
            break;
        case QEvent::KeyPress:
            if (field
                && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return
                    || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter)) {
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
        setDestinationText(textField->text());
        break;
    case amountTag:
        break;
    case beneNameTag:
        m_beneficiaryName = textField->text();
        break;
    default:
        m_tmpTransfer->periodicity.regularityNumber = textField->text();
        break;
    }
}

void TransfersViewController::setDestinationText(const QString &text)
{
    // The field is only editable while no beneficiary covers it; blank text is no destination.
    m_toAccount = text.trimmed().isEmpty() ? nullptr : accountWithNumber(text);
    m_beneficiary = nullptr;
    m_tmpTransfer->destinyAcc = m_toAccount;
    m_tmpTransfer->beneficiary = nullptr;
}

bool TransfersViewController::shouldChangeCharactersInRange(QLineEdit *textField, int start, int length,
                                                            const QString &replacement)
{
    switch (View::tag(textField)) {
    case destinationTag:
    case beneNameTag:
        return true;
    case amountTag:
        if (AmountEntry::edit(textField, start, length, replacement)) {
            const Decimal amount = AmountEntry::amount(textField);
            m_tmpTransfer->amount = amount.isNaN() ? QString() : amount.toString();
        }
        return false;
    default:
        return NVPeriocityCell::acceptsNumberEdit(textField, start, length, replacement);
    }
}

void TransfersViewController::didSegmentedChangeValue(NVSegmentedCell *cell)
{
    m_selectedOwner = cell->currentSegmentedSelection();
    if (m_selectedOwner == 1) {
        m_toAccount = nullptr;
        const QString sourceId = m_fromAccount ? m_fromAccount->accountId : QString();
        for (const auto &account : NVSessionManager::sharedManager()->accounts().list()) {
            if (account->accountId != sourceId) {
                m_toAccount = account;
                break;
            }
        }
        m_beneficiary = nullptr;
        m_beneficiaryName.clear();
        m_tmpTransfer->beneficiary = nullptr;
    } else {
        // The own account chosen before is not a destination of another holder.
        m_toAccount = nullptr;
    }
    m_tmpTransfer->destinyAcc = m_toAccount;
    m_tableView->reloadData();
}

void TransfersViewController::didPressBeneButton(NVAccBeneCell *)
{
    auto *chooser = qobject_cast<AddBeneficiaryViewController *>(StoryboardNorvik::instantiateViewController(
        ScreenId::addBeneficiaryViewController, StoryboardName::operations));
    if (!chooser || !navigationController()) {
        delete chooser;
        return;
    }
    chooser->setDelegate(this);
    navigationController()->pushViewController(chooser, true);
}

void TransfersViewController::didClearView()
{
    m_beneficiary = nullptr;
    m_toAccount = nullptr;
    m_tmpTransfer->beneficiary = nullptr;
    m_tmpTransfer->destinyAcc = nullptr;
    m_tableView->reloadData();
}

void TransfersViewController::didSelectBeneficiary(const std::shared_ptr<BeneficiaryWrapper> &beneficiary)
{
    if (!beneficiary)
        return;
    m_toAccount = accountWithNumber(beneficiary->genericDestination);
    m_beneficiary = beneficiary;
    m_beneficiaryName.clear();
    m_tmpTransfer->destinyAcc = nullptr;
    m_tmpTransfer->beneficiary = beneficiary;
    m_tableView->reloadData();
}

void TransfersViewController::didSelectAccount(const std::shared_ptr<BankAccountWrapper> &account)
{
    if (m_transferType == 3) {
        m_fromAccount = account;
        m_tmpTransfer->sourceAcc = account;
        // The amount's currency follows the source.
        m_tableView->reloadData();
        return;
    }
    m_toAccount = account;
    m_beneficiary = nullptr;
    m_beneficiaryName.clear();
    m_tmpTransfer->destinyAcc = account;
    m_tmpTransfer->beneficiary = nullptr;
}

void TransfersViewController::didSelectPeriodicity(qint64 index)
{
    m_selectedPer = index;
    m_tmpTransfer->periodicity.periodicityType = index != 0 ? 1 : 0;
    m_tableView->reloadData();
}

void TransfersViewController::didPressRegularityBtn(qint64 index)
{
    m_selectedReg = index;
    NVPeriodicity &periodicity = m_tmpTransfer->periodicity;
    periodicity.regularityType = unsigned(index);
    if (index == 0) {
        periodicity.regularityNumber.clear();
    } else {
        periodicity.regularityDate = QDateTime();
        periodicity.regularityNumber = index == 1 ? QStringLiteral("1") : QString();
    }
    m_tableView->reloadData();
}

void TransfersViewController::didSelectPeriodicityDate(const QDateTime &date)
{
    m_tmpTransfer->periodicity.date = date;
}

void TransfersViewController::didSelectRegularityDate(const QDateTime &date)
{
    m_tmpTransfer->periodicity.regularityDate = date;
}

void TransfersViewController::textFieldDidEndEdit(const QString &text)
{
    m_tmpTransfer->periodicity.regularityNumber = text;
}

void TransfersViewController::rebuildDestination()
{
    NVTempTransfer &record = *m_tmpTransfer;
    if (m_beneficiary) {
        record.beneficiary = m_beneficiary;
        record.destinyAcc = nullptr;
    } else if (!m_beneficiaryName.trimmed().isEmpty() && m_toAccount) {
        // A typed payee, not saved on the server: the result offers to save it.
        auto payee = std::make_shared<BeneficiaryWrapper>();
        payee->name = m_beneficiaryName;
        payee->genericDestination = m_toAccount->accountNumber;
        record.beneficiary = payee;
        record.destinyAcc = nullptr;
    } else {
        record.beneficiary = nullptr;
        record.destinyAcc = m_toAccount;
    }
}

bool TransfersViewController::isAmountAboveZero(const QString &amount)
{
    // Cents at most: the amount field writes no more, and the bank refuses them.
    static const QRegularExpression cents(QStringLiteral("^[0-9]+(\\.[0-9]{1,2})?$"));
    if (!cents.match(amount).hasMatch())
        return false;
    const Decimal value = Decimal::strictFromString(amount);
    return !value.isNaN() && !value.isZero() && !value.isNegative();
}

bool TransfersViewController::validateAccountNumber(const QString &number)
{
    if (number.size() == 14)
        return true;
    if (number.size() == 25)
        return isValidNib(number.mid(4));
    return number.size() == 21 && isValidNib(number);
}

QDate TransfersViewController::firstDay() const
{
    return m_transferType == 3 ? QDate::currentDate().addDays(1) : QDate::currentDate();
}

QString TransfersViewController::validate() const
{
    const NVTempTransfer &record = *m_tmpTransfer;
    if (m_transferType == 1 && m_selectedOwner == 1 && !m_toAccount)
        return NVLocalized("ERROR_TRANSFERS_NO_OWN_ACCOUNT");
    if (!record.sourceAcc || (!m_toAccount && !m_beneficiary) || !isAmountAboveZero(record.amount))
        return NVLocalized("ERROR_TRANSFERS");
    // A form left open past midnight may hold a day the bank no longer takes.
    if (record.periodicity.date.isValid() && record.periodicity.date.date() < firstDay())
        return NVLocalized("ERROR_TRANSFERS_DATE");
    if (m_transferType != 2)
        return {};
    return validateAccountNumber(TransfersConfirmViewController::destinationText(record))
        ? QString()
        : NVLocalized("ERROR_TRANSFERS_NIB");
}

void TransfersViewController::didPressButtonOn(NVButtonCell *)
{
    if (m_pushPending)
        return;
    // What the customer is still typing counts.
    View::endEditing(this);
    rebuildDestination();
    const QString error = validate();
    if (!error.isNull()) {
        showError(error);
        return;
    }
    pushConfirmation();
}

void TransfersViewController::showError(const QString &message)
{
    QTimer::singleShot(0, this, [message] { AlertAdditions::showFailure(message); });
}

void TransfersViewController::pushConfirmation()
{
    auto *confirm = qobject_cast<TransfersConfirmViewController *>(StoryboardNorvik::instantiateViewController(
        ScreenId::transfersConfirmViewController, StoryboardName::operations));
    if (!confirm || !navigationController())
        return;
    confirm->setTmpTransfer(m_tmpTransfer);
    confirm->setVcTitle(title());
    m_pushPending = true;
    navigationController()->pushViewController(confirm, true);
}
