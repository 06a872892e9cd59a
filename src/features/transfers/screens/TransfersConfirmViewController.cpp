#include "features/transfers/screens/TransfersConfirmViewController.h"

#include "app/session/NVSessionManager.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/challenges/ChallengeViewController.h"
#include "client/core/ErrorCodes.h"
#include "client/core/ResultModels.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "client/models/transfers/TransferWrapper.h"
#include "client/requests/transfers/TransferCreateService.h"
#include "features/transfers/cells/NVBeneAccSimpleCell.h"
#include "features/transfers/cells/NVPeriodicitySimpleCell.h"
#include "features/transfers/screens/FinalTransferViewController.h"
#include "features/transfers/screens/TransferRows.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "ui/cells/Cells.h"
#include "ui/cells/NVAccSimpleCell.h"
#include "ui/cells/NVAmountSimpleCell.h"
#include "ui/cells/NVButtonCell.h"
#include "ui/cells/NVDescriptionSimpleCell.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/format/DateNorvik.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/BrandBand.h"

TransfersConfirmViewController::TransfersConfirmViewController(QWidget *parent) : GenericViewController(parent) {}

void TransfersConfirmViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    if (m_tmpTransfer) {
        m_beneficiary = m_tmpTransfer->beneficiary;
        m_sourceAccount = m_tmpTransfer->sourceAcc;
        m_destinationAccount = m_tmpTransfer->destinyAcc;
        m_amount = Decimal::fromString(m_tmpTransfer->amount);
        m_transferDescription = m_tmpTransfer->transferDescription;
        // A transfer without a date goes with the moment it is sent, which differs at each send.
        const QStringList varying =
            m_tmpTransfer->periodicity.date.isValid() ? QStringList() : QStringList{QStringLiteral("beginDate")};
        m_repeatWarning = NVSessionManager::sharedManager()->unknownOutcomes().warning(
            *transferRequest(QDateTime::currentDateTime()), varying);
    }
    setTitle(m_vcTitle);

    m_topSelectedView = new BrandBand(this);
    m_tableView = TransferRows::summaryTable(this);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    BrandBand::stack(this, m_topSelectedView, m_tableView);
    m_tableView->reloadData();
}

int TransfersConfirmViewController::numberOfRowsInSection(TableView *, int)
{
    if (!m_tmpTransfer)
        return 0;
    return m_repeatWarning.isEmpty() ? 6 : 7;
}

int TransfersConfirmViewController::estimatedHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    if (indexPath.row() == 0)
        return 103;
    if (indexPath.row() == 2)
        return 80;
    return TableViewDelegate::estimatedHeightForRowAtIndexPath(tableView, indexPath);
}

int TransfersConfirmViewController::heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    if (indexPath.row() == 4 && m_tmpTransfer)
        return NVPeriodicitySimpleCell::heightFor(m_tmpTransfer->periodicity);
    return TableViewDelegate::heightForRowAtIndexPath(tableView, indexPath);
}

