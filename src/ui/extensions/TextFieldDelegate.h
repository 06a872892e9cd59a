#pragma once

class QLineEdit;
class ViewController;

// What a screen does for the text fields it looks after, unless it does something of its own: the return key
// closes the keyboard, and while a field is edited a tap anywhere on the screen closes it too.
namespace TextFieldDelegate {

// Ends the field's editing; answers true.
bool textFieldShouldReturn(ViewController *controller, QLineEdit *textField);
void textFieldDidBeginEditing(ViewController *controller, QLineEdit *textField);
void textFieldDidEndEditing(ViewController *controller, QLineEdit *textField);

// Gives the field these three answers: on return, on taking the focus and on losing it.
void install(ViewController *controller, QLineEdit *textField);

} // namespace TextFieldDelegate
