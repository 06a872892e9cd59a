/*
 * Shows an operator tree in one collection whose contents follow from three pieces of state: the
 * loaded tree, the chosen category and the unfolded company. With no category chosen there is one
 * section with an item per category; with one chosen, each company is a section, item 0 being the
 * company and the later items its operators. A tap changes the selection first and only then
 * reloads, inserts or deletes rows, so the counts already match when the collection asks for them.
 * The mouse is shut out while rows move and let in again by the completion. Logos are kept on the
 * nodes, so they outlast the reused cells.
 */
#include "features/payments/screens/PaymentsMenuViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/shell/Mivra.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/core/ResultModels.h"
#include "client/models/payments/PaymentOperatorWrapper.h"
#include "client/requests/payments/OperatorListService.h"
#include "features/payments/PaymentScreens.h"
#include "features/payments/cells/PaymentsMenuCell.h"
#include "features/payments/screens/PaymentAccViewController.h"
#include "features/payments/screens/PaymentsMenuFlowLayout.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/AlertView.h"
#include "platform/views/IconNamed.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/extensions/Tile.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/RemoteImageView.h"
#include "ui/views/TintedImageView.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// What a logo that cannot be had shows, and keeps.
QImage clearImage()
{
    return Tile::imageWithColor(Qt::transparent);
}

// The bar's left buttons replaced; the old ones go once the event that replaced them (their own press) is over.
void replaceLeftBarButtons(NavigationItem *item, const QList<QAction *> &buttons)
{
    // Read before the new list is set, since afterwards the item gives back only the new buttons.
    const QList<QAction *> previous = item->leftBarButtonItems();
    item->setLeftBarButtonItems(buttons);
    for (QAction *action : previous)
        action->deleteLater();
}

void setTextColor(QLabel *label, const QColor &color)
{
    // A copy of the palette is changed in one role and set back, so the label's other colours stay
    // as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

PaymentsMenuViewController::PaymentsMenuViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

// Defined here and not in the header because the header only declares PaymentsMenuFlowLayout, and
// the unique_ptr that holds it needs the complete type to delete it.
PaymentsMenuViewController::~PaymentsMenuViewController() = default;

void PaymentsMenuViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    navigationItem()->setTitle(NVLocalized("MENU_PAYMENTS"));
    View::setBackgroundColor(this, BrandPalette::lightBackground());

    m_collection = new CollectionView(this);
    View::setBackgroundColor(m_collection, BrandPalette::lightBackground());
    // One identifier per level, both making the same class with another style;
    // cellForItemAtIndexPath picks the identifier by level.
    m_collection->registerCell(QString::fromLatin1(PaymentsMenuCell::categoryIdentifier),
                               [] { return new PaymentsMenuCell(PaymentsMenuCell::Style::Category); });
    m_collection->registerCell(QString::fromLatin1(PaymentsMenuCell::itemIdentifier),
                               [] { return new PaymentsMenuCell(PaymentsMenuCell::Style::Item); });
    m_collection->setDataSource(this);
    m_collection->setDelegate(this);
    m_collection->setEmptyDataSetSource(this);
    m_collection->setEmptyDataSetDelegate(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_collection);
    m_layout = std::make_unique<PaymentsMenuFlowLayout>(m_collection);

    NVEmptyView *empty = emptyView();
    empty->emptyImageView()->setPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("empty_operations"))));
    empty->setRetry([this] { loadOperators(); });
    setCustomEmptyViewForEmptyDataset(empty);

    // Comes last because the reply handlers use the collection and the empty view prepared above.
    loadOperators();
}

void PaymentsMenuViewController::viewDidAppear(bool animated)
{
    GenericViewController::viewDidAppear(animated);
    // In its place in the reveal container only now; below the top level the back button stays.
    if (!m_selectedCategoryIndex.isValid())
        Mivra::setupNavigationBar(this);
}

void PaymentsMenuViewController::loadOperators()
{
    showLoader();
    call(
        std::make_shared<OperatorListService>(),
        [this](const QVariant &result) {
            m_items = ResultModels::listOf<PaymentOperatorWrapper>(result);
            // The set holds bare pointers into the former tree. Left in place, one could match a
            // new node allocated at the same address, and that node's logo would count as already
            // being loaded.
            m_loadingLogos.clear();
            // A successful reply with no operators is not an error, so the empty view is left with
            // its picture alone, without text or retry button.
            emptyView()->emptyLabel()->clear();
            emptyView()->emptyButton()->hide();
            setShowEmptyDataset(true);
            m_collection->reloadData();
            hideLoader();
        },
        [this](const Error &) {
            // A failure leaves m_items as it was; after a failed first load there are still no
            // sections.
            hideLoader();
            setShowEmptyDataset(true);
            m_collection->reloadData();
        });
}