TableViewCell *TransfersConfirmViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    switch (indexPath.row()) {
    case 0: {
        auto *cell = static_cast<NVAccSimpleCell *>(
            tableView->dequeueReusableCell(QString::fromLatin1(NVAccSimpleCell::identifier)));
        cell->setLabelText(NVLocalized("SOURCE_ACCOUNT"));
        cell->setAccount(m_sourceAccount);
        return cell;
    }
    case 1: {
        auto *cell = static_cast<NVBeneAccSimpleCell *>(
            tableView->dequeueReusableCell(QString::fromLatin1(NVBeneAccSimpleCell::identifier)));
        cell->setBeneficiary(m_beneficiary);
        cell->setAccount(m_destinationAccount);
        cell->setLabelText(NVLocalized("DESTINY_ACC_BENE"));
        return cell;
    }
    case 2: {
        auto *cell = static_cast<NVAmountSimpleCell *>(
            tableView->dequeueReusableCell(QString::fromLatin1(NVAmountSimpleCell::identifier)));
        cell->setLabelText(NVLocalized("AMOUNT"));
        cell->setAmount(m_amount.isNaN()
                            ? QStringLiteral("-")
                            : CurrencyFormat::money(m_amount, m_sourceAccount ? m_sourceAccount->currency : QString()));
        return cell;
    }
    case 3: {
        auto *cell = static_cast<NVDescriptionSimpleCell *>(
            tableView->dequeueReusableCell(QString::fromLatin1(NVDescriptionSimpleCell::identifier)));
        cell->setLabelText(NVLocalized("TRANSFER_DESCRIPTION"));
        cell->setDescriptionText(m_transferDescription.isEmpty() ? QStringLiteral("-") : m_transferDescription);
        return cell;
    }
    case 4: {
        auto *cell = static_cast<NVPeriodicitySimpleCell *>(
            tableView->dequeueReusableCell(QString::fromLatin1(NVPeriodicitySimpleCell::identifier)));
        cell->setPeriodicity(m_tmpTransfer->periodicity);
        return cell;
    }
    case 5:
        if (!m_repeatWarning.isEmpty()) {
            auto *cell = static_cast<NVDescriptionSimpleCell *>(
                tableView->dequeueReusableCell(QString::fromLatin1(NVDescriptionSimpleCell::identifier)));
            cell->setLabelText(NVLocalized("RepeatWarning.Title"));
            cell->setDescriptionText(m_repeatWarning);
            return cell;
        }
        [[fallthrough]];
    default: {
        NVButtonCell *cell = Cells::primaryButtonCellWithTitle(tableView, QStringLiteral("TRANSFER.BUTTON"), this);
        // Locked while the transfer is sent, and for good once its outcome is unknown: it looks it.
        cell->button()->setEnabled(!m_sending);
        return cell;
    }
    }
}

void TransfersConfirmViewController::didPressButtonOn(NVButtonCell *)
{
    if (m_sending)
        return;
    m_sending = true;
    m_tableView->reloadData();
    transferService([this](bool success, const std::shared_ptr<TransferWrapper> &transfer, const Error &error) {
        if (success) {
            showResult(transfer, m_sentAt);
            return;
        }
        // The transfer may have been made: sending it again could pay twice.
        m_sending = ErrorCodes::outcomeUnknown.matches(error);
        m_tableView->reloadData();
    });
}

void TransfersConfirmViewController::transferService(const Completion &completion)
{
    showLoader();
    const NVTempTransfer &record = *m_tmpTransfer;
    m_sentAt = record.periodicity.date.isValid() ? record.periodicity.date : QDateTime::currentDateTime();
    call(
        transferRequest(m_sentAt),
        [this, completion](const QVariant &result) {
            hideLoader();
            completion(true, ResultModels::modelOf<TransferWrapper>(result), Error());
        },
        [this, completion](const Error &error) {
            hideLoader();
            completion(false, nullptr, error);
        });
}

std::shared_ptr<TransferCreateService> TransfersConfirmViewController::transferRequest(const QDateTime &sentAt) const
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
    transfer.beginDate = DateNorvik::toStringWithServicesFormat(sentAt);
    transfer.descriptionDestination = record.transferDescription;
    transfer.address = record.address1;
    transfer.motive = record.motive;
    transfer.category = record.category;
    return std::make_shared<TransferCreateService>(transfer);
}

void TransfersConfirmViewController::showResult(const std::shared_ptr<TransferWrapper> &transfer,
                                                const QDateTime &sentAt)
{
    auto *result = qobject_cast<FinalTransferViewController *>(
        StoryboardNorvik::instantiateViewController(ScreenId::finalTransferViewController, StoryboardName::operations));
    if (!result || !navigationController())
        return;
    result->setVcTitle(m_vcTitle);
    result->setTransfer(transfer);
    result->setBene(m_tmpTransfer->beneficiary);
    result->setGenericDestination(m_tmpTransfer->destinationText());
    result->setSentTransfer(m_tmpTransfer, sentAt);
    navigationController()->pushViewController(result, true);
}
