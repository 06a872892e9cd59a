#include "ui/extensions/Keyboard.h"

#include "platform/views/TapGestureRecognizer.h"
#include "platform/views/View.h"
#include "platform/views/ViewController.h"

#include <QApplication>
#include <QPointer>

namespace {
const char *const recogniserName = "tapDismiss";
}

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
                // A tap into the field being edited places the cursor; it does not end the editing.
                QWidget *editing = QApplication::focusWidget();
                if (host && !(tapped && editing && (tapped == editing || editing->isAncestorOf(tapped))))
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
