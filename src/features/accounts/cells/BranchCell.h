#pragma once

#include "platform/lists/TableViewCell.h"

class QLabel;

// A branch of the picker: name, address and city, as high as its texts need.
class BranchCell : public TableViewCell
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("branchCell");

    explicit BranchCell(QWidget *parent = nullptr);

    QLabel *branchNameLabel() const { return m_branchNameLabel; }
    QLabel *branchAddressLabel() const { return m_branchAddressLabel; }
    QLabel *branchCityLabel() const { return m_branchCityLabel; }

private:
    QLabel *m_branchNameLabel;
    QLabel *m_branchAddressLabel;
    QLabel *m_branchCityLabel;
};
