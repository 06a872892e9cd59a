/*
 * Ties a line edit to its screen. A watcher on the field turns focus changes into the begin and
 * end answers, which switch the screen's closing of the keyboard by tap on and off. The return key
 * only clears the focus; the end of editing then follows through the watcher.
 */
#include "ui/extensions/TextFieldDelegate.h"

#include "platform/views/ViewController.h"
#include "ui/extensions/Keyboard.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

// Tells the screen when its field starts and stops being edited.
class EditingWatcher : public QObject
{
public:
    // A child of the field, so it never outlives it and m_field can be a plain pointer.
    EditingWatcher(ViewController *controller, QLineEdit *field)
        : QObject(field),
          m_controller(controller),
          m_field(field)
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The screen may be deleted before the field, in which case m_controller turns null and
        // focus changes are ignored.
        if (watched == m_field && m_controller) {
            if (event->type() == QEvent::FocusIn)
                TextFieldDelegate::textFieldDidBeginEditing(m_controller, m_field);
            else if (event->type() == QEvent::FocusOut)
                TextFieldDelegate::textFieldDidEndEditing(m_controller, m_field);
        }
        // The field still needs its focus events, for its cursor among other things.
        return false;
    }

private:
    QPointer<ViewController> m_controller;
    QLineEdit *m_field;
};

} // namespace

bool TextFieldDelegate::textFieldShouldReturn(ViewController *, QLineEdit *textField)
{
    textField->clearFocus();
    return true;
}

void TextFieldDelegate::textFieldDidBeginEditing(ViewController *controller, QLineEdit *)
{
    Keyboard::setShouldDismissKeyboardOnTap(controller, true);
}

void TextFieldDelegate::textFieldDidEndEditing(ViewController *controller, QLineEdit *)
{
    Keyboard::setShouldDismissKeyboardOnTap(controller, false);
}

void TextFieldDelegate::install(ViewController *controller, QLineEdit *textField)
{
    // Call this once per field: each call adds a further watcher and a further connection.
    new EditingWatcher(controller, textField);
    QPointer<ViewController> host(controller);
    // The field as context ends the connection with it, and the guarded pointer covers a screen
    // that goes first.
    QObject::connect(textField, &QLineEdit::returnPressed, textField, [host, textField] {
        if (host)
            textFieldShouldReturn(host, textField);
    });
}
