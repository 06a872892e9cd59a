#pragma once

#include "app/base/GenericViewController.h"

#include <QPointer>

#include <memory>

class AttributedLabel;
class ChooserButton;
class ForexWrapper;
class InputView;
class NVEmptyView;
class PickerView;
class SessionCalls;
class ZELUIButton;

// The exchange rates against the metical: the table's type-1 currencies in a wheel, the chosen one's selling
// and buying values, a note, and the request form for the currency shown. A failed table load shows the
// screen's own empty state with the server's message and a retry.
class ForeignCoinViewController : public GenericViewController
{
    Q_OBJECT

public:
    static constexpr int coinPickerTag = 3;

    explicit ForeignCoinViewController(SessionCalls &calls, QWidget *parent = nullptr);

    const QList<std::shared_ptr<ForexWrapper>> &coinList() const { return m_coinList; }
    // The currency the screen shows; null when the table holds no type-1 currency or has not loaded.
    std::shared_ptr<ForexWrapper> shownCoin() const { return m_coinList.value(m_shownIndex); }

    ChooserButton *coinBtn() const { return m_coinBtn; }
    QLabel *sellingValueLabel() const { return m_sellingValueLabel; }
    QLabel *buyingValueLabel() const { return m_buyingValueLabel; }
    AttributedLabel *infoLabel() const { return m_infoLabel; }
    ZELUIButton *requestCoinBtn() const { return m_requestCoinBtn; }
    NVEmptyView *foreignCoinEmptyView() const { return m_emptyView; }
    // The currency wheel while it is up.
    PickerView *coinPicker() const { return m_coinPicker; }
    InputView *coinPickerInput() const { return m_inputView; }

    void getExchangeTableFor(const QString &currency);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildViews();
    QWidget *valueView(const char *captionKey, QLabel *&valueLabel);
    void layoutViews();
    void setupViewForIndex(int index);
    void onCoinBtn();
    void onRequestCoinBtn();

    QLabel *m_coinInfoLabel = nullptr;
    ChooserButton *m_coinBtn = nullptr;
    QWidget *m_sellingValueView = nullptr;
    QWidget *m_buyingValueView = nullptr;
    QLabel *m_sellingValueLabel = nullptr;
    QLabel *m_buyingValueLabel = nullptr;
    AttributedLabel *m_infoLabel = nullptr;
    ZELUIButton *m_requestCoinBtn = nullptr;
    NVEmptyView *m_emptyView = nullptr;
    QPointer<PickerView> m_coinPicker;
    QPointer<InputView> m_inputView;

    QList<std::shared_ptr<ForexWrapper>> m_coinList;
    int m_shownIndex = -1;
};
