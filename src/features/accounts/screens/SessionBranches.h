#pragma once

#include <QList>

#include <functional>
#include <memory>

class BankBranchWrapper;
class GenericViewController;

// The branches the request forms share through the app session: taken from it, else asked for and kept.
namespace SessionBranches {

using Loaded = std::function<void(const QList<std::shared_ptr<BankBranchWrapper>> &branches)>;

// With branches in the session, hands them to loaded at once and answers false. Otherwise asks the bank and
// answers true; when the reply comes (and the screen still exists) the branches go into the session and to
// loaded, and then ended runs, also after a failure. A load the customer pressed for tells its failure; the one
// at the opening tells nothing.
bool load(GenericViewController *screen, bool pressed, const Loaded &loaded, const std::function<void()> &ended);

} // namespace SessionBranches
