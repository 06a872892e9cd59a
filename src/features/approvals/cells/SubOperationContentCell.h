#pragma once

#include "platform/lists/CollectionViewCell.h"

#include <memory>

class OperationContentCellDelegate;
class PendingOperationWrapper;
class QLabel;
class QPushButton;

// One pending operation as a card: type, amount, origin, destination (and, in the failed look, the server's
// motive on several lines), its date, the signatures counted "(signed/required)" over members of weight above 0,
// the scheduling and requirement icons, the batch-file badge, a selection tick (hidden while locked) and the detail
// button. The card is marked in light green while the customer has signed it, unless locked. It holds its
// operation weakly and shows nothing once the operation has gone.
class SubOperationContentCell : public CollectionViewCell
{
    Q_OBJECT

public:
    enum class Look { Pending, Failed };
    static constexpr int cellHeight = 250;
    static constexpr int failedCellHeight = 310;

    explicit SubOperationContentCell(Look look = Look::Pending, QWidget *parent = nullptr);

    void setDelegate(OperationContentCellDelegate *delegate) { m_delegate = delegate; }
    void setWrapper(const std::shared_ptr<PendingOperationWrapper> &wrapper);
    std::shared_ptr<PendingOperationWrapper> wrapper() const { return m_wrapper.lock(); }
    bool lockedData() const { return m_lockedData; }
    void setLockedData(bool locked);
    // The colour of the card's border and amount band, as its list decides it.
    void setAccentColor(const QColor &color, bool bordered);
    QColor accentColor() const { return m_accentColor; }

    QLabel *labelTypeValue() const { return m_labelTypeValue; }
    QLabel *labelAmountValue() const { return m_labelAmountValue; }
    QLabel *labelOriginValue() const { return m_labelOriginValue; }
    QLabel *labelDestinationValue() const { return m_labelDestinationValue; }
    QLabel *labelMotiveValue() const { return m_labelMotiveValue; }
    QLabel *labelDate() const { return m_labelDate; }
    QLabel *labelSignatureCount() const { return m_labelSignatureCount; }
    QLabel *imageViewScheduling() const { return m_imageViewScheduling; }
    QLabel *imageViewPending() const { return m_imageViewPending; }
    QLabel *imageViewCheck() const { return m_imageViewCheck; }
    QLabel *imageViewSelected() const { return m_imageViewSelected; }
    QWidget *viewData() const { return m_viewData; }
    QWidget *viewAmount() const { return m_viewAmount; }
    QWidget *viewBulk() const { return m_viewBulk; }
    QPushButton *buttonDetail() const { return m_buttonDetail; }
    // The image names shown, for the icons drawn from them ("" for none).
    QString schedulingImage() const { return m_schedulingImage; }
    QString requirementImage() const { return m_requirementImage; }
    bool isTicked() const { return m_ticked; }

    // The scheduling icon of an operation; "" for an unknown scheduling.
    static QString schedulingImageFor(const PendingOperationWrapper &operation);
    // The requirement icon: others must sign, the customer must sign, or nobody.
    static QString requirementImageFor(const PendingOperationWrapper &operation);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buttonPressDetail();
    void setTicked(bool ticked);
    void paintCard();

    Look m_look;
    std::weak_ptr<PendingOperationWrapper> m_wrapper;
    OperationContentCellDelegate *m_delegate = nullptr;
    bool m_lockedData = false;
    bool m_ticked = false;
    bool m_bordered = false;
    QColor m_accentColor = Qt::transparent;
    QString m_schedulingImage;
    QString m_requirementImage;
    QWidget *m_viewData;
    QWidget *m_viewAmount;
    QWidget *m_viewBulk;
    QLabel *m_labelBulk;
    QList<QLabel *> m_captions;
    QLabel *m_labelTypeValue;
    QLabel *m_labelAmountValue;
    QLabel *m_labelOriginValue;
    QLabel *m_labelDestinationValue;
    QLabel *m_labelMotiveValue;
    QLabel *m_labelDate;
    QLabel *m_labelSignatureCount;
    QLabel *m_imageViewScheduling;
    QLabel *m_imageViewPending;
    QLabel *m_imageViewCheck;
    QLabel *m_imageViewSelected;
    QPushButton *m_buttonDetail;
};
