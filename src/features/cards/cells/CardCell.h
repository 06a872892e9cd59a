#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class CardCellDelegate;
class CardView;
class CardWrapper;
class QLabel;
class ZELUIButton;

// One card tile of the card list: the drawn face, the number as received, the months it is valid from and until,
// and the buttons for its movements and its cancellation, or for a cancelled card its state in their place. The
// balance and the add button stay hidden. A click on the tile outside its buttons is reported as tapped(), and so
// are Space and Return on its top, which Tab reaches as it shows under the next tile.
class CardCell : public QWidget
{
    Q_OBJECT

public:
    explicit CardCell(QWidget *parent = nullptr);

    const std::shared_ptr<CardWrapper> &card() const { return m_card; }
    void setCard(const std::shared_ptr<CardWrapper> &card);
    // Held weakly; the delegate must be a QObject.
    CardCellDelegate *delegate() const;
    void setDelegate(CardCellDelegate *delegate);

    CardView *cardView() const { return m_cardView; }
    QLabel *cardNumberLabel() const { return m_cardNumberLabel; }
    QLabel *validFromLabel() const { return m_validFromLabel; }
    QLabel *expiresInLabel() const { return m_expiresInLabel; }
    QLabel *validFromCaption() const { return m_validFromCaption; }
    QLabel *expiresInCaption() const { return m_expiresInCaption; }
    QLabel *availableBalanceLabel() const { return m_availableBalanceLabel; }
    QLabel *availableBalanceInfoLabel() const { return m_availableBalanceInfoLabel; }
    QLabel *statusLabel() const { return m_statusLabel; }
    ZELUIButton *movBtn() const { return m_movBtn; }
    ZELUIButton *cancelBtn() const { return m_cancelBtn; }
    ZELUIButton *addBtn() const { return m_addBtn; }
    // How much of the tile shows from its top, the rest lying under the next tile: a button not shown whole takes
    // no Tab.
    void setShownHeight(int height);

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ZELUIButton *makeButton(const QString &title);
    void takeTabWhereShown();

    std::shared_ptr<CardWrapper> m_card;
    QPointer<QObject> m_delegate;
    CardView *m_cardView;
    QLabel *m_cardNumberLabel;
    QLabel *m_validFromCaption;
    QLabel *m_validFromLabel;
    QLabel *m_expiresInCaption;
    QLabel *m_expiresInLabel;
    QLabel *m_availableBalanceLabel;
    QLabel *m_availableBalanceInfoLabel;
    QLabel *m_statusLabel;
    ZELUIButton *m_movBtn;
    ZELUIButton *m_cancelBtn;
    ZELUIButton *m_addBtn;
    // The tile's top, for the keyboard: it draws nothing but the ring.
    ZELUIButton *m_topBtn;
    int m_shownHeight = QWIDGETSIZE_MAX;
};
