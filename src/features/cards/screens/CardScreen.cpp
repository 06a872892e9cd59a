/*
 * Keeps a card screen's bar, summary band and current card in step. setupCardScreen builds the bar
 * and the band. A click on the band lists the numbers of the cards on offer in a picker, and Done
 * swaps the current card, refills the band and then calls cardChanged for the subclass. setCard
 * only stores the card, so updateTopView has to follow it once the band exists.
 */
#include "features/cards/screens/CardScreen.h"

#include "client/models/cards/CardWrapper.h"
#include "features/cards/cells/CardSummaryView.h"
#include "features/cards/screens/OwnBar.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/InputView.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/PickerView.h"
#include "platform/views/View.h"
#include "ui/cells/PickerInput.h"
#include "ui/style/BrandPalette.h"

#include <QLineEdit>

CardScreen::CardScreen(SessionCalls &calls, QWidget *parent) : GenericViewController(calls, parent) {}

InputView *CardScreen::pickerInputView() const
{
    return m_pickerInputView;
}

void CardScreen::setupCardScreen(const QString &title)
{
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    m_navBar = OwnBar::make(this, title, [this] { closeBtnPressed(); });
    m_summaryView = new CardSummaryView(this);
    connect(m_summaryView, &QAbstractButton::clicked, this, &CardScreen::cardPickerPressed);
    updateTopView();
}

void CardScreen::updateTopView()
{
    // With no card set, the band keeps what it already shows.
    if (m_card)
        m_summaryView->setCard(*m_card);
}

int CardScreen::contentTop() const
{
    return OwnBar::height + CardSummaryView::height;
}

void CardScreen::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    // A resize can arrive before setupCardScreen has made the bar and the band.
    if (!m_navBar)
        return;
    m_navBar->setGeometry(0, 0, width(), OwnBar::height);
    m_summaryView->setGeometry(0, OwnBar::height, width(), CardSummaryView::height);
}

void CardScreen::closeBtnPressed()
{
    dismissViewController(true);
}

PickerView *CardScreen::makePicker()
{
    return PickerInput::brandWheel({}, 0);
}

void CardScreen::cardPickerPressed()
{
    // A card cancelled meanwhile (from this screen or another) is no longer offered.
    m_cardArray.removeIf([](const std::shared_ptr<CardWrapper> &card) { return card->isCancelled(); });
    PickerView *picker = makePicker();
    QStringList numbers;
    for (const auto &card : std::as_const(m_cardArray))
        numbers.append(card->cardNumber);
    const QImage picture = imageNamed(QStringLiteral("icon_debit_card_placeholder"));
    picker->setRows(numbers, QList<QImage>(numbers.size(), picture));
    // The selected row is used as an index into m_cardArray, so the array must keep the order the
    // rows were built from while the picker is up. The QPointer turns Done into a no-op if the
    // picker has been destroyed, and a negative row means nothing is selected.
    bringUpPicker(picker, [this, picker = QPointer<PickerView>(picker)] {
        if (!picker || picker->selectedRow() < 0)
            return;
        m_card = m_cardArray.at(picker->selectedRow());
        updateTopView();
        cardChanged();
    });
}

void CardScreen::bringUpPicker(QWidget *picker, const std::function<void()> &done)
{
    m_pickerInputView = PickerInput::bringUpOnScreen(this, picker, m_pickerInputView, done).inputView;
}
