#pragma once

#include <QString>

class AlertView;
class AppFixture;
class OperationAprovalViewController;
class PendingOperationContentCell;
class PendingOperationHeaderCell;
class SubOperationContentCell;

// Drives the approvals screen of the app fixture's window as a customer would: from the side menu, then taps on
// group headers, operation cards, the step buttons, the floating menu and the alerts.
namespace ApprovalsDriver {

// Logs joao in, opens "Pagamentos" -> "Aprovações" in the side menu and waits for the list; null when it did not come.
OperationAprovalViewController *open(AppFixture &app);
// The same after switching the session to another of joao's access groups.
OperationAprovalViewController *openForGroup(AppFixture &app, const QString &groupId);
// Waits until no loader covers the window and the list shows its groups or its empty state.
bool waitForList(OperationAprovalViewController *screen);

// The header of the group of that account, brought on screen; null when the group is not shown.
PendingOperationHeaderCell *header(OperationAprovalViewController *screen, const QString &account);
// The body of the open group, brought on screen.
PendingOperationContentCell *body(OperationAprovalViewController *screen);
// Clicks the group's header; false without one.
bool tapHeader(OperationAprovalViewController *screen, const QString &account);
// Opens the account's group (when it is closed) and clicks the operation's card; false without one.
bool tapOperation(OperationAprovalViewController *screen, const QString &account, const QString &operationId);
// The card of the operation in the open group's body, brought on screen.
SubOperationContentCell *card(OperationAprovalViewController *screen, const QString &operationId);
// The card of a result list row.
SubOperationContentCell *resultCard(OperationAprovalViewController *screen, int row);
// The step bar's right and left buttons.
void pressNext(OperationAprovalViewController *screen);
void pressPrevious(OperationAprovalViewController *screen);
// Opens the floating menu and clicks its item.
bool chooseMenuItem(OperationAprovalViewController *screen, int index);
// Clicks the alert's button with that title; false when the alert has none.
bool pressAlertButton(AlertView *alert, const QString &title);
// The toast's text once its strip has closed again (the strip stays).
QString toastText(OperationAprovalViewController *screen);

} // namespace ApprovalsDriver
