/*
 * Finds a number row of a detail screen by its exact caption and returns its amount with the text
 * attributes kept.
 */
#include "support/DetailRows.h"

#include "app/shared/GenericDetailViewController.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/AttributedLabel.h"
#include "ui/cells/GenericNumberCell.h"

#include <QLabel>

namespace DetailRows {

AttributedString amount(GenericDetailViewController *screen, const QString &caption)
{
    CollectionView *rows = screen->collectionView();
    for (int item = 0; item < rows->numberOfItemsInSection(0); ++item) {
        // Rows of other kinds, or without a cell, give null and are skipped; the first matching
        // caption wins.
        auto *cell = qobject_cast<GenericNumberCell *>(rows->cellForItemAtIndexPath(IndexPath::forItem(item, 0)));
        if (cell && cell->lineLabel()->text() == caption)
            return cell->lineNumber()->attributedText();
    }
    return {};
}

} // namespace DetailRows
