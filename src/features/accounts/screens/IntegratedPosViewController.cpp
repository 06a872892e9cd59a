/*
 * Loads the customer's position in one request and shows one side of it, assets or debts, at a
 * time. The entries of the shown side sit in m_data, which feeds the chart's sectors, the strip's
 * tabs (this screen is the strip's data source and delegate) and the balance labels, so one index
 * means the same account in all of them. A new answer or a press on the segmented control first
 * runs populateDataWithType and then setupViewForEmpty, which depends on the m_data just filled.
 * Taps on a sector go to the strip, and choices in the strip go back to the chart.
 */
#include "features/accounts/screens/IntegratedPosViewController.h"
#include "app/base/NVEmptyView.h"
#include "app/base/RetryEmptyView.h"

#include "app/shell/Mivra.h"
#include "client/models/accounts/AssetWrapper.h"
#include "client/models/dashboard/AccountAssetWrapper.h"
#include "client/models/dashboard/IntegratedPositionWrapper.h"
#include "client/requests/accounts/AccountIntegratedPositionService.h"
#include "client/session/Session.h"
#include "features/accounts/screens/PositionChart.h"
#include "platform/Decimal.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/views/SegmentedControl.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewEffect.h"
#include "ui/controls/ZELTabSelector.h"
#include "ui/format/PositionFigure.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

namespace {

constexpr int integratedPosMargin = 20;
constexpr int segmentTop = 15;
constexpr int integratedPosSegmentHeight = 30;
// The segmented control ends at 15 + 30 = 45, so the chart starts 15 below it.
constexpr int chartTop = 60;
constexpr int chartSide = 220;
constexpr int integratedPosStripHeight = 44;
constexpr double middleFadeSeconds = 0.6;
constexpr int balancePixelSize = 26;
constexpr int totalPixelSize = 22;

// A missing asset gives NaN, not 0, so that an unknown amount is not shown as an empty account.
Decimal amountOf(const std::shared_ptr<AssetWrapper> &asset)
{
    return asset ? asset->amountDecimal() : Decimal::nan();
}

// The sector of an entry: the size of its converted amount; 0 when it has none or it is no number.
double valueForChart(const std::shared_ptr<AccountAssetWrapper> &entry)
{
    // A pie sector cannot be negative, so the sign is dropped: -250.5 gives a sector of 250.5.
    const Decimal amount = amountOf(entry->converted);
    return amount.isNaN() ? 0.0 : amount.abs().toString().toDouble();
}

} // namespace

IntegratedPosViewController::IntegratedPosViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

// If viewDidLoad never ran, the strip is null and there is nothing to detach.
IntegratedPosViewController::~IntegratedPosViewController()
{
    // The strip is a child, deleted after this part of the screen has gone.
    if (m_accountSelector) {
        m_accountSelector->setTabSelectorDatasource(nullptr);
        m_accountSelector->setTabSelectorDelegate(nullptr);
    }
}

void IntegratedPosViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    Mivra::setupNavigationBar(this);
    setTitle(NVLocalized("MENU_POSITION"));
    View::setBackgroundColor(this, Qt::white);

    m_segmentedControl = new SegmentedControl(this);
    m_segmentedControl->setTintColor(BrandPalette::brandGreen());
    m_segmentedControl->setTitles({NVLocalized("ACTIVES"), NVLocalized("PASSIVES")});
    connect(m_segmentedControl, &SegmentedControl::valueChanged, this,
            &IntegratedPosViewController::segmentedControlPressed);

    // The circle is made after the chart, so it is stacked above it; being transparent for the
    // mouse, it lets taps through to the chart.
    m_piChart = PositionChart::make(this, [this](int index) { sectorTapped(index); });
    m_middleChartView = new QWidget(this);
    m_middleChartView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_middleChartView->setAttribute(Qt::WA_StyledBackground);
    // Invisible until setupViewForEmpty finds entries and fades it in.
    ViewEffect::setAlpha(m_middleChartView, 0.0);

    m_chartEmptyView = new QWidget(this);
    m_chartEmptyLabel = View::plainLabel(m_chartEmptyView, 16, Qt::gray);
    m_chartEmptyLabel->setAlignment(Qt::AlignCenter);
    m_chartEmptyLabel->setWordWrap(true);
    m_chartEmptyView->hide();

    m_accountSelector = new ZELTabSelector(this);
    m_accountSelector->setShowsTitlesAsGiven(true);
    // From here on the strip gets its count, titles and colours from this screen; with m_data
    // still empty it has no tabs.
    m_accountSelector->setTabSelectorDatasource(this);
    m_accountSelector->setTabSelectorDelegate(this);

    m_balanceInfoLabel = View::plainLabel(this, 14, Qt::gray);
    m_balanceInfoLabel->setText(NVLocalized("POSITION_BALANCE_INFO"));
    m_balanceLabel = View::plainLabel(this, balancePixelSize, BrandPalette::brandGreen());
    m_accCurrencyLabel = View::plainLabel(this, 16, Qt::gray);
    m_totalInfoLabel = View::plainLabel(this, 14, Qt::gray);
    m_totalInfoLabel->setText(NVLocalized("POSITION_TOTAL_INFO"));
    m_totalBalanceLabel = View::plainLabel(this, totalPixelSize, BrandPalette::brandGreen());
    m_currencyLabel = View::plainLabel(this, 16, Qt::gray);
    for (QLabel *amount : {m_balanceLabel, m_totalBalanceLabel}) {
        // font() gives a read-only reference, so a copy is changed and set back.
        QFont bold = amount->font();
        bold.setBold(true);
        amount->setFont(bold);
    }
    // There is no balance to show before the first answer; setupViewForEmpty shows both labels
    // once a side has entries.
    m_balanceLabel->hide();
    m_accCurrencyLabel->hide();

    // A failed position: the screen base says the reason over the whole screen, with a retry.
    RetryEmptyView::setup(emptyView(), QStringLiteral("empty_operations"), [this] { getIntegratedPos(); });
    View::setBackgroundColor(emptyView(), Qt::white);

    // A resize that came before the views existed was skipped by resizeEvent, so they get their
    // places here.
    layoutViews();
    getIntegratedPos();
}

// Runs at load and again from the retry button. A failure leaves m_integratedPos and m_data
// untouched and only lays the empty view over the screen.
void IntegratedPosViewController::getIntegratedPos()
{
    showLoader();
    call(
        std::make_shared<AccountIntegratedPositionService>(),
        [this](const QVariant &result) {
            // A success without a position is a position with no entries.
            auto position = std::dynamic_pointer_cast<IntegratedPositionWrapper>(result.value<WrapperPtr>());
            // Takes away the panel that an earlier failed try left over the screen.
            emptyView()->hide();
            positionArrived(position ? position : std::make_shared<IntegratedPositionWrapper>());
            hideLoader();
        },
        [this](const Error &) {
            emptyView()->setGeometry(rect());
            emptyView()->show();
            emptyView()->raise();
            hideLoader();
        });
}

void IntegratedPosViewController::positionArrived(const std::shared_ptr<IntegratedPositionWrapper> &position)
{
    // Kept whole, both sides included, so that changing the side needs no new request.
    m_integratedPos = position;
    populateDataWithType(0);
    setupViewForEmpty(m_data.isEmpty());
}

void IntegratedPosViewController::populateDataWithType(int type)
{
    // Before an answer, or for a type other than 0 and 1, the data and labels stay as they are.
    if (!m_integratedPos || (type != 0 && type != 1))
        return;
    const auto &total = type == 0 ? m_integratedPos->totalAssets : m_integratedPos->totalDebt;
    m_data = type == 0 ? m_integratedPos->accountAssets : m_integratedPos->accountDebts;
    // An empty reason means the total can be told. Otherwise the currency beside it is blanked
    // too, so it never stands next to an unknown figure.
    const QString unknown = PositionFigure::totalUnknownReason(m_data);
    PositionFigure::show(m_totalBalanceLabel, amountOf(total), unknown, totalPixelSize);
    m_currencyLabel->setText(total && unknown.isEmpty() ? total->currency : QString());

    // value(0) gives a null pointer on an empty list, which clears the currency instead of reading
    // past the end.
    const auto first = m_data.value(0);
    m_accCurrencyLabel->setText(first && first->converted ? first->converted->currency : QString());
    // Each entry gets an item, even one worth 0, because a sector's index must equal the entry's
    // index in m_data. Colours alternate by index: 0 light, 1 brand, 2 light.
    QList<PositionChart::Item> items;
    for (int i = 0; i < m_data.size(); ++i)
        items.append({valueForChart(m_data[i]), i % 2 == 0 ? BrandPalette::lightGreen() : BrandPalette::brandGreen()});
    // New sectors draw with the series' stroke animation, except while animations are instant.
    m_piChart->setItems(items, !ViewAnimation::isInstant());
}