QList<PaymentsMenuViewController::Node> PaymentsMenuViewController::companies() const
{
    // QList::value gives a null node for an index outside the list, which then ends as an empty
    // list of companies and not as a crash.
    const Node category = m_items.value(m_selectedCategoryIndex.item());
    return category ? category->children : QList<Node>();
}

PaymentsMenuViewController::Node PaymentsMenuViewController::nodeAt(const IndexPath &indexPath) const
{
    if (!m_selectedCategoryIndex.isValid())
        return m_items.value(indexPath.item());
    const Node company = companies().value(indexPath.section());
    if (!company || indexPath.item() == 0)
        return company;
    // Item 0 is the company itself, so the operators sit one place behind their items: section 2,
    // item 3 is operator 2 (counted from 0) of company 2.
    return company->children.value(indexPath.item() - 1);
}

int PaymentsMenuViewController::numberOfSectionsInCollectionView(CollectionView *)
{
    // An empty tree has no section at all, not one section without items.
    if (!m_selectedCategoryIndex.isValid())
        return m_items.isEmpty() ? 0 : 1;
    return int(companies().size());
}

int PaymentsMenuViewController::numberOfItemsInSection(CollectionView *, int section)
{
    if (!m_selectedCategoryIndex.isValid())
        return int(m_items.size());
    // Only the unfolded section counts its operators: a company with four of them has 5 items
    // unfolded and 1 folded. foldCompany and unfoldCompany delete and insert exactly that
    // difference.
    if (m_selectedCompanyIndex.isValid() && section == m_selectedCompanyIndex.section()) {
        const Node company = companies().value(section);
        return 1 + (company ? int(company->children.size()) : 0);
    }
    return 1;
}

CollectionViewCell *PaymentsMenuViewController::cellForItemAtIndexPath(CollectionView *collectionView,
                                                                       const IndexPath &indexPath)
{
    const bool topLevel = !m_selectedCategoryIndex.isValid();
    // The cast relies on both identifiers being registered in viewDidLoad with factories that make
    // a PaymentsMenuCell.
    auto *cell = static_cast<PaymentsMenuCell *>(collectionView->dequeueReusableCell(
        QString::fromLatin1(topLevel ? PaymentsMenuCell::categoryIdentifier : PaymentsMenuCell::itemIdentifier),
        indexPath));
    // These are the values of the top level. They are written to the cell on every call, changed
    // or not, because a reused cell still carries the look of the row it showed before.
    QColor tint = Qt::gray;
    QColor background = Qt::transparent;
    QColor titleColor = Qt::black;
    QString arrow = QStringLiteral("icon-arrow-right-template");
    if (!topLevel) {
        const bool unfolded =
            m_selectedCompanyIndex.isValid() && indexPath.section() == m_selectedCompanyIndex.section();
        // The unfolded company's own row is the highlighted head of its group.
        if (unfolded && indexPath.item() == 0) {
            background = BrandPalette::brandGreen();
            titleColor = Qt::white;
            tint = Qt::white;
            arrow = QStringLiteral("icon-arrow-up");
        } else if (unfolded) {
            // Operator rows keep the right arrow from above, since a tap on one leads to another
            // screen and does not fold anything.
            background = Qt::white;
        } else {
            arrow = QStringLiteral("icon-arrow-down");
        }
        // Operator rows show no logo. The visibility is set both ways because the same item cell
        // may serve a company next.
        cell->logoView()->setVisible(indexPath.item() == 0);
    }
    cell->setBackgroundColor(background);
    setTextColor(cell->titleLabel(), titleColor);
    cell->arrowView()->setImage(imageNamed(arrow));
    cell->arrowView()->setTintColor(tint);
    const Node node = nodeAt(indexPath);
    cell->titleLabel()->setText(node ? node->name : QString());
    showLogo(cell, node);
    return cell;
}

