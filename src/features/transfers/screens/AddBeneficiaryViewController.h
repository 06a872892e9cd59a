#pragma once

#include "app/base/GenericViewController.h"
#include "platform/lists/CollectionViewDataSource.h"
#include "platform/lists/CollectionViewDelegate.h"
#include "platform/views/SearchBarDelegate.h"

#include <functional>
#include <memory>

class AddBeneficiaryDelegate;
class BeneficiaryWrapper;
class CollectionView;
class SearchBar;
class SegmentedControl;
class SessionCalls;

// Chooses one of the beneficiaries kept on the server as a transfer's destination: cards sorted by name, a search
// within the segment shown (recent ones, which nothing records yet, or all), and a tap that tells the delegate and
// goes back.
class AddBeneficiaryViewController : public GenericViewController,
                                     public CollectionViewDataSource,
                                     public CollectionViewDelegate,
                                     public SearchBarDelegate
{
    Q_OBJECT

public:
    using Beneficiaries = QList<std::shared_ptr<BeneficiaryWrapper>>;
    static constexpr int recentSegment = 0;
    static constexpr int allSegment = 1;

    explicit AddBeneficiaryViewController(SessionCalls &calls, QWidget *parent = nullptr);

    // A screen, held weakly: one that has gone is not told.
    void setDelegate(AddBeneficiaryDelegate *delegate);
    // The beneficiaries the chooser offers (none set: every one); set before it loads.
    void setOffers(std::function<bool(const BeneficiaryWrapper &beneficiary)> offers) { m_offers = std::move(offers); }

    CollectionView *collectionView() const { return m_collectionView; }
    SegmentedControl *segmentedControl() const { return m_segmentedControl; }
    SearchBar *searchBar() const { return m_searchBar; }
    const Beneficiaries &items() const { return m_items; }
    const std::shared_ptr<BeneficiaryWrapper> &selectedBene() const { return m_selectedBene; }

    void listBeneficiaries();

    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSize sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    void willDisplayCell(CollectionView *collectionView, CollectionViewCell *cell, const IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;

    bool searchBarShouldBeginEditing(SearchBar *searchBar) override;
    void searchBarTextDidBeginEditing(SearchBar *searchBar) override;
    void searchBarTextDidEndEditing(SearchBar *searchBar) override;
    void textDidChange(SearchBar *searchBar, const QString &text) override;
    void searchBarSearchButtonClicked(SearchBar *searchBar) override;
    void searchBarCancelButtonClicked(SearchBar *searchBar) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupView();
    void didPressSegmentedControl();
    void filterContentForSearchText(const QString &text);
    const Beneficiaries &shown() const { return m_searchBarActive ? m_searchResults : m_items; }

    AddBeneficiaryDelegate *m_delegate = nullptr;
    std::function<bool(const BeneficiaryWrapper &beneficiary)> m_offers;
    QPointer<QObject> m_delegateObject;
    CollectionView *m_collectionView = nullptr;
    SegmentedControl *m_segmentedControl = nullptr;
    SearchBar *m_searchBar = nullptr;
    Beneficiaries m_beneficiaryArray;
    Beneficiaries m_recentBeneficiaryArray;
    Beneficiaries m_items;
    Beneficiaries m_searchResults;
    std::shared_ptr<BeneficiaryWrapper> m_selectedBene;
    bool m_searchBarActive = false;
    bool m_listed = false; // the last load gave the list
};