// Chart and empty text share the same area, so exactly one of them is made visible. The text is
// picked by m_selectedTab, which has to be set before this call.
void IntegratedPosViewController::setupViewForEmpty(bool empty)
{
    m_piChart->setVisible(!empty);
    m_chartEmptyView->setVisible(empty);
    m_chartEmptyLabel->setText(NVLocalized(m_selectedTab != 0 ? "ACCOUNT_DEBT_EMPTY" : "ACCOUNT_ASSETS_EMPTY"));
    for (QWidget *view : {static_cast<QWidget *>(m_balanceInfoLabel), static_cast<QWidget *>(m_balanceLabel),
                          static_cast<QWidget *>(m_accountSelector), static_cast<QWidget *>(m_accCurrencyLabel)})
        view->setVisible(!empty);
    // A failed request has no totals to caption.
    m_totalInfoLabel->setVisible(m_integratedPos != nullptr);
    // The circle is not hidden with the chart, so on an empty side its opacity drops to 0 at once;
    // with entries it fades in over 0.6 seconds.
    if (empty)
        ViewEffect::setAlpha(m_middleChartView, 0.0);
    else
        ViewAnimation::animate(ViewEffect::of(m_middleChartView), "opacity", 1.0, middleFadeSeconds);

    ViewAnimation::after(selectionDelaySeconds, this, [this] {
        // Strip, chart and balance all start on the first entry.
        m_accountSelector->setIndex(0);
        // Called directly, so that the chart and the balance follow without a press on the strip.
        // On an empty side it returns at once.
        didSelectTabAtIndex(m_accountSelector, 0);
        m_accountSelector->reloadData();
    });
}

// The strip is reloaded last, when m_data already holds the new side, so it shows the new names
// without waiting for the delayed selection.
void IntegratedPosViewController::segmentedControlPressed()
{
    m_selectedTab = m_segmentedControl->selectedSegmentIndex();
    populateDataWithType(m_selectedTab);
    setupViewForEmpty(m_data.isEmpty());
    m_accountSelector->reloadData();
}

void IntegratedPosViewController::sectorTapped(int index)
{
    m_accountSelector->setIndex(index);
    m_accountSelector->pressedTabAtIndex(index);
    // Set here directly, so the balance does not depend on the strip reporting the press back.
    updateBalanceLabelsAtIndex(index);
}

void IntegratedPosViewController::didSelectTabAtIndex(ZELTabSelector *, qint64 index)
{
    if (m_data.isEmpty())
        return;
    // An index outside the list falls back to the first entry: with 3 entries, both -1 and 3 give
    // 0. The range is checked as qint64, before narrowing to int.
    const int chosen = index < 0 || index >= m_data.size() ? 0 : int(index);
    m_piChart->highlightIndex(chosen);
    updateBalanceLabelsAtIndex(chosen);
}

void IntegratedPosViewController::updateBalanceLabelsAtIndex(int index)
{
    // An index out of range gives a null entry and the labels keep their text.
    const auto entry = m_data.value(index);
    if (!entry)
        return;
    // Without a converted amount the figure is NaN, shown with the reason found for this entry,
    // and the currency goes blank.
    PositionFigure::show(m_balanceLabel, amountOf(entry->converted), PositionFigure::balanceUnknownReason(*entry),
                         balancePixelSize);
    m_accCurrencyLabel->setText(entry->converted ? entry->converted->currency : QString());
}

