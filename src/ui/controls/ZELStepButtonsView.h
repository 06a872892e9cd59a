#pragma once

#include "platform/views/ViewController.h"
#include "ui/controls/ZELStepButtonsViewOwner.h"
#include "ui/controls/ZELUIButton.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <concepts>
#include <cstddef>

// The Previous / Next bar of a three-step screen. It drives the step of its owner screen and changes its look by
// that step: on the first two steps both buttons, side by side, as tall as the bar allows; on the result step a
// single button that starts a new operation. Without an owner it looks as on the first step and its buttons do nothing.
class ZELStepButtonsView : public QWidget
{
    Q_OBJECT

public:
    // As wide as the phone, clear, with a hairline along its top edge.
    explicit ZELStepButtonsView(QWidget *parent = nullptr);

    ZELUIButton *nextButton() const { return m_nextButton; }
    void setNextButton(ZELUIButton *button);
    // Null once removed from the bar (on the result step).
    ZELUIButton *previousButton() const { return m_previousButton; }
    void setPreviousButton(ZELUIButton *button);
    QWidget *viewSeparator() const { return m_viewSeparator; }

    ViewController *parentVC() const { return m_parentVC; }
    // The owner is a screen that answers the step contract; the bar does not keep it alive.
    template <typename Screen>
    requires std::derived_from<Screen, ViewController> && std::derived_from<Screen, ZELStepButtonsViewOwner>
    void setParentVC(Screen *screen) { setOwner(screen, screen); }
    void setParentVC(std::nullptr_t) { setOwner(nullptr, nullptr); }

    // The title of Next on the result step; a null title shows the text of "Transfers.NewTransfer".
    QString resetStepsTitle() const { return m_resetStepsTitle; }
    void setResetStepsTitle(const QString &title) { m_resetStepsTitle = title; }

    // Builds or rearranges the buttons for the owner's step.
    virtual void setupStep();
    // The actions of the buttons.
    void nextButtonPressed();
    virtual void previousButtonPressed();
    // The result-step look: Next alone, titled with the reset title; Previous shrinks away and is gone.
    void updateNextButton();
    // Frames of the hairline and the buttons, on every layout pass.
    void layoutSubviews();

protected:
    enum class ButtonRole { Previous, Next };

    // The owner while it exists.
    ZELStepButtonsViewOwner *owner() const { return m_parentVC ? m_owner : nullptr; }
    // The owner's step; 0 without owner.
    qint64 ownerStep() const;
    // A button in the bar's look with its action, added to the bar (not yet stored as Previous or Next).
    ZELUIButton *makeButton(ButtonRole role);
    // The named image in the button's tint, or none for an empty name.
    static void setButtonImage(ZELUIButton *button, const QString &imageName);
    // A layout pass soon, as after a subview was added or resized.
    void setNeedsLayout();
    // Runs once, before the bar is first shown, when the whole object exists: the first setupStep.
    virtual void awakeFromNib();

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setOwner(ViewController *screen, ZELStepButtonsViewOwner *owner);
    void watch(ZELUIButton *button);

    QPointer<ZELUIButton> m_nextButton;
    QPointer<ZELUIButton> m_previousButton;
    QPointer<QWidget> m_viewSeparator;
    QPointer<ViewController> m_parentVC;
    ZELStepButtonsViewOwner *m_owner = nullptr;
    QString m_resetStepsTitle;
    bool m_awake = false;
};
