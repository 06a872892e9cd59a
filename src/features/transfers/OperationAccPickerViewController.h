#pragma once

#include "app/base/GenericViewController.h"
#include "platform/lists/CollectionViewDataSource.h"
#include "platform/lists/CollectionViewDelegate.h"

#include <QStringList>

#include <memory>

class BankAccountWrapper;
class BrandBand;
class CollectionView;
class SessionCalls;

// The first screen of a transfer: the customer's accounts as cards, one per row, to pick the account the money
// leaves. The chosen card opens the transfer form with that account (or, from the side menu's item 72, the
// category payment form). The payment account picker subclasses it and reacts to a chosen card its own way.
// Every picker still in a navigation stack loads its accounts again when updateAccountsNotification is posted.
class OperationAccPickerViewController : public GenericViewController,
                                         public CollectionViewDataSource,
                                         public CollectionViewDelegate
{
    Q_OBJECT

public:
    static constexpr const char *updateAccountsNotification = "notificationForUpdatingAccounts";
    static constexpr int cardHeight = 130;
    // The side menu's item that opens the category payment form instead of a transfer.
    static constexpr qint64 paymentsMenuIdentifier = 72;

    explicit OperationAccPickerViewController(SessionCalls &calls, QWidget *parent = nullptr);
    ~OperationAccPickerViewController() override;

    // Filters, set before the screen loads; they act on each account list that arrives.
    bool shouldShowOnlyDOAccounts() const { return m_showOnlyDOAccounts; }
    void setShowOnlyDOAccounts(bool only) { m_showOnlyDOAccounts = only; }
    bool shouldExcludeAccountsNature19() const { return m_excludeAccountsNature19; }
    void setExcludeAccountsNature19(bool exclude) { m_excludeAccountsNature19 = exclude; }
    QStringList allowedCurrency() const { return m_allowedCurrency; }
    void setAllowedCurrency(const QStringList &currencies) { m_allowedCurrency = currencies; }

    const QList<std::shared_ptr<BankAccountWrapper>> &accountArray() const { return m_accountArray; }
    // Keeps the accounts that pass the filters, in the list's order, and shows them.
    void setAccountArray(const QList<std::shared_ptr<BankAccountWrapper>> &accounts);
    // Loads the accounts again (also the retry and the notification's action).
    void updateAccounts();

    CollectionView *collectionView() const { return m_collectionView; }
    BrandBand *topSelectedView() const { return m_topSelectedView; }

    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSize sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QMargins insetForSectionAtIndex(CollectionView *collectionView, int section) override;
    int minimumInteritemSpacingForSectionAtIndex(CollectionView *collectionView, int section) override;
    int minimumLineSpacingForSectionAtIndex(CollectionView *collectionView, int section) override;
    // Opens the next screen 0.2 s later; a tap while that push is pending does nothing.
    void didSelectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didDeselectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    // Tints the card's check mark: chosen or not.
    void setCardChosen(const IndexPath &indexPath, bool chosen);
    // Between a chosen card and its screen's push, and until the picker shows again: further cards do nothing.
    bool isPushPending() const { return m_pushPending; }
    // Pushes the screen 0.2 s later; a push pending marks the picker busy until it appears again.
    void pushLater(ViewController *screen);

private:
    void didPressBtnOnEmptyView();

    CollectionView *m_collectionView = nullptr;
    BrandBand *m_topSelectedView = nullptr;
    QList<std::shared_ptr<BankAccountWrapper>> m_accountArray;
    QStringList m_allowedCurrency;
    bool m_showOnlyDOAccounts = false;
    bool m_excludeAccountsNature19 = false;
    bool m_pushPending = false;
};
