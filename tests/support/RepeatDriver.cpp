#include "support/RepeatDriver.h"

#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "support/ApprovalsDriver.h"
#include "support/LoginDriver.h"

QString RepeatDriver::answer(bool another)
{
    AlertView *alert = LoginDriver::waitForAlert();
    const QString text = LoginDriver::alertTexts(alert).value(1);
    const QString button = NVLocalized(another ? "Change.Repeat.Button" : "CANCEL.BUTTON");
    if (!ApprovalsDriver::pressAlertButton(alert, button))
        return QString();
    return text;
}
