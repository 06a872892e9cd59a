#include "ui/cells/PickerInput.h"

#include "platform/views/InputView.h"

#include <QLineEdit>

PickerInput PickerInput::make(QWidget *parent, QWidget *picker, QPointer<InputView> previous)
{
    delete previous.data();
    PickerInput input;
    input.field = new QLineEdit(parent);
    input.field->setFixedSize(0, 0);
    input.field->show();
    // The input view lives with its field, wherever it is shown.
    input.inputView = new InputView(picker, input.field);
    QObject::connect(input.field, &QObject::destroyed, input.inputView, &QObject::deleteLater);
    return input;
}

void PickerInput::bringUp(const PickerInput &input)
{
    input.inputView->attachTo(input.field);
    input.field->setFocus();
    input.inputView->present();
}
