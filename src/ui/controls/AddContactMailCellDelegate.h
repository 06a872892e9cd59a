#pragma once

#include <QString>

class AddContactMailCell;

// Told by a drop-down row when its input has been typed and when its entry has been cleared.
class AddContactMailCellDelegate
{
public:
    virtual ~AddContactMailCellDelegate() = default;

    // The end of editing, however it came, with the field's text.
    virtual void didTryToValidadeText(const QString &, AddContactMailCell *) {}
    // Each change of the field's text, as it is typed.
    virtual void didChangeText(AddContactMailCell *) {}
    virtual void didClearView(AddContactMailCell *) {}
};
