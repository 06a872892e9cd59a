#pragma once

#include <QAbstractButton>

class CardWrapper;
class QLabel;
class TintedImageView;

// The band at the top of the card screens: the brand gradient, the card's picture and number, "DEBIT_CARD" for a
// debit card, and a white arrow; a click on it lets the customer choose another card.
class CardSummaryView : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int height = 80;

    explicit CardSummaryView(QWidget *parent = nullptr);

    void setCard(const CardWrapper &card);

    TintedImageView *iconUser() const { return m_iconUser; }
    QLabel *cardNumberLabel() const { return m_cardNumberLabel; }
    QLabel *cardBalanceLabel() const { return m_cardBalanceLabel; }
    TintedImageView *arrowImageView() const { return m_arrowImageView; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TintedImageView *m_iconUser;
    QLabel *m_cardNumberLabel;
    QLabel *m_cardBalanceLabel;
    TintedImageView *m_arrowImageView;
};
