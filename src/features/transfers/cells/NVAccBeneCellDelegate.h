#pragma once

class NVAccBeneCell;

// Told by the destination row of the beneficiary button and of the cleared beneficiary.
class NVAccBeneCellDelegate
{
public:
    virtual ~NVAccBeneCellDelegate() = default;

    virtual void didPressBeneButton(NVAccBeneCell *cell) = 0;
    virtual void didClearView() = 0;
};
