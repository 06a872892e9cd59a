/*
 * Draws the body of one group as a collection view of its own, with this cell as the view's data
 * source and delegate and as the delegate of the inner cards. Section 0 holds the summary rows and
 * the separator, section 1 the cards. Values are read from the weakly held group when a row is
 * asked for, so a change shows only once its rows are reloaded. The lock decides how many cards
 * there are, which operation an index means and whether a tap counts, and these must stay in
 * agreement.
 */
#include "features/approvals/cells/PendingOperationContentCell.h"

#include "client/models/operations/PendingOperationGroupWrapper.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "features/approvals/cells/PendingOperationContentCellDelegate.h"
#include "features/approvals/cells/PendingOperationInfoCell.h"
#include "features/approvals/cells/SubOperationContentCell.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/View.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

namespace {

// The constructor registers one cell class for each identifier, and the static_casts in
// cellForItemAtIndexPath rely on that pairing.
const QString textIdentifier = QStringLiteral("cell-text");
const QString separatorIdentifier = QStringLiteral("cell-separator");
const QString pendingOperationContentCellCardIdentifier = QStringLiteral("cell-sub-operation");

class SeparatorCell : public CollectionViewCell
{
public:
    SeparatorCell() : line(new QWidget(contentView())) { View::setBackgroundColor(line, QColor(0, 0, 0, 13)); }

    QWidget *line;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        CollectionViewCell::resizeEvent(event);
        line->setGeometry(0, 0, width(), 1);
    }
};

// Indexed by summary row, so the order must match the cases of summaryValue and the length must
// match summaryRows.
const char *const summaryTitles[] = {"Aprovals.AvailableBalance", "Aprovals.AmountToTransfer", "Aprovals.Situation",
                                     "Aprovals.Remainder", "Aprovals.PendingSubOperations"};

} // namespace

PendingOperationContentCell::PendingOperationContentCell(QWidget *parent)
    : CollectionViewCell(QString(), parent),
      m_collection(new CollectionView(contentView()))
{
    setBackgroundColor(Qt::white);
    m_collection->registerCell(textIdentifier, [] {
        return new PendingOperationInfoCell({60, 14, BrandPalette::stepperGrey(), 16, BrandPalette::stepperSlate()});
    });
    m_collection->registerCell<SeparatorCell>(separatorIdentifier);
    m_collection->registerCell(pendingOperationContentCellCardIdentifier, [] { return new SubOperationContentCell; });
    // expectedCellSizeForWrapper counts the whole content, so at that height the inner view has
    // nothing to scroll.
    m_collection->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_collection->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_collection->setFrameShape(QFrame::NoFrame);
    View::setBackgroundColor(m_collection->viewport(), Qt::white);
    m_collection->setDataSource(this);
    m_collection->setDelegate(this);
}

// The collection view is a child widget, deleted only in the base destructor, when the members of
// this class are already gone. It must let go of the cell before that.
PendingOperationContentCell::~PendingOperationContentCell()
{
    // The inner cards ask this cell while they go.
    m_collection->setDataSource(nullptr);
    m_collection->setDelegate(nullptr);
}

// Has to agree with the counts and sizes given to the inner view, selectedOnly standing for the
// lock. Two cards give 5 * 60 + 10 + 2 * 250 = 810.
double PendingOperationContentCell::expectedCellSizeForWrapper(const PendingOperationGroupWrapper &group,
                                                               bool selectedOnly)
{
    const qint64 cards = selectedOnly ? group.selectedOperationCount() : group.operations.size();
    return summaryRows * summaryRowHeight + separatorHeight + double(SubOperationContentCell::cellHeight) * cards;
}

// setLockedData only stores its flag and reloads nothing, so when both change, set the lock first
// and let this reload pick it up.
void PendingOperationContentCell::setWrapper(const std::shared_ptr<PendingOperationGroupWrapper> &wrapper)
{
    m_wrapper = wrapper;
    m_collection->reloadData();
}

QString PendingOperationContentCell::summaryValue(const PendingOperationGroupWrapper &group, int row)
{
    const bool negative = group.accountStateAfterOperation == PendingOperationGroupWrapper::Negative;
    switch (row) {
    case 0:
        return CurrencyFormat::formatAsSignedWithCurrency(group.balance, group.currency);
    case 1: {
        const Decimal amount = Decimal::fromString(group.amountToTransfer);
        // The amount needs a selected operation and a number other than zero; an empty selection
        // or an amount of 0.00 gives the dash.
        if (group.selectedOperationCount() > 0 && !amount.isNaN() && !amount.isZero())
            return CurrencyFormat::formatAsSignedWithCurrency(group.amountToTransfer, group.currency);
        return NVLocalized("Generic.Dash");
    }
    case 2:
        return group.stringForAccountState();
    case 3:
        // A shortfall exists only in the Negative state; the other states get the dash.
        return negative
            ? CurrencyFormat::formatAsSignedWithCurrency(group.remainingAmountAfterAprovedTransfers, group.currency)
            : NVLocalized("Generic.Dash");
    case 4:
        // With two of five operations selected this reads "2 / 5".
        return QStringLiteral("%1 / %2").arg(group.selectedOperationCount()).arg(group.operations.size());
    default:
        return QString();
    }
}

