#pragma once

#include <QString>

class SearchBar;

// What a search bar reports while the customer searches. Every operation is optional.
class SearchBarDelegate
{
public:
    virtual ~SearchBarDelegate() = default;

    // Asked before the field takes the focus; a refusal keeps it from editing.
    virtual bool searchBarShouldBeginEditing(SearchBar *) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar *) {}
    virtual void searchBarTextDidEndEditing(SearchBar *) {}
    virtual void textDidChange(SearchBar *, const QString &) {}
    // The keyboard's search key (Return).
    virtual void searchBarSearchButtonClicked(SearchBar *) {}
    virtual void searchBarCancelButtonClicked(SearchBar *) {}
};
