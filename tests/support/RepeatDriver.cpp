#include "support/RepeatDriver.h"

#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "support/AppFixture.h"
#include "support/ApprovalsDriver.h"
#include "support/LoginDriver.h"

namespace {

// The button for another, beside "Cancelar".
constexpr int anotherIndex = 1;

// The shown question; null when none is shown. It may come only once the bank has been asked, over an alert still
// shown.
AlertView *question()
{
    const QString title = NVLocalized("RepeatWarning.Title");
    const auto shown = [&title]() -> AlertView * {
        for (AlertView *alert : LoginDriver::alerts()) {
            if (LoginDriver::alertTexts(alert).value(0) == title && alert->numberOfButtons() > anotherIndex)
                return alert;
        }
        return nullptr;
    };
    AppFixture::waitFor([&shown] { return shown() != nullptr; }, 5000);
    return shown();
}

} // namespace

QString RepeatDriver::answer(bool another)
{
    AlertView *alert = question();
    const QString text = alert ? LoginDriver::alertTexts(alert).value(1) : QString();
    const QString button = another ? anotherButton() : NVLocalized("CANCEL.BUTTON");
    if (!ApprovalsDriver::pressAlertButton(alert, button))
        return QString();
    return text;
}

QString RepeatDriver::anotherButton()
{
    AlertView *alert = question();
    return alert ? alert->buttonTitleAtIndex(anotherIndex) : QString();
}
