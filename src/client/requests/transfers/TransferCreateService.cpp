#include "client/requests/transfers/TransferCreateService.h"

#include "client/core/BankClock.h"
#include "client/core/ResultModels.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "client/models/transfers/TransferWrapper.h"
#include "client/requests/operations/PendingApprovalOperationsService.h"
#include "client/requests/transfers/TransferListService.h"

namespace {

using TransferField = TransferCreateService::IdentityField;

// One page of the account's transfers: a full page may not hold them all.
constexpr int checkedTransfers = 50;

// What makes two transfers the same, as the account's transfers and the pending operations show them. The
// account's transfers are read for the origin account.
ChangeIdentity transferIdentity(const TransferCreateService::Transfer &transfer)
{
    return ChangeIdentity()
        .account(TransferField::account, transfer.originAccount)
        .account(TransferField::destination, transfer.genericDestination)
        .amount(TransferField::amount, transfer.amount)
        .text(TransferField::payee, transfer.beneficiaryName)
        .text(TransferField::description, transfer.description);
}

// Whether the bank's record of the origin account's transfers is the transfer, by its identity: the list is read
// for the origin account, and a record names its destination by each form the bank holds of it.
bool isLikeTransfer(const TransferWrapper &record, const ChangeIdentity &transfer)
{
    return transfer.likeness({{TransferField::amount, {record.amount}},
                              {TransferField::destination, {record.destinationAccount, record.nib, record.iban}},
                              {TransferField::payee, {record.beneficiaryName}},
                              {TransferField::description, {record.transferDescription}}},
                             {TransferField::account})
        == ChangeIdentity::Same;
}

bool isOrder(const TransferWrapper &record)
{
    return record.state == TransferWrapper::scheduledState || record.state == TransferWrapper::suspendedState;
}

// The bank's day the transfer was sent for, as its start date is written; none for one made anew from a record
// kept across a restart, which holds no date.
QDate dayOf(const TransferCreateService::Transfer &transfer)
{
    return QDate::fromString(transfer.beginDate.left(10), Qt::ISODate);
}

// The bank's day of the send: the earliest an order of it may carry.
QDate sendingDay(const OutcomeResolution::Sending &sent)
{
    return sent.bankAt.value_or(sent.at).toTimeZone(BankClock::zone()).date();
}

// Whether an order dated that day may be the transfer's: one of its day, or of any later day when the day it was
// sent for is not known (the readings' tolerance on each side, as the bank may write the day in another zone).
bool mayBeItsOrder(const QDate &orderDay, const QDate &day, const OutcomeResolution::Sending &sent)
{
    const qint64 toleranceDays = OutcomeResolution::readingToleranceSeconds / (24 * 60 * 60);
    return day.isValid() ? std::abs(day.daysTo(orderDay)) <= toleranceDays
                         : sendingDay(sent).daysTo(orderDay) >= -toleranceDays;
}

// Whether the account's transfers loaded for the check show the transfer made; nothing when they cannot tell.
// The bank runs a transfer now or keeps it as an order till its day, as its own day and the date sent say,
// whichever the app took it for: both are read. One run since it was sent is this one. An order carries the day it
// runs, not when it was made: one like it on its day may be an earlier one. Only neither says it was not made.
std::optional<bool> transferMade(const TransferCreateService::Transfer &transfer, const ChangeIdentity &identity,
                                 const OutcomeResolution::Sending &sent, const QVariant &loaded)
{
    const QList<std::shared_ptr<TransferWrapper>> records = ResultModels::listOf<TransferWrapper>(loaded);
    if (records.size() >= checkedTransfers)
        return std::nullopt;
    QList<QDateTime> dates;
    bool orderLikeIt = false;
    for (const std::shared_ptr<TransferWrapper> &record : records) {
        if (!isLikeTransfer(*record, identity))
            continue;
        if (isOrder(*record))
            orderLikeIt = orderLikeIt || mayBeItsOrder(record->operationDate.date(), dayOf(transfer), sent);
        else
            dates.append(record->operationDate);
    }
    const std::optional<bool> made = OutcomeResolution::madeSince(dates, sent);
    return orderLikeIt && made != true ? std::nullopt : made;
}

// Read from the account's transfers since shortly before the send, up to the day it was sent for, where the bank
// keeps an order till then (the readings' tolerance on each side; with no day known, every later one). A company's
// transfer waits for its signatures among the pending operations, which say the rest.
OutcomeResolution transferResolution(const TransferCreateService::Transfer &transfer)
{
    OutcomeResolution resolution = OutcomeResolution::withTexts(
        transfer.scheduled ? QStringLiteral("ScheduledTransfer") : QStringLiteral("Transfer"), true);
    resolution.load = [transfer](const OutcomeResolution::Sending &sent) {
        const qint64 tolerance = OutcomeResolution::readingToleranceSeconds;
        const QDate day = dayOf(transfer);
        const QDateTime from =
            std::min(sent.listedFrom(),
                     (day.isValid() ? day : sendingDay(sent)).startOfDay(BankClock::zone()).addSecs(-tolerance));
        const QString to =
            day.isValid() ? BankClock::serviceDate(day.endOfDay(BankClock::zone()).addSecs(tolerance)) : QString();
        return std::make_shared<TransferListService>(transfer.originAccount, 0, QString::number(checkedTransfers), 0,
                                                     BankClock::serviceDate(from), to, QString());
    };
    resolution.isDone = [transfer](const QVariant &loaded, const OutcomeResolution::Sending &sent) {
        return transferMade(transfer, sent.identity, sent, loaded);
    };
    // Read only for a session that may act for a company.
    resolution.elsewhere = std::make_shared<OutcomeResolution>(PendingApprovalOperationsService::awaitingSignatures(
        PendingOperationWrapper::transferOperationType, QStringLiteral("Transfer.Pending"),
        {TransferField::account, TransferField::amount, TransferField::payee, TransferField::description}));
    return resolution;
}

} // namespace

