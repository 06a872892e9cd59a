#pragma once

#include <QString>

class CollectionView;
class CollectionViewCell;
class GenericDetailLineWrapper;
class IndexPath;

// Registers the detail screen's cells and picks, fills and sizes the cell of a typed line. A line type without
// a cell of its own (11 and above) shows as a value line; a missing value shows "-".
class GenericCollectionManager
{
public:
    static constexpr int headerRowHeight = 70;
    static constexpr int lineRowHeight = 75;

    // Written after amounts ("MZN").
    QString currency() const { return m_currency; }
    void setCurrency(const QString &currency) { m_currency = currency; }
    // The amounts of a document about money that leaves the account (an operation the customer orders) read as
    // debits, whatever sign the reply gives them; otherwise the amount's own sign shows.
    bool amountsAreDebits() const { return m_amountsAreDebits; }
    void setAmountsAreDebits(bool debits) { m_amountsAreDebits = debits; }

    static void registerCellsOnCollectionView(CollectionView *collectionView);
    static CollectionViewCell *cellForTabSelectorOnCollection(CollectionView *collectionView);
    CollectionViewCell *cellForIndexPath(const IndexPath &indexPath, CollectionView *collectionView,
                                         const GenericDetailLineWrapper &line) const;

    static QString cellIdentifierForLine(const GenericDetailLineWrapper &line);
    void configureCell(CollectionViewCell *cell, const GenericDetailLineWrapper &line) const;
    static int heightForCellForLine(const GenericDetailLineWrapper &line);
    // 22 points for display type 2, else 16.
    static int fontPointSizeForLine(const GenericDetailLineWrapper &line);

private:
    QString m_currency;
    bool m_amountsAreDebits = false;
};
