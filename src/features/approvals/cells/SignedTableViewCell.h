#pragma once

#include "platform/lists/TableViewCell.h"

#include <memory>

class OperationSigningMemberWrapper;
class QLabel;

// One signer of a pending operation: their share (at most 100%), their name and, once signed, the date.
class SignedTableViewCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 60;

    explicit SignedTableViewCell(QWidget *parent = nullptr);

    void setWrapper(const std::shared_ptr<OperationSigningMemberWrapper> &wrapper);

    QLabel *percentageLabel() const { return m_percentageLabel; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *dateLabel() const { return m_dateLabel; }

    // "dd/MMM /yyyy   HH:mm" in Portuguese.
    static QString dateText(const QDateTime &date);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::shared_ptr<OperationSigningMemberWrapper> m_wrapper;
    QLabel *m_percentageLabel;
    QLabel *m_nameLabel;
    QLabel *m_dateLabel;
};
