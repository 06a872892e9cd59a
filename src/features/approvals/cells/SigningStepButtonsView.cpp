#include "features/approvals/cells/SigningStepButtonsView.h"

#include "features/approvals/cells/SigningStepButtonsViewOwner.h"
#include "platform/NVLocalized.h"
#include "platform/views/View.h"

SigningStepButtonsView::SigningStepButtonsView(QWidget *parent) : ZELStepButtonsView(parent)
{
    resize(width(), barHeight);
}

void SigningStepButtonsView::setupStep()
{
    const qint64 step = ownerStep();
    if (step > 1) {
        ZELStepButtonsView::setupStep();
        return;
    }
    if (!nextButton())
        setNextButton(makeButton(ButtonRole::Next));
    if (!previousButton())
        setPreviousButton(makeButton(ButtonRole::Previous));
    // Plain titles: the two halves have no room for the arrows.
    setButtonImage(nextButton(), QString());
    setButtonImage(previousButton(), QString());
    previousButton()->setText(View::buttonTitle(NVLocalized(step == 0 ? "Generic.Delete" : "Generic.Previous")));
    nextButton()->setText(View::buttonTitle(NVLocalized("Generic.Next")));
    layoutSubviews();
}

void SigningStepButtonsView::previousButtonPressed()
{
    // On the selection step the left button deletes the selection instead of leaving the screen.
    if (auto *signing = dynamic_cast<SigningStepButtonsViewOwner *>(owner()); signing && signing->currentStep() == 0) {
        signing->deleteSelectedItems();
        return;
    }
    ZELStepButtonsView::previousButtonPressed();
}
