#pragma once

#include "app/base/GenericViewController.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"
#include "platform/views/SearchBarDelegate.h"

#include <memory>

class BeneficiaryWrapper;
class SearchBar;
class SectionIndexView;
class SessionCalls;
class TableView;

// The beneficiaries the customer keeps on the server, in the collation's alphabetic sections with a section index,
// searchable by name over the same table. A row opens the beneficiary; the add button opens an empty one. Loads on
// every appearance, so changes made in the detail show on return.
class BeneficiaryManagementViewController : public GenericViewController,
                                            public TableViewDataSource,
                                            public TableViewDelegate,
                                            public SearchBarDelegate
{
    Q_OBJECT

public:
    using Beneficiaries = QList<std::shared_ptr<BeneficiaryWrapper>>;

    explicit BeneficiaryManagementViewController(SessionCalls &calls, QWidget *parent = nullptr);

    TableView *tableView() const { return m_tableView; }
    SearchBar *searchBar() const { return m_searchBar; }
    SectionIndexView *sectionIndex() const { return m_sectionIndex; }
    QAction *addItem() const { return m_addItem; }
    // The rows shown: one list per section title of the collation.
    const QList<Beneficiaries> &indexes() const { return m_indexes; }

    void listBeneficiaries();
    void addBene();

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    QString titleForHeaderInSection(TableView *tableView, int section) override;
    int heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    QWidget *viewForHeaderInSection(TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    void searchBarTextDidBeginEditing(SearchBar *searchBar) override;
    void searchBarTextDidEndEditing(SearchBar *searchBar) override;
    void textDidChange(SearchBar *searchBar, const QString &text) override;
    void searchBarSearchButtonClicked(SearchBar *searchBar) override;
    void searchBarCancelButtonClicked(SearchBar *searchBar) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupView();
    bool isSearching() const;
    // The matches of the search text (every beneficiary without one), grouped; the table and index follow.
    void buildTableViewIndexes();

    TableView *m_tableView = nullptr;
    SearchBar *m_searchBar = nullptr;
    SectionIndexView *m_sectionIndex = nullptr;
    QAction *m_addItem = nullptr;
    Beneficiaries m_beneficiaryArray;
    QList<Beneficiaries> m_indexes;
    bool m_searchBarActive = false;
};
