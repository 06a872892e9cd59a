#pragma once

#include "app/base/GenericViewController.h"

#include <QPointer>

#include <functional>
#include <memory>

class CardSummaryView;
class CardWrapper;
class InputView;
class NavigationBar;
class PickerView;
class SessionCalls;

// A card screen presented over the card list: the card shown and the cards its picker offers (those not
// cancelled), its own bar with a close item, and the summary band whose click brings the card picker up (one
// picture per row; Done switches the card, Cancel or a click elsewhere changes nothing).
class CardScreen : public GenericViewController
{
    Q_OBJECT

public:
    using Cards = QList<std::shared_ptr<CardWrapper>>;

    explicit CardScreen(SessionCalls &calls, QWidget *parent = nullptr);

    const std::shared_ptr<CardWrapper> &card() const { return m_card; }
    void setCard(const std::shared_ptr<CardWrapper> &card) { m_card = card; }
    const Cards &cardArray() const { return m_cardArray; }
    void setCardArray(const Cards &cards) { m_cardArray = cards; }

    NavigationBar *navBar() const { return m_navBar; }
    CardSummaryView *summaryView() const { return m_summaryView; }
    // The picker brought up last, while it is there.
    InputView *pickerInputView() const;

    void closeBtnPressed();
    void cardPickerPressed();

protected:
    // Makes the bar with the title and the summary band; the band shows the card.
    void setupCardScreen(const QString &title);
    void updateTopView();
    // Where the content under the band starts.
    int contentTop() const;
    // A picker in the card screens' look: brand green on the light background.
    static PickerView *makePicker();
    // Brings the picker up over the bottom, in a fresh hidden field; done runs on Done.
    void bringUpPicker(QWidget *picker, const std::function<void()> &done);
    // After Done on the card picker has switched the card and refilled the band.
    virtual void cardChanged() {}
    void resizeEvent(QResizeEvent *event) override;

private:
    std::shared_ptr<CardWrapper> m_card;
    Cards m_cardArray;
    NavigationBar *m_navBar = nullptr;
    CardSummaryView *m_summaryView = nullptr;
    QPointer<InputView> m_pickerInputView;
};
