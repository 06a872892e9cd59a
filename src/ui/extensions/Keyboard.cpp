#include "ui/extensions/Keyboard.h"

#include "platform/views/TapGestureRecognizer.h"
#include "platform/views/View.h"
#include "platform/views/ViewController.h"

#include <QApplication>
#include <QPointer>

namespace {

const char *const recogniserName = "tapDismiss";

// Whether the widget, or one holding it, hands its focus to the field.
bool keepsKeysWith(const QWidget *widget, const QWidget *field)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget == field || widget->focusProxy() == field)
            return true;
    }
    return false;
}

} // namespace

TapGestureRecognizer *Keyboard::tapDismiss(const ViewController *controller)
{
    return controller->findChild<TapGestureRecognizer *>(QLatin1String(recogniserName), Qt::FindDirectChildrenOnly);
}

void Keyboard::setShouldDismissKeyboardOnTap(ViewController *controller, bool dismiss)
{
    TapGestureRecognizer *recogniser = tapDismiss(controller);
    if (!recogniser) {
        QPointer<ViewController> host(controller);
        recogniser = new TapGestureRecognizer(
            [host](QWidget *tapped) {
                // A tap into the field being edited places the cursor, and one on what hands its focus to that field
                // (a band's buttons) leaves it the keys: neither ends the editing.
                QWidget *editing = QApplication::focusWidget();
                if (host && !(tapped && editing && (editing->isAncestorOf(tapped) || keepsKeysWith(tapped, editing))))
                    dismissKeyboard(host);
            },
            controller);
        recogniser->setObjectName(QLatin1String(recogniserName));
    }
    if (dismiss)
        recogniser->addToView(controller);
    else
        recogniser->removeFromView();
}

void Keyboard::dismissKeyboard(ViewController *controller)
{
    View::endEditing(controller);
    setShouldDismissKeyboardOnTap(controller, false);
}
