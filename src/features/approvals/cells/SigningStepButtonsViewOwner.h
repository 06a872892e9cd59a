#pragma once

#include "ui/controls/ZELStepButtonsViewOwner.h"

// The approvals screen's part in its step bar: on the selection step the left button deletes the selection.
class SigningStepButtonsViewOwner : public ZELStepButtonsViewOwner
{
public:
    virtual void deleteSelectedItems() = 0;
};
