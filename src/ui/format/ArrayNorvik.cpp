/*
 * Collects branch names, skipping null entries and empty names, so positions in the result need
 * not match those in the list.
 */
#include "ui/format/ArrayNorvik.h"

#include "client/models/accounts/BankBranchWrapper.h"

namespace ArrayNorvik {

QStringList parseBranchesNamesArrayWithResponse(const QList<std::shared_ptr<BankBranchWrapper>> &branches)
{
    QStringList names;
    for (const auto &branch : branches) {
        if (branch && !branch->name.isEmpty())
            names.append(branch->name);
    }
    return names;
}

} // namespace ArrayNorvik
