#include "features/transfers/models/TransferForm.h"

#include "client/core/BankClock.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"

#include <QRegularExpression>

namespace {

const QString currentAccountType = QStringLiteral("DO");
const QString termDepositType = QStringLiteral("DP");

std::shared_ptr<BankAccountWrapper> accountWithNumber(const QString &number)
{
    auto account = std::make_shared<BankAccountWrapper>();
    account->accountNumber = number;
    return account;
}

// This bank's account number; a NIB, whose first digits are its bank's code; a Mozambican IBAN, which holds one.
constexpr qsizetype accountNumberLength = 14;
constexpr qsizetype nibLength = 21;
constexpr qsizetype ibanLength = 25;
constexpr qsizetype bankCodeLength = 4;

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

// Whether the amount text is a positive amount of at most two decimals.
bool isAmountAboveZero(const QString &amount)
{
    // Cents at most: the amount field writes no more, and the bank refuses them.
    static const QRegularExpression cents(QStringLiteral("^[0-9]+(\\.[0-9]{1,2})?$"));
    if (!cents.match(amount).hasMatch())
        return false;
    const Decimal value = Decimal::strictFromString(amount);
    return !value.isNaN() && !value.isZero() && !value.isNegative();
}

// A 14-character account number, a 21-digit NIB with its check digits, or an IBAN that carries one.
bool validateAccountNumber(const QString &number)
{
    if (number.size() == accountNumberLength)
        return true;
    if (number.size() == ibanLength)
        return isValidNib(number.mid(4));
    return number.size() == nibLength && isValidNib(number);
}

} // namespace

bool TransferForm::takes(unsigned type, const BeneficiaryWrapper &beneficiary, const Accounts &own)
{
    if (type != intraBank)
        return true;
    const QString destination = QString(beneficiary.genericDestination).remove(u' ');
    if (destination.size() == accountNumberLength)
        return true;
    const QString nib =
        destination.size() == ibanLength && destination.startsWith(u"MZ") ? destination.mid(4) : destination;
    if (nib.size() != nibLength)
        return false;
    for (const auto &account : own) {
        const QString ownNib = QString(account->nib).remove(u' ');
        if (ownNib.size() == nibLength)
            return nib.left(bankCodeLength) == ownNib.left(bankCodeLength);
    }
    return true;
}

TransferForm::TransferForm(const BankClock &bank) : m_bank(&bank), m_record(std::make_shared<NVTempTransfer>())
{
    m_record->type = intraBank;
}

void TransferForm::setType(unsigned type)
{
    m_record->type = type;
    m_record->periodicity = NVPeriodicity();
    // The bank runs a scheduled transfer on a later day: the form starts on the first it takes.
    if (type == scheduled)
        m_record->periodicity.date = firstDay().startOfDay(BankClock::zone());
}

void TransferForm::setDate(const QDateTime &date)
{
    // The bank's today stands for now: no moment before the present goes.
    const QDate day = date.date();
    m_record->periodicity.date = day == m_bank->today() ? m_bank->now() : day.startOfDay(BankClock::zone());
}

void TransferForm::setSource(const std::shared_ptr<BankAccountWrapper> &account)
{
    m_record->sourceAcc = account;
}

void TransferForm::takeDefaultSource(const Accounts &accounts)
{
    if (!m_record->sourceAcc)
        m_record->sourceAcc = sources(accounts).value(0);
}

TransferForm::Accounts TransferForm::sources(const Accounts &accounts)
{
    Accounts kept;
    for (const auto &account : accounts) {
        if (account->accountType == currentAccountType)
            kept << account;
    }
    return kept;
}

TransferForm::Accounts TransferForm::ownDestinations(const Accounts &accounts) const
{
    Accounts kept;
    const std::shared_ptr<BankAccountWrapper> &from = source();
    for (const auto &account : accounts) {
        // The session replaces its records on every load: the source may come as another record.
        const bool isSource =
            from && (account == from || (!from->accountId.isEmpty() && account->accountId == from->accountId));
        const bool takesTransfers =
            account->accountType == currentAccountType || account->accountType == termDepositType;
        if (!isSource && takesTransfers && (!from || account->currency == from->currency))
            kept << account;
    }
    return kept;
}

Decimal TransferForm::availableBalance() const
{
    return source() ? Decimal::exactFromString(source()->availableBalance) : Decimal::nan();
}

