/*
 * Shows what became of a sent transfer, taking most values from the reply in m_transfer and
 * falling back to what was sent. rows() turns the current state into an ordered list, and the
 * table callbacks look up their row by its position there, so a change of state that alters the
 * list must be followed by a reload. The origin account and the title are read once in
 * viewDidLoad, so the setters have to be called before that. payeeToSave decides both whether the
 * add row appears and what its button hands to the beneficiary detail.
 */
#include "features/transfers/screens/FinalTransferViewController.h"

#include "app/shell/Mivra.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "client/models/transfers/TransferWrapper.h"
#include "client/session/Session.h"
#include "features/transfers/OperationAccPickerViewController.h"
#include "features/transfers/cells/NVTransferResultCell.h"
#include "features/transfers/screens/BeneficiaryDetailViewController.h"
#include "features/transfers/screens/TransferRows.h"
#include "platform/Decimal.h"
#include "platform/NotificationCenter.h"
#include "platform/lists/TableView.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "ui/cells/Cells.h"
#include "ui/cells/NVButtonCell.h"
#include "ui/cells/NVButtonPickerStyleCell.h"
#include "ui/controls/ChooserButton.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/BrandBand.h"

namespace {

// summary() compares a description with this exact text and, when they are equal, leaves the
// description unset.
const QString noDescription = QStringLiteral("No description");

} // namespace

FinalTransferViewController::FinalTransferViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

void FinalTransferViewController::setSentTransfer(const NVTempTransfer::Ptr &transfer, const QDateTime &beginDate)
{
    m_sentTransfer = transfer;
    m_sentBeginDate = beginDate;
}

void FinalTransferViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    // Looked up before the table is filled, because summary() reads m_originAcc for the source row
    // and the currency. A transfer set later would not change it.
    m_originAcc = findOriginAccount();
    setTitle(m_vcTitle);

    m_topSelectedView = new BrandBand(this);
    m_tableView = TransferRows::summaryTable(this);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    BrandBand::stack(this, m_topSelectedView, m_tableView);
    m_tableView->reloadData();
}

void FinalTransferViewController::viewDidAppear(bool animated)
{
    GenericViewController::viewDidAppear(animated);
    // The side-menu button in place of the back button: the sent confirmation is not reached again.
    Mivra::setupNavigationBar(this);
}

std::shared_ptr<BankAccountWrapper> FinalTransferViewController::findOriginAccount() const
{
    const QString number = m_transfer ? m_transfer->originAccount : QString();
    // The account that was sent stands in when the reply names none. A number in the reply wins,
    // even if it belongs to no account of the session.
    if (number.isEmpty() && m_sentTransfer && m_sentTransfer->sourceAcc)
        return m_sentTransfer->sourceAcc;
    // Compared as text: a number from the server is never a pattern.
    for (const auto &account : sessionAccounts()) {
        if (account->accountNumber == number)
            return account;
    }
    // No account of the session matched, so a bare one carries the number: for an unknown "123" it
    // has an empty name and the number "123". The method therefore does not return null, and the
    // source row has something to show.
    auto account = std::make_shared<BankAccountWrapper>();
    account->name = QLatin1String("");
    account->accountNumber = number;
    return account;
}

bool FinalTransferViewController::hasSavedBeneficiary() const
{
    // A beneficiary with an identifier counts as saved on the server; one without it is still to
    // be saved. m_payeeSaved covers a save made from this screen, after which m_bene may still
    // have no identifier.
    return m_payeeSaved || (m_bene && !m_bene->identifier.isEmpty());
}

QString FinalTransferViewController::destinationText() const
{
    const QString replied = m_transfer ? m_transfer->destinationAccount : QString();
    return replied.isEmpty() ? m_genericDestination : replied;
}

bool FinalTransferViewController::isOwnDestination() const
{
    // A destination may be written in groups: "12 34 56" is compared as "123456". The account's
    // own numbers are compared as they are stored, so they are expected without spaces.
    const QString destination = QString(destinationText()).remove(u' ');
    // Without this test an empty destination would equal the empty nib or iban of an account and
    // pass for the customer's own.
    if (destination.isEmpty())
        return false;
    const auto &accounts = sessionAccounts();
    return std::any_of(accounts.cbegin(), accounts.cend(), [&destination](const auto &account) {
        return destination == account->accountNumber || destination == account->nib || destination == account->iban;
    });
}

std::shared_ptr<BeneficiaryWrapper> FinalTransferViewController::payeeToSave() const
{
    // One's own account is no beneficiary.
    if (hasSavedBeneficiary() || isOwnDestination())
        return nullptr;
    // An unsaved beneficiary goes on as it is, with the details it already has.
    if (m_bene)
        return m_bene;
    const QString destination = destinationText();
    if (destination.isEmpty())
        return nullptr;
    // With nothing but a number known, a new wrapper carries it to the detail screen, where the
    // other fields are still empty. A new one is built at each call, so callers should not compare
    // the pointers.
    auto payee = std::make_shared<BeneficiaryWrapper>();
    payee->genericDestination = destination;
    return payee;
}

QList<TransferRows::Row> FinalTransferViewController::rows() const
{
    using Row = TransferRows::Row;
    // These six rows are always there. With the button the list has 7 rows, or 8 when there is a
    // payee to save, which comes just before the button.
    QList<Row> rows{Row::result, Row::source, Row::destination, Row::amount, Row::description, Row::date};
    if (payeeToSave())
        rows.append(Row::addBeneficiary);
    rows.append(Row::button);
    return rows;
}

