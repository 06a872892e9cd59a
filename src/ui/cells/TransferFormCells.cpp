#include "ui/cells/TransferFormCells.h"

#include "platform/lists/TableView.h"

namespace {

struct Makers
{
    std::function<TransferDestinationCell *()> destination;
    std::function<TransferPeriodicityCell *()> periodicity;
};

Makers &makers()
{
    static Makers makers;
    return makers;
}

} // namespace

void TransferFormCells::setMakers(std::function<TransferDestinationCell *()> destination,
                                  std::function<TransferPeriodicityCell *()> periodicity)
{
    makers() = {std::move(destination), std::move(periodicity)};
}

void TransferFormCells::registerOn(TableView *table)
{
    if (const auto make = makers().destination)
        table->registerCell(TransferDestinationCell::identifier, [make]() -> TableViewCell * { return make(); });
    if (const auto make = makers().periodicity)
        table->registerCell(TransferPeriodicityCell::identifier, [make]() -> TableViewCell * { return make(); });
}