bool TransferForm::exceedsAvailableBalance() const
{
    return Decimal::strictFromString(m_record->amount) > availableBalance();
}

void TransferForm::setOwner(qint64 owner, const Accounts &accounts)
{
    m_owner = owner;
    // The own account chosen before is not a destination of another holder.
    m_toAccount = nullptr;
    if (owner == 1) {
        m_toAccount = ownDestinations(accounts).value(0);
        m_beneficiary = nullptr;
        m_beneficiaryName.clear();
        m_record->beneficiary = nullptr;
    }
    m_record->destinyAcc = m_toAccount;
}

void TransferForm::setDestinationText(const QString &text)
{
    // The field is only editable while no beneficiary covers it.
    m_toAccount = text.trimmed().isEmpty() ? nullptr : accountWithNumber(text);
    m_beneficiary = nullptr;
    m_record->destinyAcc = m_toAccount;
    m_record->beneficiary = nullptr;
}

void TransferForm::setOwnDestination(const std::shared_ptr<BankAccountWrapper> &account)
{
    m_toAccount = account;
    m_beneficiary = nullptr;
    m_beneficiaryName.clear();
    m_record->destinyAcc = account;
    m_record->beneficiary = nullptr;
}

void TransferForm::setBeneficiary(const std::shared_ptr<BeneficiaryWrapper> &beneficiary)
{
    if (!beneficiary)
        return;
    m_toAccount = accountWithNumber(beneficiary->genericDestination);
    m_beneficiary = beneficiary;
    m_beneficiaryName.clear();
    m_record->destinyAcc = nullptr;
    m_record->beneficiary = beneficiary;
}

void TransferForm::clearDestination()
{
    m_beneficiary = nullptr;
    m_toAccount = nullptr;
    m_record->beneficiary = nullptr;
    m_record->destinyAcc = nullptr;
}

void TransferForm::setAmount(const Decimal &amount)
{
    m_record->amount = amount.isNaN() ? QString() : amount.toString();
}

void TransferForm::setPeriodicityIndex(qint64 index)
{
    m_periodicityIndex = index;
    m_record->periodicity.periodicityType = index != 0 ? 1 : 0;
}

void TransferForm::setRegularityIndex(qint64 index)
{
    m_regularityIndex = index;
    NVPeriodicity &periodicity = m_record->periodicity;
    periodicity.regularityType = unsigned(index);
    if (index == 0) {
        periodicity.regularityNumber.clear();
    } else {
        periodicity.regularityDate = QDateTime();
        periodicity.regularityNumber = index == 1 ? QStringLiteral("1") : QString();
    }
}

QList<TransferForm::Row> TransferForm::rows() const
{
    QList<Row> rows;
    if (type() == intraBank)
        rows << Row::owner;
    if (type() == scheduled)
        rows << Row::sourceAccount;
    if (type() == intraBank && m_owner == 1) {
        rows << Row::ownDestination;
    } else {
        rows << Row::destination;
        if (!m_beneficiary)
            rows << Row::beneName;
    }
    rows << Row::amount << Row::description << Row::periodicity << Row::continueButton;
    return rows;
}

QDate TransferForm::firstDay() const
{
    const QDate today = m_bank->today();
    return type() == scheduled ? today.addDays(1) : today;
}

QString TransferForm::readyToConfirm()
{
    rebuildDestination();
    return failure();
}

void TransferForm::rebuildDestination()
{
    NVTempTransfer &record = *m_record;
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

QString TransferForm::failure() const
{
    const NVTempTransfer &record = *m_record;
    if (type() == intraBank && m_owner == 1 && !m_toAccount)
        return NVLocalized("ERROR_TRANSFERS_NO_OWN_ACCOUNT");
    if (!record.sourceAcc || (!m_toAccount && !m_beneficiary) || !isAmountAboveZero(record.amount))
        return NVLocalized("ERROR_TRANSFERS");
    // A form left open past midnight may hold a day the bank no longer takes.
    if (record.periodicity.date.isValid() && record.periodicity.date.toTimeZone(BankClock::zone()).date() < firstDay())
        return NVLocalized("ERROR_TRANSFERS_DATE");
    if (type() != interBank)
        return {};
    return validateAccountNumber(record.destinationText()) ? QString() : NVLocalized("ERROR_TRANSFERS_NIB");
}
