/*
 * Makes the response screen from the storyboard's table, hands it the delegate and the reply, and
 * pushes it on the form's own navigation stack.
 */
#include "features/accounts/screens/RequestResult.h"

#include "app/shared/RequestResponseViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "platform/views/NavigationController.h"

void RequestResult::push(ViewController *form, RequestResponseDelegate *delegate, const QVariant &reply)
{
    auto *response = qobject_cast<RequestResponseViewController *>(
        StoryboardNorvik::instantiateViewController(ScreenId::requestResponseViewController));
    if (!response || !form->navigationController())
        return;
    // Both are set before the push, so the screen already has them when it appears.
    response->setDelegate(delegate);
    response->setResponseObject(reply);
    form->navigationController()->pushViewController(response, true);
}
