#pragma once

#include "app/base/GenericViewController.h"
#include "platform/Decimal.h"

#include <QDateTime>
#include <memory>

class BankAccountWrapper;
class BeneficiaryAvatar;
class BeneficiaryWrapper;
class QLabel;
class SessionCalls;

// One scheduled transfer, read-only: source account, type, payee, amount and currency, description, periodicity
// and operation date; "-" for each missing value. The description block grows by a line height per line its text
// takes at the screen's width.
class SchedulingDetailViewController : public GenericViewController
{
    Q_OBJECT

public:
    static constexpr int lineHeight = 21;
    // The description block without its lines, and the content without the description's lines.
    static constexpr int descBlockPadding = 45;
    static constexpr int baseContentHeight = 560;
    static constexpr int periodicityHeight = 140;

    explicit SchedulingDetailViewController(SessionCalls &calls, QWidget *parent = nullptr);

    void setSourceAccount(const std::shared_ptr<BankAccountWrapper> &account) { m_sourceAccount = account; }
    // 1 intra-bank, 2 inter-bank, 3 or 4 scheduled; 0 none.
    void setTransferType(unsigned type) { m_transferType = type; }
    void setBeneficiary(const std::shared_ptr<BeneficiaryWrapper> &beneficiary) { m_beneficiary = beneficiary; }
    void setAmount(const Decimal &amount) { m_amount = amount; }
    // The transfer's own; empty falls back to the source account's.
    void setCurrency(const QString &currency) { m_currency = currency; }
    void setTransferDescription(const QString &description) { m_transferDescription = description; }
    void setOperationDate(const QDateTime &date) { m_operationDate = date; }

    // How many lines the description takes at a screen of that width: ceil(text width / (width - 50)).
    static int descriptionLines(const QString &text, int screenWidth);

    QLabel *accNameLabel() const { return m_accNameLabel; }
    QLabel *accNumberLabel() const { return m_accNumberLabel; }
    QLabel *transferTypeLabel() const { return m_transferTypeLabel; }
    QLabel *beneLabel() const { return m_beneLabel; }
    QLabel *amountLabel() const { return m_amountLabel; }
    QLabel *currencyLabel() const { return m_currencyLabel; }
    QLabel *descriptionLabel() const { return m_descriptionLabel; }
    QLabel *transferPeriodLabel() const { return m_transferPeriodLabel; }
    QLabel *opDateLabel() const { return m_opDateLabel; }
    QWidget *descriptionView() const { return m_descriptionView; }
    QWidget *periodicityView() const { return m_periodicityView; }
    QWidget *contentView() const { return m_contentView; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupInfoView();
    void setupView();
    void setupDescViewForLabel(const QString &text);
    void setupPeriodicityView();
    QLabel *addCaption(QWidget *parent, const QString &key);

    std::shared_ptr<BankAccountWrapper> m_sourceAccount;
    unsigned m_transferType = 0;
    std::shared_ptr<BeneficiaryWrapper> m_beneficiary;
    Decimal m_amount = Decimal::nan();
    QString m_currency;
    QString m_transferDescription;
    QDateTime m_operationDate;

    QWidget *m_contentView = nullptr;
    QWidget *m_descriptionView = nullptr;
    QWidget *m_periodicityView = nullptr;
    BeneficiaryAvatar *m_beneImageView = nullptr;
    QLabel *m_accNameLabel = nullptr;
    QLabel *m_accNumberLabel = nullptr;
    QLabel *m_transferTypeLabel = nullptr;
    QLabel *m_beneLabel = nullptr;
    QLabel *m_amountLabel = nullptr;
    QLabel *m_currencyLabel = nullptr;
    QLabel *m_descriptionLabel = nullptr;
    QLabel *m_transferPeriodLabel = nullptr;
    QLabel *m_opDateLabel = nullptr;
};
