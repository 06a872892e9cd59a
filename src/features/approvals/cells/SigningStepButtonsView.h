#pragma once

#include "ui/controls/ZELStepButtonsView.h"

// The approvals step bar. On the selection step "Apagar" deletes the selection and
// "Seguinte" goes to the review; on the review step "Anterior" goes back and "Seguinte" signs; on the result
// step one button starts again.
class SigningStepButtonsView : public ZELStepButtonsView
{
    Q_OBJECT

public:
    static constexpr int barHeight = 64;

    explicit SigningStepButtonsView(QWidget *parent = nullptr);

    void setupStep() override;
    void previousButtonPressed() override;
};