TransferRows::Summary FinalTransferViewController::summary() const
{
    TransferRows::Summary summary;
    summary.source = m_originAcc;
    summary.beneficiary = m_bene;
    // The bare number is passed on just when there is no beneficiary to describe the destination.
    if (!m_bene)
        summary.destinationNumber = destinationText();
    const QString repliedAmount = m_transfer ? m_transfer->amount : QString();
    // The condition covers both tests: with an empty reply and "25.00" sent, the result is
    // "25.00"; with a reply of "30.00" that one stands. If neither has an amount, the empty text
    // goes to Decimal::fromString.
    const QString amount = repliedAmount.isEmpty() && m_sentTransfer ? m_sentTransfer->amount : repliedAmount;
    // Here the order is the other way round from the amount: the origin account's currency comes
    // first, and the reply's is used when the account has none, as with the bare account from
    // findOriginAccount.
    QString currency = m_originAcc ? m_originAcc->currency : QString();
    if (currency.isEmpty() && m_transfer)
        currency = m_transfer->currency;
    summary.amount = CurrencyFormat::money(Decimal::fromString(amount), currency);
    // A transfer waiting for signatures comes back without its description: the one sent stands.
    const QString repliedDescription = m_transfer ? m_transfer->transferDescription : QString();
    const QString description =
        repliedDescription.isEmpty() && m_sentTransfer ? m_sentTransfer->transferDescription : repliedDescription;
    if (description != noDescription)
        summary.description = description;
    // An absent or invalid operation date gives way to the date that was sent. The && binds
    // tighter than the ?:, so m_transfer is not read when it is null.
    summary.periodicity.date =
        m_transfer && m_transfer->operationDate.isValid() ? m_transfer->operationDate : m_sentBeginDate;
    return summary;
}

int FinalTransferViewController::numberOfRowsInSection(TableView *, int)
{
    // The list is built anew at each call. Count, heights and cells agree because they come from
    // the same rows(), as long as the table reloads after a change.
    return int(rows().size());
}

int FinalTransferViewController::estimatedHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    return TransferRows::estimatedHeight(tableView, rows().value(indexPath.row()));
}

int FinalTransferViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    return TransferRows::height(rows().value(indexPath.row()), summary());
}

TableViewCell *FinalTransferViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    using Row = TransferRows::Row;
    // An index past the end falls back to the button row instead of reading outside the list.
    switch (const Row row = rows().value(indexPath.row(), Row::button)) {
    case Row::result: {
        auto *cell = static_cast<NVTransferResultCell *>(
            tableView->dequeueReusableCell(QString::fromLatin1(NVTransferResultCell::identifier)));
        // Without a reply the message and the code are empty strings, so the row is still built.
        cell->setMessageText(m_transfer ? m_transfer->responseMessage() : QString());
        cell->setIconImageViewWithCode(m_transfer ? m_transfer->responseCode() : QString());
        return cell;
    }
    case Row::addBeneficiary: {
        NVButtonPickerStyleCell *cell =
            Cells::buttonPickerSyleCellWithTextLabel(tableView, QString(), QStringLiteral("ADD_BENEFICIARY"), this);
        cell->button()->setImage(imageNamed(QStringLiteral("arrow_rigth")));
        return cell;
    }
    case Row::button:
        return Cells::primaryButtonCellWithTitle(tableView, QStringLiteral("NEW_TRANSFER"), this);
    default:
        // The remaining rows are the plain summary ones, which TransferRows draws from the same
        // summary that heightForRowAtIndexPath measures.
        return TransferRows::summaryCell(tableView, row, summary(), sessionPictures());
    }
}

void FinalTransferViewController::didPressButtonOn(NVButtonCell *)
{
    if (m_acted)
        return;
    // Set before the notification and the animated pop, so a second press during either finds it
    // set. It is not reset: the screen is on its way out.
    m_acted = true;
    NotificationCenter::defaultCenter()->post(
        QString::fromLatin1(OperationAccPickerViewController::updateAccountsNotification));
    if (NavigationController *navigation = navigationController())
        navigation->popToRootViewController(true);
}

void FinalTransferViewController::didPressBtn(NVButtonPickerStyleCell *)
{
    NavigationController *navigation = navigationController();
    // Worked out at the press and not remembered from the drawing of the row, so a payee saved in
    // the meantime gives null and the press does nothing.
    const std::shared_ptr<BeneficiaryWrapper> payee = payeeToSave();
    // A second press while the detail is on its way in finds that screen on top.
    if (!navigation || navigation->topViewController() != this || !payee)
        return;
    auto *detail = qobject_cast<BeneficiaryDetailViewController *>(StoryboardNorvik::instantiateViewController(
        ScreenId::beneficiaryDetailViewController, StoryboardName::operations));
    if (!detail)
        return;
    // Mode and payee are both set before the push, so the detail opens already filled in.
    detail->setAddBene(true);
    detail->setBeneficiary(payee);
    // Once saved, the payee is not offered again: a second save would make a duplicate.
    connect(detail, &BeneficiaryDetailViewController::beneficiaryAdded, this, [this] {
        // Makes hasSavedBeneficiary true, so payeeToSave returns null and rows() goes from 8 to 7.
        m_payeeSaved = true;
        // The table still holds the old count until this reload; without it the row numbers and
        // rows() would no longer match.
        m_tableView->reloadData();
    });
    navigation->pushViewController(detail, true);
}
