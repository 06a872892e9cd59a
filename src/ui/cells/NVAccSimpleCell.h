/*
 * Declares a table row that keeps no account or label pointers of its own: one AccountLabels
 * member holds them, and the accessors pass through to it.
 */
#pragma once

#include "platform/lists/TableViewCell.h"
#include "ui/cells/AccountLabels.h"

#include <memory>

class BankAccountWrapper;
class QLabel;

// A table row that shows one account under a caption.
class NVAccSimpleCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "nvAccSimpleCell";

    explicit NVAccSimpleCell(QWidget *parent = nullptr);

    // Shared and const: the row keeps the account alive but cannot change it.
    std::shared_ptr<const BankAccountWrapper> account() const { return m_labels.account(); }
    void setAccount(std::shared_ptr<const BankAccountWrapper> account) { m_labels.setAccount(std::move(account)); }
    void setLabelText(const QString &text);

    QLabel *simpleInfoLabel() const { return m_labels.simpleInfoLabel; }
    QLabel *productNameLabel() const { return m_labels.productNameLabel; }
    QLabel *accountNumberLabel() const { return m_labels.accountNumberLabel; }

private:
    // Built on the cell's content view, so the base class must be constructed first.
    AccountLabels m_labels;
};
