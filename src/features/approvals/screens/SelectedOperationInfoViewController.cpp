/*
 * Adds up the amounts of the selected operations per currency and shows them in a shared alert.
 * showAlert computes the totals once, hands them to a new body and sizes the alert from them; the
 * body then serves them to its collection view as data source and delegate. setTotals only stores
 * the values and refreshes nothing, so it has to come before the collection reads them. Rows,
 * headers and cells find their sums through sumsOf, which keeps the section order in one place.
 */
#include "features/approvals/screens/SelectedOperationInfoViewController.h"

#include "app/shared/GenericAlert.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "features/approvals/cells/PendingOperationInfoCell.h"
#include "platform/NVLocalized.h"
#include "platform/NVLocalizedCount.h"
#include "platform/lists/CollectionView.h"
#include "platform/lists/CollectionViewCell.h"
#include "platform/views/View.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

namespace {

// Registration and dequeuing must use the same identifier.
const QString itemIdentifier = QStringLiteral("cell-item");
constexpr int minimumAlertHeight = 100;
constexpr int maximumAlertHeight = 200;
constexpr int minimumTitleSize = 12;

// The hash has no order of its own, so the list beside it records the order in which currencies
// first appear.
void add(SelectedOperationInfoViewController::Sums &sums, const QString &currency, const Decimal &amount)
{
    if (!sums.currencies.contains(currency))
        sums.currencies.append(currency);
    // A currency not yet in the hash starts from a default Decimal.
    sums.values[currency] = sums.values.value(currency) + amount;
}

// A currency whose amounts cancel out has nothing to show.
void dropZeroSums(SelectedOperationInfoViewController::Sums &sums)
{
    // Only the list entry goes; the zero stays in the hash unseen, because rows are counted and
    // looked up through the list.
    sums.currencies.removeIf([&](const QString &currency) { return sums.values.value(currency).isZero(); });
}

} // namespace

SelectedOperationInfoViewController::SelectedOperationInfoViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

SelectedOperationInfoViewController::~SelectedOperationInfoViewController()
{
    // The collection is a child widget, deleted only by the base destructor, when this class's
    // overrides are already gone. Detaching it first keeps it from calling back into them. It is
    // null when the view never loaded.
    if (m_collection) {
        m_collection->setDataSource(nullptr);
        m_collection->setDelegate(nullptr);
    }
}

// An operation always enters the total and at most one of the other two groups. With 100 EUR
// unscheduled, 50 EUR scheduled and 30 EUR needing other signatures, the total is 180, instant 100
// and scheduled 50.
SelectedOperationInfoViewController::Totals
SelectedOperationInfoViewController::totalsOf(const QList<std::shared_ptr<PendingOperationWrapper>> &selected)
{
    Totals totals;
    for (const auto &operation : selected) {
        const Decimal amount = Decimal::fromString(operation->amount);
        // Counted before the amount is checked, so an operation with an unreadable amount still
        // shows in the title's count though it adds to no sum.
        ++totals.count;
        if (amount.isNaN())
            continue;
        add(totals.total, operation->currency, amount);
        if (operation->needsOtherSignatures)
            continue;
        add(operation->schedulingType == 0 ? totals.instant : totals.scheduled, operation->currency, amount);
    }
    // Zeros are dropped only after the loop, since a sum may pass through 0 on the way: 100, -100
    // and 20 must still list 20. Each group is judged by itself.
    for (Sums *sums : {&totals.total, &totals.instant, &totals.scheduled})
        dropZeroSums(*sums);
    return totals;
}

QSize SelectedOperationInfoViewController::alertSize(const Totals &totals)
{
    // Only the currencies of the total section count: one gives 150, two give 200, and three would
    // give 250 but are held at 200.
    return QSize(alertWidth,
                 qMin(minimumAlertHeight + rowHeight * int(totals.total.currencies.size()), maximumAlertHeight));
}

