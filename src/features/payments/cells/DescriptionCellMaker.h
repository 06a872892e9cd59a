#pragma once

#include <QString>

#include <functional>

class CollectionViewCell;

// The client layer names the description cell of a recharge option or a package by its class, so that it names
// no view; this maps the name to the cell.
namespace DescriptionCellMaker {

// A maker of the cell the name gives; a name not known here gets the plain description cell.
std::function<CollectionViewCell *()> forClass(const QString &className);

} // namespace DescriptionCellMaker
