#pragma once

#include <QPointer>
#include <QStringList>

#include <functional>

class InputView;
class PickerView;
class QLineEdit;
class QWidget;
class ViewController;

// What a picker row brings up on each press: a fresh hidden field that carries the picker, under a Cancel/Done
// bar, as its input view. The field of an earlier press stays in the row, but only the newest carries a picker.
// A day chosen on a date picker, and Return or Space on a wheel, count as Done.
struct PickerInput
{
    QLineEdit *field = nullptr;
    InputView *inputView = nullptr;

    // The field goes into parent; the previous input view, if any, is deleted.
    static PickerInput make(QWidget *parent, QWidget *picker, QPointer<InputView> previous);
    // Gives the field the focus and shows the picker; while the customer moves with the keyboard, the picker takes
    // the focus.
    static void bringUp(const PickerInput &input);

    // A screen's wheel for one choice among texts, in the brand's look: rows 60 points high in brand green, green
    // selection lines, over the light background.
    static PickerView *brandWheel(const QStringList &rows, int tag);
    // Brings the picker up on the screen in place of its previous one: Done runs done, and a tap anywhere else on
    // the screen closes it as Cancel does.
    static PickerInput bringUpOnScreen(ViewController *screen, QWidget *picker, QPointer<InputView> previous,
                                       const std::function<void()> &done);
};
