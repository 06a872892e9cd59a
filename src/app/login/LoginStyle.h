#pragma once

#include <QString>

class NVTextField;
class QWidget;
class ZELUIButton;

// The look the login and challenge screens share on their green background.
namespace LoginStyle {

// A field with the image on its left and the placeholder of the string-table key, in the light colour.
NVTextField *makeField(QWidget *parent, const QString &icon, const QString &placeholderKey);
// A button with a light outline and white title; pressed, it fills light green with a green title.
ZELUIButton *makeOutlinedButton(const QString &title, QWidget *parent);

} // namespace LoginStyle
