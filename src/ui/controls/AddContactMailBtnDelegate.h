#pragma once

class AddContactMailBtn;

// The owner of a recipient drop-down, told the list's height whenever it changes (0 once it has closed).
class AddContactMailBtnDelegate
{
public:
    virtual ~AddContactMailBtnDelegate() = default;

    virtual void didUpdateTableWithHeight(AddContactMailBtn *, int) {}
    // The input row's text changed as it was typed (typedText()).
    virtual void didChangeTypedText(AddContactMailBtn *) {}
};
