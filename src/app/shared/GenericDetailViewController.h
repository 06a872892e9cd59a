#pragma once

#include "app/base/GenericViewController.h"
#include "app/shared/GenericCollectionManager.h"
#include "platform/lists/CollectionViewDataSource.h"
#include "platform/lists/CollectionViewDelegate.h"
#include "ui/controls/ZELTabSelectorDataSource.h"
#include "ui/controls/ZELTabSelectorDelegate.h"

#include <memory>

class CollectionView;
class GenericDetailLineWrapper;
class GenericDetailWrapper;
class GenericLineGroupsWrapper;
class SessionCalls;

// Shows a detail document of typed lines in one list: a reply with two or more groups gets a tab strip as its
// first row and shows the lines of the chosen group. The chosen tab stays across a new reply while the reply
// has it. Subclasses make the request and hand its reply to setWrapper, then reload the list.
class GenericDetailViewController : public GenericViewController,
                                    public CollectionViewDataSource,
                                    public CollectionViewDelegate,
                                    public ZELTabSelectorDataSource,
                                    public ZELTabSelectorDelegate
{
    Q_OBJECT

public:
    static constexpr int tabSelectorRowHeight = 65;
    // A row past the lines, which only subclasses add, and every row of a document without lines.
    static constexpr int otherRowHeight = 65;

    explicit GenericDetailViewController(SessionCalls &calls, QWidget *parent = nullptr);
    ~GenericDetailViewController() override;

    const std::shared_ptr<GenericDetailWrapper> &wrapper() const { return m_wrapper; }
    // Prepares the rows; the caller reloads the list.
    void setWrapper(const std::shared_ptr<GenericDetailWrapper> &wrapper);
    // The currency of the first amount line shown that has one; "" without.
    QString currency() const;

    CollectionView *collectionView() const { return m_collectionView; }
    GenericCollectionManager &manager() { return m_manager; }
    const QList<std::shared_ptr<GenericDetailLineWrapper>> &collectionItems() const { return m_collectionItems; }
    const QList<std::shared_ptr<GenericLineGroupsWrapper>> &tabItems() const { return m_tabItems; }
    qint64 tabIndex() const { return m_tabIndex; }

    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSize sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QMargins insetForSectionAtIndex(CollectionView *, int) override { return {}; }
    int minimumLineSpacingForSectionAtIndex(CollectionView *, int) override { return 0; }
    int minimumInteritemSpacingForSectionAtIndex(CollectionView *, int) override { return 0; }

    qint64 numberOfTabsInTabSelector(const ZELTabSelector *tabSelector) override;
    QString titleForTabAtIndex(const ZELTabSelector *tabSelector, qint64 index) override;
    std::optional<QColor> colorForSliderInTabSelector(const ZELTabSelector *) override;
    std::optional<QColor> backgroundColorForTabSelector(const ZELTabSelector *) override;
    std::optional<QColor> colorForTabsInTabSelector(const ZELTabSelector *) override;
    std::optional<QColor> colorForSelectedTabSelector(const ZELTabSelector *) override;
    std::optional<double> fontPointSizeForTabSelector(const ZELTabSelector *) override;
    std::optional<QFont> fontForTabsInTabSelector(const ZELTabSelector *) override;
    std::optional<QFont> fontForSelectedTabInTabSelector(const ZELTabSelector *) override;
    void didSelectTabAtIndex(ZELTabSelector *tabSelector, qint64 index) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    // Where the list lies in the screen; all of it unless a subclass has a bar of its own.
    virtual QRect collectionFrame() const { return rect(); }
    // The line of a row, when the row shows one.
    std::shared_ptr<GenericDetailLineWrapper> lineAtRow(int row) const;

private:
    std::shared_ptr<GenericDetailWrapper> m_wrapper;
    CollectionView *m_collectionView = nullptr;
    GenericCollectionManager m_manager;
    QList<std::shared_ptr<GenericDetailLineWrapper>> m_collectionItems;
    QList<std::shared_ptr<GenericLineGroupsWrapper>> m_tabItems;
    qint64 m_tabIndex = 0;
    // Which reply the tab strip was last built for: a tap reloads the list, not the strip under the tap.
    quint64 m_replyGeneration = 0;
};
