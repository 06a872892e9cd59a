#include "support/RepeatDriver.h"

#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "support/AppFixture.h"
#include "support/ApprovalsDriver.h"
#include "support/LoginDriver.h"

namespace {

// The shown alert that offers the button; null when none does.
AlertView *offering(const QString &title)
{
    for (AlertView *alert : LoginDriver::alerts()) {
        for (int index = 0; index < alert->numberOfButtons(); ++index) {
            if (alert->buttonTitleAtIndex(index) == title)
                return alert;
        }
    }
    return nullptr;
}

} // namespace

QString RepeatDriver::answer(bool another)
{
    // The question may come only once the bank has been asked, over an alert still shown: it is the one that offers
    // "Fazer outra".
    const QString repeat = NVLocalized("Change.Repeat.Button");
    AppFixture::waitFor([&repeat] { return offering(repeat) != nullptr; }, 5000);
    AlertView *alert = offering(repeat);
    const QString text = alert ? LoginDriver::alertTexts(alert).value(1) : QString();
    const QString button = NVLocalized(another ? "Change.Repeat.Button" : "CANCEL.BUTTON");
    if (!ApprovalsDriver::pressAlertButton(alert, button))
        return QString();
    return text;
}