TransferCreateService::TransferCreateService(const Transfer &transfer)
    : Service({.method = POST,
               .path = QStringLiteral("transfers"),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<TransferWrapper>(),
               .unsafeToRepeat = true,
               .fieldLabels = {{QStringLiteral("description"), QStringLiteral("TRANSFER_DESCRIPTION")},
                               {QStringLiteral("beneficiaryName"), QStringLiteral("BENE_NAME")}},
               .resolution = transferResolution(transfer),
               .identity = transferIdentity(transfer),
               .changeName = transfer.scheduled ? QStringLiteral("ScheduledTransfer") : QStringLiteral("Transfer")})
{
    setBodyField(QStringLiteral("type"), transfer.type, Always);
    setBodyField(QStringLiteral("originAccount"), transfer.originAccount);
    setBodyField(QStringLiteral("genericDestination"), transfer.genericDestination, NonEmpty);
    setBodyField(QStringLiteral("description"), transfer.description);
    setBodyField(QStringLiteral("currency"), transfer.currency);
    setBodyField(QStringLiteral("amount"), transfer.amount);
    setBodyField(QStringLiteral("addressLine1"), transfer.address);
    setBodyField(QStringLiteral("motive"), transfer.motive);
    setBodyField(QStringLiteral("category"), transfer.category);
    setBodyField(QStringLiteral("descriptionDestination"), transfer.descriptionDestination);
    setBodyField(QStringLiteral("beginDate"), transfer.beginDate);
    setBodyField(QStringLiteral("beneficiaryName"), transfer.beneficiaryName, NonEmpty);
    setBodyField(QStringLiteral("mobileNumber"), transfer.mobile, NonEmpty);
    setBodyField(QStringLiteral("scheduleMold"), QStringLiteral("2"), Always);
    setBodyField(QStringLiteral("scheduleStatus"), QStringLiteral("1"), Always);
    setBodyField(QStringLiteral("schedulePeriod"), QStringLiteral("1"), Always);
}
