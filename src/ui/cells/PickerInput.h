#pragma once

#include <QPointer>

class InputView;
class QLineEdit;
class QWidget;

// What a picker row brings up on each press: a fresh hidden field that carries the picker, under a Cancel/Done
// bar, as its input view. The field of an earlier press stays in the row, but only the newest carries a picker.
struct PickerInput
{
    QLineEdit *field = nullptr;
    InputView *inputView = nullptr;

    // The field goes into parent; the previous input view, if any, is deleted.
    static PickerInput make(QWidget *parent, QWidget *picker, QPointer<InputView> previous);
    // Gives the field the focus and shows the picker.
    static void bringUp(const PickerInput &input);
};
