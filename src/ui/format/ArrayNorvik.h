#pragma once

#include <QList>
#include <QStringList>
#include <memory>

class BankBranchWrapper;

// Lists of records as texts.
namespace ArrayNorvik {

// The names of the branches that have one, in list order.
QStringList parseBranchesNamesArrayWithResponse(const QList<std::shared_ptr<BankBranchWrapper>> &branches);

} // namespace ArrayNorvik
