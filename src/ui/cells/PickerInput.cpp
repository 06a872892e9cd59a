/*
 * Joins a picker to a hidden line edit through an input view. make() builds the pair and wires the
 * choices that count as Done, bringUp() shows it, and bringUpOnScreen() runs both, connecting the
 * screen's handler in between. The field belongs to its parent, and the input view goes when the
 * field does.
 */
#include "ui/cells/PickerInput.h"

#include "platform/views/DatePicker.h"
#include "platform/views/InputView.h"
#include "platform/views/PickerView.h"
#include "platform/views/View.h"
#include "platform/views/ViewController.h"
#include "ui/extensions/TextFieldDelegate.h"
#include "ui/style/BrandPalette.h"

#include <QLineEdit>

namespace {

constexpr int wheelRowHeight = 60;

} // namespace

PickerInput PickerInput::make(QWidget *parent, QWidget *picker, QPointer<InputView> previous)
{
    // The pointer is null on a first press or when the view has already gone, and deleting null
    // does nothing.
    delete previous.data();
    PickerInput input;
    input.field = new QLineEdit(parent);
    input.field->setFixedSize(0, 0);
    // The field has no size to be seen, but it must count as shown, because a hidden widget cannot
    // take the focus.
    input.field->show();
    // The input view lives with its field, wherever it is shown.
    input.inputView = new InputView(picker, input.field);
    QObject::connect(input.field, &QObject::destroyed, input.inputView, &QObject::deleteLater);
    // A day chosen on a date picker, or a row taken on a wheel by keyboard, is taken as Done.
    const auto takeAsDone = [view = input.inputView] { view->finish(true); };
    // The input view is the context of both connections, so they end with it and the captured
    // pointer is not used afterwards.
    if (auto *datePicker = qobject_cast<DatePicker *>(picker))
        QObject::connect(datePicker, &DatePicker::chosen, input.inputView, takeAsDone);
    if (auto *wheel = qobject_cast<PickerView *>(picker))
        QObject::connect(wheel, &PickerView::chosen, input.inputView, takeAsDone);
    return input;
}

void PickerInput::bringUp(const PickerInput &input)
{
    input.inputView->attachTo(input.field);
    input.field->setFocus();
    input.inputView->present();
    input.inputView->takeKeyboard();
}

PickerView *PickerInput::brandWheel(const QStringList &rows, int tag)
{
    auto *wheel = new PickerView;
    View::setTag(wheel, tag);
    wheel->setRowHeight(wheelRowHeight);
    wheel->setTextColor(BrandPalette::brandGreen());
    wheel->setSelectionLineColor(BrandPalette::brandGreen());
    wheel->setBackgroundColor(BrandPalette::lightBackground());
    wheel->setRows(rows);
    return wheel;
}

PickerInput PickerInput::bringUpOnScreen(ViewController *screen, QWidget *picker, QPointer<InputView> previous,
                                         const std::function<void()> &done)
{
    const PickerInput input = make(screen, picker, previous);
    // With the screen as context, done is not called once the screen is gone.
    QObject::connect(input.inputView, &InputView::done, screen, done);
    TextFieldDelegate::install(screen, input.field);
    bringUp(input);
    return input;
}
