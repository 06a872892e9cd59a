#pragma once

#include "app/base/GenericViewController.h"
#include "ui/controls/ZELTabSelectorDataSource.h"
#include "ui/controls/ZELTabSelectorDelegate.h"

#include <memory>

class AccountAssetWrapper;
class AssetWrapper;
class IntegratedPositionWrapper;
class PositionChart;
class QLabel;
class SegmentedControl;
class SessionCalls;
class ZELTabSelector;

// How the customer's money is spread over the accounts: the assets or the debts as a doughnut with one sector
// per account, a strip of the accounts' names in step with it, the chosen account's balance and the side's
// total. Both sides come from one request; when it fails, the screen's empty state covers it with the reason and
// a retry.
class IntegratedPosViewController : public GenericViewController,
                                    public ZELTabSelectorDataSource,
                                    public ZELTabSelectorDelegate
{
    Q_OBJECT

public:
    static constexpr double tabWidth = 200;
    // How long after a side is shown its first entry is chosen, in seconds.
    static constexpr double selectionDelaySeconds = 1.0;

    explicit IntegratedPosViewController(SessionCalls &calls, QWidget *parent = nullptr);
    ~IntegratedPosViewController() override;

    const std::shared_ptr<IntegratedPositionWrapper> &integratedPos() const { return m_integratedPos; }
    const QList<std::shared_ptr<AccountAssetWrapper>> &data() const { return m_data; }
    // 0 assets, 1 debts.
    int selectedTab() const { return m_selectedTab; }

    SegmentedControl *activesPassivesSegmentedControl() const { return m_segmentedControl; }
    PositionChart *piChart() const { return m_piChart; }
    QWidget *middleChartView() const { return m_middleChartView; }
    QWidget *chartEmptyView() const { return m_chartEmptyView; }
    QLabel *chartEmptyLabel() const { return m_chartEmptyLabel; }
    ZELTabSelector *accountSelector() const { return m_accountSelector; }
    QLabel *balanceInfoLabel() const { return m_balanceInfoLabel; }
    QLabel *balanceLabel() const { return m_balanceLabel; }
    QLabel *accCurrencyLabel() const { return m_accCurrencyLabel; }
    QLabel *totalBalanceLabel() const { return m_totalBalanceLabel; }
    QLabel *currencyLabel() const { return m_currencyLabel; }

    // A side of the segmented control chosen: shows that side without a request.
    void segmentedControlPressed();
    // A sector tapped: the strip and the balance follow it.
    void sectorTapped(int index);

    qint64 numberOfTabsInTabSelector(const ZELTabSelector *tabSelector) override;
    QString titleForTabAtIndex(const ZELTabSelector *tabSelector, qint64 index) override;
    std::optional<double> widthForTabsInTabSelector(const ZELTabSelector *) override { return tabWidth; }
    std::optional<QColor> colorForSliderInTabSelector(const ZELTabSelector *) override;
    std::optional<QColor> colorForTabsInTabSelector(const ZELTabSelector *) override;
    std::optional<QColor> colorForSelectedTabSelector(const ZELTabSelector *) override;
    std::optional<bool> shouldScrolltabSelector(const ZELTabSelector *) override { return true; }
    void didSelectTabAtIndex(ZELTabSelector *tabSelector, qint64 index) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void getIntegratedPos();
    void positionArrived(const std::shared_ptr<IntegratedPositionWrapper> &position);
    void populateDataWithType(int type);
    void setupViewForEmpty(bool empty);
    void updateBalanceLabelsAtIndex(int index);
    void layoutViews();

    std::shared_ptr<IntegratedPositionWrapper> m_integratedPos;
    QList<std::shared_ptr<AccountAssetWrapper>> m_data;
    int m_selectedTab = 0;

    SegmentedControl *m_segmentedControl = nullptr;
    PositionChart *m_piChart = nullptr;
    QWidget *m_middleChartView = nullptr;
    QWidget *m_chartEmptyView = nullptr;
    QLabel *m_chartEmptyLabel = nullptr;
    ZELTabSelector *m_accountSelector = nullptr;
    QLabel *m_balanceInfoLabel = nullptr;
    QLabel *m_balanceLabel = nullptr;
    QLabel *m_accCurrencyLabel = nullptr;
    QLabel *m_totalInfoLabel = nullptr;
    QLabel *m_totalBalanceLabel = nullptr;
    QLabel *m_currencyLabel = nullptr;
};