void PaymentsMenuViewController::showLogo(PaymentsMenuCell *cell, const Node &node)
{
    RemoteImageView *logo = cell->logoView();
    cell->setPlaceholderName(node ? node->name : QString());
    // The cell may come from another row, so it is given an empty address and not simply left
    // alone.
    if (!node || node->imageURL.isEmpty()) {
        logo->setImageWithURL(QString(), nullptr);
        return;
    }
    // The clear image a node keeps for a logo that cannot be had shows as the placeholder, as a missing one does.
    if (!node->image.isNull()) {
        // QImage compares by content, so a clear image made just now equals the one stored on the
        // node earlier.
        logo->setImage(node->image == clearImage() ? QImage() : node->image);
        return;
    }
    // An address without a scheme is refused as well: "logos/a.png" parses as a valid relative URL
    // but names no server. The node gets the clear image, so later calls end at the check above.
    const QUrl url(node->imageURL, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) {
        node->image = clearImage();
        logo->setImage(QImage());
        return;
    }
    // Asked once per node: a cell shown again while its logo loads waits for the same request.
    if (m_loadingLogos.contains(node.get())) {
        logo->setImageWithURL(node->imageURL, sessionPictures());
        return;
    }
    // Marked before the request starts. If the answer came during the call, a mark set afterwards
    // would never be removed.
    m_loadingLogos.insert(node.get());
    // The tree can be replaced while a logo loads. The weak pointer does not keep the old node
    // alive for the sake of its picture, and the callback gives up when the node has gone.
    std::weak_ptr<PaymentOperatorWrapper> weakNode = node;
    logo->setImageWithURL(node->imageURL, sessionPictures(), weakly([this, weakNode](const QImage &image) {
                              const Node loaded = weakNode.lock();
                              if (!loaded)
                                  return;
                              m_loadingLogos.remove(loaded.get());
                              // A failed load stores the clear image, so that a null image on a
                              // node goes on meaning that no answer has come yet.
                              loaded->image = image.isNull() ? clearImage() : image;
                          }));
}

void PaymentsMenuViewController::didSelectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath)
{
    // The choice lives in the two index paths of this class, so the collection's own selection is
    // dropped at once.
    collectionView->deselectItemAtIndexPath(indexPath);
    if (!m_selectedCategoryIndex.isValid()) {
        // Set before changeLevel, whose reload already asks for the companies of this category.
        m_selectedCategoryIndex = indexPath;
        changeLevel(false);
        setupBackButton();
        return;
    }
    const bool inUnfolded = m_selectedCompanyIndex.isValid() && indexPath.section() == m_selectedCompanyIndex.section();
    if (inUnfolded && indexPath.item() >= 1) {
        // Off until openPaymentViewControllerForOperator turns it on again, so a second click
        // cannot open a second picker meanwhile.
        setInteractionEnabled(false);
        openPaymentViewControllerForOperator(nodeAt(indexPath));
        return;
    }
    setInteractionEnabled(false);
    const int section = indexPath.section();
    // The group's row is made again as it folds or unfolds: the keyboard that chose it stays on it.
    const bool keyboardOnList = m_collection->isAncestorOf(QApplication::focusWidget());
    // Handed along as the last completion, so the mouse returns only after the rows have settled.
    // The row is looked up at that moment, because a pointer taken earlier would be to the cell
    // since replaced.
    const auto done = [this, section, keyboardOnList] {
        setInteractionEnabled(true);
        if (CollectionViewCell *row = m_collection->cellForItemAtIndexPath(IndexPath(section, 0));
            row && keyboardOnList)
            row->setFocus(Qt::OtherFocusReason);
    };
    // A tap on the head of the unfolded company only folds it.
    if (inUnfolded) {
        foldCompany(done);
        return;
    }
    // Any other company is folded first, which keeps at most one unfolded. Folding removes items
    // and not sections, so the section number taken before it still names the tapped company; with
    // nothing unfolded the second step follows at once.
    foldCompany([this, section, done] { unfoldCompany(section, done); });
}

void PaymentsMenuViewController::foldCompany(const std::function<void()> &completion)
{
    if (!m_selectedCompanyIndex.isValid()) {
        completion();
        return;
    }
    const int section = m_selectedCompanyIndex.section();
    const Node company = companies().value(section);
    const int operators = company ? int(company->children.size()) : 0;
    // Cleared before the batch, so that numberOfItemsInSection already answers 1 when the operator
    // rows go: for three operators, 4 items less items 1 to 3.
    m_selectedCompanyIndex = IndexPath();
    m_collection->performBatchUpdates(
        [this, section, operators] {
            QList<IndexPath> removed;
            for (int item = 1; item <= operators; ++item)
                removed << IndexPath(section, item);
            m_collection->deleteItemsAtIndexPaths(removed);
        },
        [this, section, completion](bool) {
            // The head stays in place through the batch, so it is reloaded to take on its folded
            // colours and arrow.
            m_collection->reloadItemsAtIndexPaths({IndexPath(section, 0)});
            completion();
        });
}

