#pragma once

#include <QString>

class ZELUIButtonWIthTableView;

// Told which choice was taken from a drop-down button's list.
class ZELButtonWithTableViewDelegate
{
public:
    virtual ~ZELButtonWithTableViewDelegate() = default;

    virtual void didSelectData(ZELUIButtonWIthTableView *button, const QString &data) = 0;
};
