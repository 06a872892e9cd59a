/*
 * Turns a cell class name into a function that makes a new cell at each call; names are compared
 * whole and with their case.
 */
#include "features/payments/cells/DescriptionCellMaker.h"

#include "features/payments/cells/PackageDescriptionCell.h"
#include "features/payments/cells/RechargeDescriptionCell.h"

std::function<CollectionViewCell *()> DescriptionCellMaker::forClass(const QString &className)
{
    if (className == QLatin1String("RechargeDescriptionCell"))
        return [] { return new RechargeDescriptionCell; };
    if (className == QLatin1String("PackageDescriptionCell"))
        return [] { return new PackageDescriptionCell; };
    return [] { return new ItemDescriptionCell; };
}
