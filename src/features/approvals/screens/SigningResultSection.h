#pragma once

#include "platform/lists/IndexPath.h"

#include <QObject>
#include <memory>

class CollectionView;
class CollectionViewCell;
class GenericViewController;
class OperationSigningResultWrapper;
class SigningResultTabsView;

// The approvals result step: the tabs above the list (the signatures the bank took and those it refused, with their
// counts) and the cards of the chosen tab. It draws from the signing's reply; the screen signs and places the tabs.
class SigningResultSection : public QObject
{
    Q_OBJECT

public:
    static constexpr int topInset = 16;

    // The tabs go on the screen, hidden.
    explicit SigningResultSection(GenericViewController *screen);

    // The cards it draws, registered on the list.
    static void registerCells(CollectionView *collectionView);

    SigningResultTabsView *tabs() const { return m_tabs; }
    // The signing's reply, an empty result when it has none; the first tab is chosen.
    void setResult(const std::shared_ptr<OperationSigningResultWrapper> &result);
    void clear() { m_result.reset(); }

    // 0 the signatures taken, 1 those refused.
    qint64 selectedTab() const;
    // An empty tab of the result says what it means for that tab.
    void setSelectedTab(qint64 tab);

    int sectionCount() const { return m_result ? 1 : 0; }
    int itemCount() const;
    CollectionViewCell *cell(CollectionView *collectionView, const IndexPath &indexPath) const;
    QSize size(CollectionView *collectionView) const;

Q_SIGNALS:
    // The customer chose the other tab: the list shows its cards.
    void tabShown();

private:
    GenericViewController *m_screen;
    SigningResultTabsView *m_tabs;
    std::shared_ptr<OperationSigningResultWrapper> m_result;
};