void PaymentsMenuViewController::unfoldCompany(int section, const std::function<void()> &completion)
{
    // Set before the batch for the same reason as in foldCompany: the count must include the
    // operators when their rows are inserted.
    m_selectedCompanyIndex = IndexPath(section, 0);
    const Node company = companies().value(section);
    const int operators = company ? int(company->children.size()) : 0;
    m_collection->performBatchUpdates(
        [this, section, operators] {
            QList<IndexPath> added;
            for (int item = 1; item <= operators; ++item)
                added << IndexPath(section, item);
            m_collection->insertItemsAtIndexPaths(added);
        },
        [this, section, completion](bool) {
            m_collection->reloadItemsAtIndexPaths({IndexPath(section, 0)});
            completion();
        });
}

void PaymentsMenuViewController::changeLevel(bool reverse)
{
    setInteractionEnabled(false);
    // Animation is on for this one reload; the completion turns it off again once both the slide
    // and the reload are over.
    m_layout->setShouldAnimate(true);
    m_layout->setReverse(reverse);
    m_layout->reloadData([this] {
        m_layout->setShouldAnimate(false);
        setInteractionEnabled(true);
    });
}

void PaymentsMenuViewController::buttonPressBack()
{
    m_selectedCategoryIndex = IndexPath();
    // A company index left behind would unfold the same section of the next category chosen.
    m_selectedCompanyIndex = IndexPath();
    changeLevel(true);
    setupMenuButton();
}

void PaymentsMenuViewController::setupBackButton()
{
    // The action belongs to the navigation item, but replaceLeftBarButtons deletes it as soon as
    // another set takes its place.
    auto *back = new QAction(iconNamed(QStringLiteral("icon-back-button-white")), QString(), navigationItem());
    connect(back, &QAction::triggered, this, &PaymentsMenuViewController::buttonPressBack);
    replaceLeftBarButtons(navigationItem(), {back});
}

void PaymentsMenuViewController::setupMenuButton()
{
    replaceLeftBarButtons(navigationItem(), {});
    // Needed here as well as in viewDidAppear, because going back a level happens within the
    // screen and does not make it appear again.
    Mivra::setupNavigationBar(this);
}

void PaymentsMenuViewController::setInteractionEnabled(bool enabled)
{
    // Only the mouse is held off. Disabling the collection would take the keyboard focus from it,
    // and didSelectItemAtIndexPath looks at that focus after calling this.
    m_collection->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void PaymentsMenuViewController::openPaymentViewControllerForOperator(const Node &paymentOperator)
{
    const QString identifier =
        paymentOperator ? PaymentScreens::identifierForFlow(paymentOperator->flowType) : QString();
    // The screen of the operator's flow is only looked up here, to learn whether the operator can
    // be paid; what is made is the account picker in every case.
    auto *picker = StoryboardNorvik::hasScreen(identifier)
        ? qobject_cast<PaymentAccViewController *>(StoryboardNorvik::instantiateViewController(
            ScreenId::paymentsAccPickerController, StoryboardName::operations))
        : nullptr;
    // Done before either way out, so the menu works again both after the alert and on return from
    // the picker.
    setInteractionEnabled(true);
    if (!picker) {
        // The tree is the server's: an operator that no screen of the app pays stays listed and says so.
        AlertView::showAlert(appName(), NVLocalized("Payments.Operator.Unavailable"), NVLocalized("Generic.OK"), {});
        return;
    }
    picker->setPaymentOperator(paymentOperator);
    picker->setShowOnlyDOAccounts(true);
    picker->setExcludeAccountsNature19(true);
    picker->setAllowedCurrency({QStringLiteral("MZN")});
    // Without a navigation controller nobody takes the picker over, so it is deleted here.
    if (navigationController())
        navigationController()->pushViewController(picker, true);
    else
        delete picker;
}

QSize PaymentsMenuViewController::sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &)
{
    // Full width puts each item on a line of its own, like a table row.
    return QSize(collectionView->viewport()->width(), rowHeight);
}

QMargins PaymentsMenuViewController::insetForSectionAtIndex(CollectionView *, int)
{
    // The gap lies below a section and not between items, so an unfolded company and its operators
    // stay together as one block.
    return QMargins(0, 0, 0, 10);
}

int PaymentsMenuViewController::minimumInteritemSpacingForSectionAtIndex(CollectionView *, int)
{
    return 0;
}

int PaymentsMenuViewController::minimumLineSpacingForSectionAtIndex(CollectionView *, int)
{
    return 0;
}
