#pragma once

#include <QString>

class QLineEdit;

// Asked before a text field changes: the characters from start, length of them, would be replaced by the
// replacement (empty for a deletion). False keeps the text as it is.
class TextFieldEditDelegate
{
public:
    virtual ~TextFieldEditDelegate() = default;

    virtual bool shouldChangeCharactersInRange(QLineEdit *textField, int start, int length,
                                               const QString &replacement) = 0;
};
