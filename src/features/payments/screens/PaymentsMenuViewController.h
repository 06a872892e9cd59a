#pragma once

#include "app/base/GenericViewController.h"
#include "platform/lists/CollectionViewDataSource.h"
#include "platform/lists/CollectionViewDelegate.h"
#include "platform/lists/IndexPath.h"

#include <QSet>

#include <memory>

class CollectionView;
class PaymentOperatorWrapper;
class PaymentsMenuCell;
class PaymentsMenuFlowLayout;
class QAction;
class SessionCalls;

// The road into a payment: the server's tree of operators in one collection. The top level lists the
// categories; a chosen category lists its companies, each of which unfolds in place into its operators (one at a
// time); an operator opens the source-account picker, or says it cannot be paid here when no screen pays it.
class PaymentsMenuViewController : public GenericViewController,
                                   public CollectionViewDataSource,
                                   public CollectionViewDelegate
{
    Q_OBJECT

public:
    using Node = std::shared_ptr<PaymentOperatorWrapper>;

    static constexpr int rowHeight = 50;

    explicit PaymentsMenuViewController(SessionCalls &calls, QWidget *parent = nullptr);
    ~PaymentsMenuViewController() override;

    CollectionView *collectionView() const { return m_collection; }
    // The categories as the server sent them; empty until they arrive.
    const QList<Node> &items() const { return m_items; }
    // The chosen category (its item indexes items); invalid at the top level.
    IndexPath selectedCategoryIndex() const { return m_selectedCategoryIndex; }
    // The unfolded company (its section); invalid when every company is folded.
    IndexPath selectedCompanyIndex() const { return m_selectedCompanyIndex; }

    void loadOperators();
    // The source-account picker for the operator, or the unavailable alert when no screen pays it.
    void openPaymentViewControllerForOperator(const Node &paymentOperator);
    // Back to the categories.
    void buttonPressBack();

    int numberOfSectionsInCollectionView(CollectionView *collectionView) override;
    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSize sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QMargins insetForSectionAtIndex(CollectionView *collectionView, int section) override;
    int minimumInteritemSpacingForSectionAtIndex(CollectionView *collectionView, int section) override;
    int minimumLineSpacingForSectionAtIndex(CollectionView *collectionView, int section) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    // The companies of the chosen category.
    QList<Node> companies() const;
    // The node an item shows.
    Node nodeAt(const IndexPath &indexPath) const;
    void setupBackButton();
    void setupMenuButton();
    // Folds the unfolded company, if any; then the completion.
    void foldCompany(const std::function<void()> &completion);
    // Unfolds the company's operators; then the completion.
    void unfoldCompany(int section, const std::function<void()> &completion);
    // Changes level (a category chosen, or back) with the slide; reverse going back.
    void changeLevel(bool reverse);
    void setInteractionEnabled(bool enabled);
    // The node's logo: kept on the node once asked, asked once per node.
    void showLogo(PaymentsMenuCell *cell, const Node &node);

    CollectionView *m_collection = nullptr;
    std::unique_ptr<PaymentsMenuFlowLayout> m_layout;
    QList<Node> m_items;
    IndexPath m_selectedCategoryIndex;
    IndexPath m_selectedCompanyIndex;
    QSet<const PaymentOperatorWrapper *> m_loadingLogos;
};