void SelectedOperationInfoViewController::showAlert(GenericViewController *parent,
                                                    const QList<std::shared_ptr<PendingOperationWrapper>> &selected)
{
    const Totals totals = totalsOf(selected);
    auto *body = new SelectedOperationInfoViewController(parent->calls());
    body->setTotals(totals);
    const QSize size = alertSize(totals);
    // The dialog is shared: the header's own font comes back when it closes.
    auto headerFont = std::make_shared<std::optional<QFont>>();
    // The close handler shares headerFont with this method, because the font is stored only after
    // the alert is up. While it is empty, the handler leaves the header's font alone.
    GenericAlert *alert = GenericAlert::showAlertInViewController(
        parent, size, nullptr, NVLocalizedCount("Aprovals.Selected.Title", totals.count), 0, body,
        {QStringLiteral("Generic.Close")}, [headerFont](GenericAlert *alert, QAbstractButton *, int) {
            if (*headerFont)
                alert->headerLabel()->setFont(**headerFont);
            alert->dismissAlert();
        });
    // When the alert holds another body, its header is not ours to change.
    if (alert->bodyController() != body)
        return;
    // The count's title is longer than the header allows at its own size.
    QLabel *header = alert->headerLabel();
    *headerFont = header->font();
    QFont font = header->font();
    // One header height is kept free on each side of the title.
    const int room = size.width() - 2 * GenericAlert::defaultHeaderHeight;
    // Shrinks one pixel at a time until the title fits or reaches 12; a title still too wide at 12
    // stays so. A font sized in points reports a pixel size of -1 and skips the loop.
    while (font.pixelSize() > minimumTitleSize && QFontMetrics(font).horizontalAdvance(header->text()) > room)
        font.setPixelSize(font.pixelSize() - 1);
    header->setFont(font);
}

void SelectedOperationInfoViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    m_collection = new CollectionView(this);
    m_collection->setFrameShape(QFrame::NoFrame);
    m_collection->registerCell(itemIdentifier, [] {
        const QColor grey = BrandPalette::captionGray();
        return new PendingOperationInfoCell({8, 12, grey, 13, grey});
    });
    m_collection->setDataSource(this);
    m_collection->setDelegate(this);
    View::setBackgroundColor(m_collection->viewport(), BrandPalette::groupedBackground());
    // Resizes that came before the collection existed were skipped by resizeEvent, so the current
    // size is applied here.
    m_collection->setGeometry(rect());
}

void SelectedOperationInfoViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    if (m_collection)
        m_collection->setGeometry(rect());
}

// The order must match the titles in viewForSupplementaryElementOfKind. Any other section yields
// null, which callers treat as empty.
const SelectedOperationInfoViewController::Sums *SelectedOperationInfoViewController::sumsOf(int section) const
{
    switch (section) {
    case 0:
        return &m_totals.total;
    case 1:
        return &m_totals.instant;
    case 2:
        return &m_totals.scheduled;
    default:
        return nullptr;
    }
}

int SelectedOperationInfoViewController::numberOfItemsInSection(CollectionView *, int section)
{
    const Sums *sums = sumsOf(section);
    return sums ? int(sums->currencies.size()) : 0;
}

CollectionViewCell *SelectedOperationInfoViewController::cellForItemAtIndexPath(CollectionView *collectionView,
                                                                                const IndexPath &indexPath)
{
    auto *cell =
        static_cast<PendingOperationInfoCell *>(collectionView->dequeueReusableCell(itemIdentifier, indexPath));
    // Not checked for null: numberOfItemsInSection reports no rows for a section without sums, so
    // no cell is asked for there.
    const Sums *sums = sumsOf(indexPath.section());
    const QString currency = sums->currencies.value(indexPath.item());
    cell->labelTitle()->setText(NVLocalized("Aprovals.Selection.AccountsTitle").arg(currency));
    cell->labelValue()->setText(
        CurrencyFormat::formatAsSignedWithCurrency(sums->values.value(currency).toString(), currency));
    return cell;
}

QWidget *SelectedOperationInfoViewController::viewForSupplementaryElementOfKind(CollectionView *collectionView,
                                                                                CollectionElementKind kind,
                                                                                const IndexPath &indexPath)
{
    if (kind != CollectionElementKind::SectionHeader)
        return nullptr;
    static const char *const titles[] = {"Aprovals.Selection.Totals", "Aprovals.Selection.Instants",
                                         "Aprovals.Selection.Scheduled"};
    auto *header = new QWidget;
    QLabel *label = View::plainLabel(header, 12, BrandPalette::brandGreen());
    label->setGeometry(8, 0, collectionView->viewport()->width() - 16, headerHeight);
    const int section = indexPath.section();
    // The range check guards the array access; a section outside 0 to 2 gets an empty label.
    label->setText(section >= 0 && section < 3 ? NVLocalized(titles[section]) : QString());
    return header;
}

QSize SelectedOperationInfoViewController::sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &)
{
    return QSize(collectionView->viewport()->width(), rowHeight);
}

QSize SelectedOperationInfoViewController::referenceSizeForHeaderInSection(CollectionView *collectionView, int section)
{
    const Sums *sums = sumsOf(section);
    // A section with no currencies gets a header of no size, so its title does not stand above
    // nothing.
    return sums && !sums->currencies.isEmpty() ? QSize(collectionView->viewport()->width(), headerHeight) : QSize(0, 0);
}
