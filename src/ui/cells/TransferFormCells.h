#pragma once

#include "platform/lists/TableViewCell.h"

#include <functional>
#include <memory>

class BeneficiaryWrapper;
class NVTextField;
class TableView;

// The destination row of the transfer form ("nvAccBeneCell"): an account number, NIB or IBAN typed in its
// field, or a chosen beneficiary. The transfers area makes it; the form-cell factory sets it up through this.
class TransferDestinationCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "nvAccBeneCell";

    using TableViewCell::TableViewCell;

    virtual NVTextField *accTextField() const = 0;
    // The screen, held weakly; the cell asks it for its own operations.
    virtual void setDelegate(QObject *delegate) = 0;
    virtual void setLabelText(const QString &text) = 0;
    // Null only stores.
    virtual void setBeneficicary(std::shared_ptr<BeneficiaryWrapper> beneficiary) = 0;
};

// The periodicity row of the transfer form ("nvPeriocityCell"), made by the transfers area.
class TransferPeriodicityCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "nvPeriocityCell";

    using TableViewCell::TableViewCell;

    // The screen, held weakly.
    virtual void setDelegate(QObject *delegate) = 0;
    virtual void setSelectedRegularity(qint64 index) = 0;
    virtual void setSelectedPeriodicity(qint64 index) = 0;
    virtual void setLabelText(const QString &text) = 0;
    virtual NVTextField *numberOfTimesTextField() const = 0;
};

// Where the transfers area hands in the makers of its two rows (the layers below it cannot name its classes).
namespace TransferFormCells {

void setMakers(std::function<TransferDestinationCell *()> destination,
               std::function<TransferPeriodicityCell *()> periodicity);
// Registers the rows whose maker has been handed in.
void registerOn(TableView *table);

} // namespace TransferFormCells
