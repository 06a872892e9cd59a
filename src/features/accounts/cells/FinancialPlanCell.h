#pragma once

#include "platform/lists/TableViewCell.h"

#include <memory>

class AttributedLabel;
class FinancialPlanWrapper;
class QLabel;
class TintedImageView;

// An instalment of a credit account's plan: its number, due date and situation, the net instalment, capital,
// interest and capital still owed as signed amounts in the account's currency, and the direction icons.
class FinancialPlanCell : public TableViewCell
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("financialPlanCell");
    static constexpr int height = 150;

    explicit FinancialPlanCell(QWidget *parent = nullptr);

    const std::shared_ptr<FinancialPlanWrapper> &plan() const { return m_plan; }
    // The currency is the account's; "-" without one.
    void setPlan(const std::shared_ptr<FinancialPlanWrapper> &plan, const QString &currency);

    QLabel *numbAmortizationLbl() const { return m_numbAmortizationLbl; }
    QLabel *expirationInterestLbl() const { return m_expirationInterestLbl; }
    QLabel *situationLbl() const { return m_situationLbl; }
    AttributedLabel *liquidRentLabel() const { return m_liquidRentLabel; }
    AttributedLabel *capitalValueLbl() const { return m_capitalValueLbl; }
    AttributedLabel *interestValueLbl() const { return m_interestValueLbl; }
    AttributedLabel *capitalDebtLbl() const { return m_capitalDebtLbl; }
    const QList<QLabel *> &currencyLbls() const { return m_currencyLbls; }
    // The pictures the icons show: the credit or the debit pair, or the grey pair of a zero instalment.
    QString middleImageName() const { return m_middleImageName; }
    QString rightImageName() const { return m_rightImageName; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::shared_ptr<FinancialPlanWrapper> m_plan;
    QLabel *m_numbAmortizationLbl;
    QLabel *m_expirationInterestLbl;
    QLabel *m_situationLbl;
    AttributedLabel *m_liquidRentLabel;
    AttributedLabel *m_capitalValueLbl;
    AttributedLabel *m_interestValueLbl;
    AttributedLabel *m_capitalDebtLbl;
    QList<QLabel *> m_captions;
    QList<QLabel *> m_currencyLbls;
    QLabel *m_middleImgView;
    TintedImageView *m_rightImgView;
    QString m_middleImageName;
    QString m_rightImageName;
};
