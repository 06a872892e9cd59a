/*
 * Ties the approvals screen's identifier to a factory that makes a new controller on each call.
 */
#include "features/approvals/RegisterApprovals.h"

#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "features/approvals/screens/OperationAprovalViewController.h"

void registerApprovalsScreens(SessionCalls &calls)
{
    // The factory holds calls by reference, so that object must outlive the registration.
    StoryboardNorvik::registerScreen(ScreenId::approvalsViewController,
                                     [&calls] { return new OperationAprovalViewController(calls); });
}
