#pragma once

#include "features/transfers/models/NVTempTransfer.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

class BankAccountWrapper;
class BankClock;
class BeneficiaryWrapper;
class Decimal;

// The transfer form without its widgets: the type, the owner of the destination, the source, the destination
// (typed, one of the customer's own accounts or a beneficiary), the payee's name, the amount, the description
// and the day, the rows that show them and the checks of Continue. It fills the working record that the
// confirmation reads. The screen's rows only show it and report the customer's edits to it, so what it holds
// never depends on which rows were drawn. Its days are the bank's (the clock it is given, which outlives it).
class TransferForm
{
public:
    enum class Row {
        owner,
        sourceAccount,
        destination,
        ownDestination,
        beneName,
        amount,
        description,
        periodicity,
        continueButton
    };
    using Accounts = QList<std::shared_ptr<BankAccountWrapper>>;
    // The types, as the transfer request carries them.
    static constexpr unsigned intraBank = 1;
    static constexpr unsigned interBank = 2;
    static constexpr unsigned scheduled = 3;

    explicit TransferForm(const BankClock &bank);

    unsigned type() const { return m_record->type; }
    // A scheduled transfer starts on the first day the bank takes.
    void setType(unsigned type);
    // The record the confirmation sends; going back and editing changes it.
    const NVTempTransfer::Ptr &record() const { return m_record; }

    const std::shared_ptr<BankAccountWrapper> &source() const { return m_record->sourceAcc; }
    void setSource(const std::shared_ptr<BankAccountWrapper> &account);
    // A form opened without a source takes the customer's first account a transfer may leave once the accounts
    // are known.
    void takeDefaultSource(const Accounts &accounts);
    // The accounts a transfer may leave, as the bank takes them: current accounts (a term deposit's money goes out
    // only by mobilisation).
    static Accounts sources(const Accounts &accounts);
    // The customer's own accounts the bank takes the transfer to: a current account or a term deposit other than
    // the source, in the source's currency.
    Accounts ownDestinations(const Accounts &accounts) const;
    // The source's available balance, the one the bank checks the amount against; NaN when not known.
    Decimal availableBalance() const;
    // Whether the amount is more than the source's available balance.
    bool exceedsAvailableBalance() const;

    // 0 another holder's account, 1 one of the customer's own: the first of the own destinations.
    qint64 owner() const { return m_owner; }
    void setOwner(qint64 owner, const Accounts &accounts);
    const std::shared_ptr<BankAccountWrapper> &toAccount() const { return m_toAccount; }
    const std::shared_ptr<BeneficiaryWrapper> &beneficiary() const { return m_beneficiary; }
    const QString &beneficiaryName() const { return m_beneficiaryName; }
    // The typed destination; blank text is none.
    void setDestinationText(const QString &text);
    void setOwnDestination(const std::shared_ptr<BankAccountWrapper> &account);
    // A saved beneficiary covers the typed destination and the payee's name.
    void setBeneficiary(const std::shared_ptr<BeneficiaryWrapper> &beneficiary);
    void clearDestination();
    void setBeneficiaryName(const QString &name) { m_beneficiaryName = name; }

    // NaN: no amount.
    void setAmount(const Decimal &amount);
    void setDescription(const QString &text) { m_record->transferDescription = text; }

    qint64 periodicityIndex() const { return m_periodicityIndex; }
    qint64 regularityIndex() const { return m_regularityIndex; }
    void setPeriodicityIndex(qint64 index);
    void setRegularityIndex(qint64 index);
    // The day of the date, on the bank's calendar: its start, or now for the bank's today.
    void setDate(const QDateTime &date);
    void setRegularityDate(const QDateTime &date) { m_record->periodicity.regularityDate = date; }
    void setRegularityNumber(const QString &number) { m_record->periodicity.regularityNumber = number; }

    // The rows that show the form now, top to bottom.
    QList<Row> rows() const;
    // The earliest day the transfer may carry: the bank's tomorrow for a scheduled one, else its today.
    QDate firstDay() const;
    // Makes the record's destination from what the form holds and checks the record (the NIB or IBAN of an
    // inter-bank transfer by its check digits): null when it may be confirmed, else the text of the failure.
    QString readyToConfirm();
    // Whether a transfer of the type may go to the beneficiary: the intra-bank one only to an account of this bank
    // (its account number, or a NIB or Mozambican IBAN of the bank code the customer's own accounts' NIBs carry; any
    // NIB or IBAN when none of them states one).
    static bool takes(unsigned type, const BeneficiaryWrapper &beneficiary, const Accounts &own);

private:
    void rebuildDestination();
    QString failure() const;

    const BankClock *m_bank;
    NVTempTransfer::Ptr m_record;
    qint64 m_owner = 0;
    std::shared_ptr<BankAccountWrapper> m_toAccount;
    std::shared_ptr<BeneficiaryWrapper> m_beneficiary;
    QString m_beneficiaryName;
    qint64 m_periodicityIndex = 0;
    qint64 m_regularityIndex = 0;
};