QColor PendingOperationContentCell::summaryValueColor(const PendingOperationGroupWrapper &group, int row)
{
    // Only the shortfall row departs from the common colour: the state's colour while Negative,
    // black for its dash.
    if (row != 3)
        return BrandPalette::stepperSlate();
    return group.accountStateAfterOperation == PendingOperationGroupWrapper::Negative ? group.colorForAccountState()
                                                                                      : QColor(Qt::black);
}

std::shared_ptr<PendingOperationWrapper> PendingOperationContentCell::operationAt(int item) const
{
    const auto group = m_wrapper.lock();
    if (!group)
        return nullptr;
    // value() answers a null pointer for an index out of range, so callers check the result.
    if (!m_lockedData)
        return group->operations.value(item);
    // index counts selected operations only, as && skips the increment for the others. With
    // selected, not selected, selected and item 1, the first moves index to 1, the second is
    // passed over and the third is returned.
    int index = 0;
    for (const auto &operation : group->operations) {
        if (operation->selected && index++ == item)
            return operation;
    }
    return nullptr;
}

int PendingOperationContentCell::numberOfSectionsInCollectionView(CollectionView *)
{
    return m_wrapper.expired() ? 0 : 2;
}

int PendingOperationContentCell::numberOfItemsInSection(CollectionView *, int section)
{
    const auto group = m_wrapper.lock();
    if (!group)
        return 0;
    // The extra item is the separator, last in the section at index 5.
    if (section == 0)
        return summaryRows + 1;
    if (section == 1)
        return int(m_lockedData ? group->selectedOperationCount() : group->operations.size());
    return 0;
}

CollectionViewCell *PendingOperationContentCell::cellForItemAtIndexPath(CollectionView *collectionView,
                                                                        const IndexPath &indexPath)
{
    const auto group = m_wrapper.lock();
    if (indexPath.section() == 0 && indexPath.item() == summaryRows)
        return collectionView->dequeueReusableCell(separatorIdentifier, indexPath);
    if (indexPath.section() == 0) {
        auto *cell =
            static_cast<PendingOperationInfoCell *>(collectionView->dequeueReusableCell(textIdentifier, indexPath));
        const int row = indexPath.item();
        cell->labelTitle()->setText(NVLocalized(summaryTitles[row]));
        // Without a group the text is cleared, since a reused cell still holds the value of the
        // row it showed before.
        cell->labelValue()->setText(group ? summaryValue(*group, row) : QString());
        QPalette palette = cell->labelValue()->palette();
        // Set for each row, or a reused cell could keep the colour of the shortfall row.
        palette.setColor(QPalette::WindowText,
                         group ? summaryValueColor(*group, row) : QColor(BrandPalette::stepperSlate()));
        cell->labelValue()->setPalette(palette);
        return cell;
    }
    auto *card = static_cast<SubOperationContentCell *>(
        collectionView->dequeueReusableCell(pendingOperationContentCellCardIdentifier, indexPath));
    const auto operation = operationAt(indexPath.item());
    // The card knows only its operation; requestDetailForOperation adds the group and passes the
    // request up.
    card->setDelegate(this);
    card->setWrapper(operation);
    card->setLockedData(m_lockedData);
    // The lock wins over the signature: a card the customer has signed is light green only while
    // unlocked.
    QColor accent = m_lockedData ? BrandPalette::lockedCard() : BrandPalette::idleCard();
    if (operation && operation->isSignedByCustomer() && !m_lockedData)
        accent = BrandPalette::lightGreen();
    card->setAccentColor(accent, true);
    return card;
}

QSize PendingOperationContentCell::sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath)
{
    const int width = collectionView->viewport()->width();
    if (indexPath.section() == 0)
        return QSize(width, indexPath.item() == summaryRows ? separatorHeight : summaryRowHeight);
    return QSize(width, SubOperationContentCell::cellHeight);
}

void PendingOperationContentCell::didSelectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath)
{
    const auto group = m_wrapper.lock();
    // Only cards react, and only while unlocked. That is also why the item can index operations
    // directly, without the count of selected ones in operationAt.
    if (indexPath.section() != 1 || !group || m_lockedData)
        return;
    const auto operation = group->operations.value(indexPath.item());
    if (!operation)
        return;
    // The delegate's selection records the toggle; the rows then show it.
    if (m_delegate)
        m_delegate->didChangeSelectionForGroup(this, group, operation);
    // The summary rows are reloaded with the card because the toggle can change the amount, state,
    // shortfall and count. The separator, item 5, has nothing to update and is left out.
    QList<IndexPath> changed{indexPath};
    for (int row = 0; row < summaryRows; ++row)
        changed.append(IndexPath(0, row));
    collectionView->reloadItemsAtIndexPaths(changed);
}

void PendingOperationContentCell::requestDetailForOperation(const std::shared_ptr<PendingOperationWrapper> &operation)
{
    // The locked pointer lasts for the whole call, so the group stays alive while the delegate
    // works with it.
    if (const auto group = m_wrapper.lock(); group && m_delegate)
        m_delegate->requestDetailForGroup(this, group, operation);
}

void PendingOperationContentCell::resizeEvent(QResizeEvent *event)
{
    CollectionViewCell::resizeEvent(event);
    m_collection->setGeometry(contentView()->rect());
}
