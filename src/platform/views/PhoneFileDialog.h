#pragma once

#include <QString>

class QFileDialog;

// The platform's file dialogs are Qt's own, not the desktop's, placed inside a screen: drivable by tests, with the
// platform's texts, and without the list of places a phone-wide screen has no room for.
namespace PhoneFileDialog {

QFileDialog *make(const QString &acceptTitle);

} // namespace PhoneFileDialog
