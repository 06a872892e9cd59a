/*
 * Holds two maker functions for the whole process and turns them into cell registrations on a
 * table. setMakers() has to run before registerOn(), which skips a row whose maker is still empty.
 */
#include "ui/cells/TransferFormCells.h"

#include "platform/lists/TableView.h"

namespace {

struct Makers
{
    std::function<TransferDestinationCell *()> destination;
    std::function<TransferPeriodicityCell *()> periodicity;
};

Makers &transferCellMakers()
{
    static Makers transferCellMakers;
    return transferCellMakers;
}

} // namespace

void TransferFormCells::setMakers(std::function<TransferDestinationCell *()> destination,
                                  std::function<TransferPeriodicityCell *()> periodicity)
{
    transferCellMakers() = {std::move(destination), std::move(periodicity)};
}

void TransferFormCells::registerOn(TableView *table)
{
    // The maker is copied into the closure, so a later setMakers() affects only registrations made
    // after it.
    if (const auto make = transferCellMakers().destination)
        table->registerCell(TransferDestinationCell::identifier, [make]() -> TableViewCell * { return make(); });
    if (const auto make = transferCellMakers().periodicity)
        table->registerCell(TransferPeriodicityCell::identifier, [make]() -> TableViewCell * { return make(); });
}
