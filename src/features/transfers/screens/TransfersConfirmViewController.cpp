/*
 * Shows a transfer for confirmation and sends it when the button is pressed. The record and title
 * are set before the screen loads; the table then draws its rows from a summary computed from that
 * record on each request. Pressing the button builds the wire request, keeps the resulting call,
 * and opens the result screen on success. That kept call also drives the button: each change of
 * its status reloads the table, which enables or disables the button. If the answer is lost and a
 * later check finds the transfer done, the result opens from there instead.
 */
#include "features/transfers/screens/TransfersConfirmViewController.h"

#include "app/challenges/ChallengeViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/core/BankClock.h"
#include "client/core/ErrorCodes.h"
#include "client/core/ResultModels.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "client/models/transfers/TransferWrapper.h"
#include "client/requests/transfers/TransferCreateService.h"
#include "client/session/Call.h"
#include "client/session/Session.h"
#include "features/transfers/screens/FinalTransferViewController.h"
#include "features/transfers/screens/TransferRows.h"
#include "platform/Decimal.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "ui/cells/Cells.h"
#include "ui/cells/NVButtonCell.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/BrandBand.h"

TransfersConfirmViewController::TransfersConfirmViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

// The title is read once here, so it has to be set before the view loads. The delegates are in
// place before the first reload, which asks them for the rows.
void TransfersConfirmViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    setTitle(m_vcTitle);

    m_topSelectedView = new BrandBand(this);
    m_tableView = TransferRows::summaryTable(this);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    BrandBand::stack(this, m_topSelectedView, m_tableView);
    m_tableView->reloadData();
}

// The single place that fixes the order: the count, the heights and the cells all read it. Without
// a record the table is empty, so no button can be pressed.
QList<TransferRows::Row> TransfersConfirmViewController::rows() const
{
    using Row = TransferRows::Row;
    if (!m_tmpTransfer)
        return {};
    return {Row::source, Row::destination, Row::amount, Row::description, Row::date, Row::button};
}

TransferRows::Summary TransfersConfirmViewController::summary() const
{
    TransferRows::Summary summary;
    // This test has to come before sendingMoment, which reads the record without checking it.
    if (!m_tmpTransfer)
        return summary;
    const NVTempTransfer &record = *m_tmpTransfer;
    const Decimal amount = Decimal::fromString(record.amount);
    summary.source = record.sourceAcc;
    summary.beneficiary = record.beneficiary;
    summary.destinationAccount = record.destinyAcc;
    // An amount that does not parse shows a dash. The currency is the source account's, or empty
    // when no source is set.
    summary.amount = amount.isNaN()
        ? QStringLiteral("-")
        : CurrencyFormat::money(amount, record.sourceAcc ? record.sourceAcc->currency : QString());
    summary.description = record.transferDescription;
    // The periodicity is a copy, so the date filled in next appears in the summary and leaves the
    // record undated.
    summary.periodicity = record.periodicity;
    // Unset is the bank's today: the day the transfer is sent with.
    summary.periodicity.date = sendingMoment();
    return summary;
}

int TransfersConfirmViewController::numberOfRowsInSection(TableView *, int)
{
    return int(rows().size());
}

int TransfersConfirmViewController::estimatedHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    return TransferRows::estimatedHeight(tableView, rows().value(indexPath.row()));
}

int TransfersConfirmViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // An index past the end gives the enum's zero value, Row::result, and with it that row's
    // constant height.
    return TransferRows::height(rows().value(indexPath.row()), summary());
}

TableViewCell *TransfersConfirmViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    using Row = TransferRows::Row;
    // Here an index past the end falls back to the button, since summaryCell would return null for
    // Row::result.
    const Row row = rows().value(indexPath.row(), Row::button);
    if (row == Row::button) {
        NVButtonCell *cell = Cells::primaryButtonCellWithTitle(tableView, QStringLiteral("TRANSFER.BUTTON"), this);
        // Locked while the transfer is sent, and once its outcome is unknown until the bank's records answer: it
        // looks it.
        cell->button()->setEnabled(!m_send || !m_send->isOpen());
        return cell;
    }
    return TransferRows::summaryCell(tableView, row, summary(), sessionPictures());
}

void TransfersConfirmViewController::didPressButtonOn(NVButtonCell *)
{
    // The button's look changes only when the table reloads, so the state of the call is tested
    // again at the press itself to keep a second transfer from going out.
    if (m_send && m_send->isOpen())
        return;
    // A failure opens nothing: the customer stays on this screen, and once the call is no longer
    // open the button works again.
    transferService([this](bool success, const std::shared_ptr<TransferWrapper> &transfer, const Error &) {
        if (success)
            showResult(transfer);
    });
}