// The count is read from m_data at the time of asking, so each change of m_data needs a reloadData
// on the strip to show.
qint64 IntegratedPosViewController::numberOfTabsInTabSelector(const ZELTabSelector *)
{
    return m_data.size();
}

QString IntegratedPosViewController::titleForTabAtIndex(const ZELTabSelector *, qint64 index)
{
    const auto entry = m_data.value(index);
    return entry ? entry->accountDescription : QString();
}

std::optional<QColor> IntegratedPosViewController::colorForSliderInTabSelector(const ZELTabSelector *)
{
    return BrandPalette::brandGreen();
}

std::optional<QColor> IntegratedPosViewController::colorForTabsInTabSelector(const ZELTabSelector *)
{
    return BrandPalette::lightGreen();
}

std::optional<QColor> IntegratedPosViewController::colorForSelectedTabSelector(const ZELTabSelector *)
{
    return BrandPalette::brandGreen();
}

void IntegratedPosViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    // Resizes can come before viewDidLoad; a null chart means the views are not there yet to be
    // placed.
    if (m_piChart)
        layoutViews();
    // Done even while the panel is hidden, so that it fits whenever it is shown.
    emptyView()->setGeometry(rect());
}

// Places everything from the width alone, top to bottom at fixed heights. The qMax calls keep
// widths from going negative on a view narrower than its margins.
void IntegratedPosViewController::layoutViews()
{
    const int w = width();
    m_segmentedControl->setGeometry(integratedPosMargin, segmentTop, qMax(0, w - 2 * integratedPosMargin),
                                    integratedPosSegmentHeight);
    const QRect chart((w - chartSide) / 2, chartTop, chartSide, chartSide);
    m_piChart->setGeometry(chart);
    m_chartEmptyView->setGeometry(integratedPosMargin, chartTop, qMax(0, w - 2 * integratedPosMargin), chartSide);
    m_chartEmptyLabel->setGeometry(m_chartEmptyView->rect());
    // The white circle covers the doughnut's hole with a one-point overlap.
    const int middle = chart.width() / 2 + 1;
    // With a width of 375 the chart spans 77 to 296 and its centre is 186. The circle is 220 / 2 +
    // 1 = 111 wide and starts at 186 - 55 + 1 = 132, a quarter of the chart's width (55) in from
    // its left edge.
    m_middleChartView->setGeometry(chart.center().x() - middle / 2 + 1, chart.center().y() - middle / 2 + 1, middle,
                                   middle);
    // A radius of half the side turns the square into a circle: 111 gives 55. It has to be set
    // again whenever the size changes.
    m_middleChartView->setStyleSheet(QStringLiteral("background: white; border-radius: %1px;").arg(middle / 2));
    const int stripTop = chartTop + chartSide + 16;
    m_accountSelector->setGeometry(0, stripTop, w, integratedPosStripHeight);
    const int balanceTop = stripTop + integratedPosStripHeight + 12;
    m_balanceInfoLabel->setGeometry(integratedPosMargin, balanceTop, qMax(0, w - 2 * integratedPosMargin), 18);
    // The 70 left free at the right holds the currency, 60 wide after a gap of 10: at a width of
    // 375 the balance ends at 285 and the currency starts at 295.
    m_balanceLabel->setGeometry(integratedPosMargin, balanceTop + 20, qMax(0, w - 2 * integratedPosMargin - 70), 34);
    m_accCurrencyLabel->setGeometry(w - integratedPosMargin - 60, balanceTop + 26, 60, 24);
    const int totalTop = balanceTop + 70;
    m_totalInfoLabel->setGeometry(integratedPosMargin, totalTop, qMax(0, w - 2 * integratedPosMargin), 18);
    m_totalBalanceLabel->setGeometry(integratedPosMargin, totalTop + 20, qMax(0, w - 2 * integratedPosMargin - 70), 30);
    m_currencyLabel->setGeometry(w - integratedPosMargin - 60, totalTop + 24, 60, 24);
    // The strip has a new width, so its tabs are built again.
    m_accountSelector->reloadData();
}
