#pragma once

#include "platform/lists/CollectionViewCell.h"

#include <memory>

class QLabel;
class TransferWrapper;

// A card of the scheduled-transfer list: a bar along its left edge (green for an active schedule, red for a
// suspended one), the payee, the amount with its currency, the day the order runs and an arrow. The day tells
// apart two orders of the same payee and amount.
class SchedulingCell : public CollectionViewCell
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("schedulingCell");
    static constexpr int height = 75;

    explicit SchedulingCell(QWidget *parent = nullptr);

    // The payee: the beneficiary's name, else the destination.
    static QString payeeOf(const TransferWrapper &transfer);

    const std::shared_ptr<TransferWrapper> &transfer() const { return m_transfer; }
    void setSchedulingInfo(const std::shared_ptr<TransferWrapper> &transfer);
    void activeCell(bool active);

    QWidget *leftBarView() const { return m_leftBarView; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *amountLabel() const { return m_amountLabel; }
    QLabel *dateLabel() const { return m_dateLabel; }

private:
    std::shared_ptr<TransferWrapper> m_transfer;
    QWidget *m_leftBarView;
    QLabel *m_nameLabel;
    QLabel *m_amountLabel;
    QLabel *m_dateLabel;
};