// Needs a record to be set. The completion runs after the loader is hidden, with the reply's model
// on success or a null transfer and the error on failure.
void TransfersConfirmViewController::transferService(const Completion &completion)
{
    showLoader();
    // The call is known once made; a check's answer of an earlier send, asked again, changes nothing of this one.
    auto sent = std::make_shared<std::weak_ptr<const Call>>();
    // The callback below is made before the call exists, so it captures a shared slot that is
    // filled once call() returns. The slot holds a weak pointer so that the callback does not keep
    // its own call alive.
    CallOptions options;
    // A lost answer is learned from the account's transfers (the entry asks them): one the bank made shows its
    // result; otherwise the transfer is offered again, and the entry asks before an identical one goes out.
    options.resolved = [this, sent](OutcomeResolution::Answer answer, const QVariant &) {
        // Suppose a first send is checked again after a second one has started: the slot still
        // points to the first call, m_send to the second, and the answer is ignored.
        if (sent->lock() == m_send && answer == OutcomeResolution::Done)
            showResult(confirmedResult());
    };
    m_send = call(
        transferRequest(sendingMoment()),
        [this, completion](const QVariant &result) {
            hideLoader();
            completion(true, ResultModels::modelOf<TransferWrapper>(result), Error());
        },
        [this, completion](const Error &error) {
            hideLoader();
            completion(false, nullptr, error);
        },
        options);
    *sent = m_send;
    // The table is the context object, so the connection ends with it. Opening and closing of the
    // call thus reach the button without further code.
    connect(m_send.get(), &Call::statusChanged, m_tableView, [this] { m_tableView->reloadData(); });
    // The connection was made after the call had started; this reload shows the state it is
    // already in.
    m_tableView->reloadData();
}

// For an undated record the clock is read on each call. The summary may therefore move on to a new
// day while the screen is open, whereas a request keeps the moment it was built with.
QDateTime TransfersConfirmViewController::sendingMoment() const
{
    return m_tmpTransfer->periodicity.date.isValid() ? m_tmpTransfer->periodicity.date : bankClock().now();
}

// Copies the record into the service's own structure. The source goes by its account id, not its
// number, and a missing source or beneficiary becomes empty text.
std::shared_ptr<TransferCreateService> TransfersConfirmViewController::transferRequest(const QDateTime &moment) const
{
    const NVTempTransfer &record = *m_tmpTransfer;
    TransferCreateService::Transfer transfer;
    transfer.type = record.type;
    transfer.originAccount = record.sourceAcc ? record.sourceAcc->accountId : QString();
    transfer.genericDestination = record.destinationText();
    transfer.description = record.transferDescription;
    transfer.currency = record.sourceAcc ? record.sourceAcc->currency : QString();
    transfer.amount = Decimal::fromString(record.amount);
    transfer.beneficiaryName = record.beneficiary ? record.beneficiary->name : QString();
    transfer.beginDate = BankClock::serviceDate(moment);
    // The same text serves as the description on both sides of the transfer.
    transfer.descriptionDestination = record.transferDescription;
    transfer.address = record.address1;
    transfer.motive = record.motive;
    transfer.category = record.category;
    // Whether the transfer counts as scheduled is decided against the bank's clock when the
    // request is built, not when the form was filled in.
    transfer.scheduled = record.isScheduled(bankClock());
    return std::make_shared<TransferCreateService>(transfer);
}

std::shared_ptr<TransferWrapper> TransfersConfirmViewController::confirmedResult() const
{
    auto result = std::make_shared<TransferWrapper>();
    result->setResponseMessage(NVLocalized(m_tmpTransfer->isScheduled(bankClock())
                                               ? "Transfers.Result.Confirmed.Scheduled"
                                               : "Transfers.Result.Confirmed"));
    return result;
}

// Runs only after a send, because it reads the time from m_send. The result gets its values before
// the push.
void TransfersConfirmViewController::showResult(const std::shared_ptr<TransferWrapper> &transfer)
{
    auto *result = qobject_cast<FinalTransferViewController *>(
        StoryboardNorvik::instantiateViewController(ScreenId::finalTransferViewController, StoryboardName::operations));
    if (!result || !navigationController())
        return;
    result->setVcTitle(m_vcTitle);
    result->setTransfer(transfer);
    result->setBene(m_tmpTransfer->beneficiary);
    result->setGenericDestination(m_tmpTransfer->destinationText());
    const OutcomeResolution::Sending &sent = m_send->sent();
    const QDateTime &own = m_tmpTransfer->periodicity.date;
    // The record's own date wins. Otherwise the time is the bank's when the call has one, else the
    // local sending time, and either is converted to the bank's zone, so the day shown is the
    // bank's day.
    result->setSentTransfer(m_tmpTransfer,
                            own.isValid() ? own : sent.bankAt.value_or(sent.at).toTimeZone(BankClock::zone()));
    navigationController()->pushViewController(result, true);
}
