#pragma once

#include "features/payments/cells/PaymentParameterCell.h"

#include <QVariant>

class QLabel;

// One chosen item as a centred line: a row of the drop-down overlay, or a form row showing the value bound to
// its key. A text describes itself; a recharge option or a package by its name.
class ItemDescriptionCell : public PaymentParameterCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "cell-simple-item";
    static constexpr int labelTag = 1;
    static constexpr int separatorTag = 7;
    static constexpr int minimumHeight = 40;

    explicit ItemDescriptionCell(QWidget *parent = nullptr);

    // A bound cell's item is the value under its key, which also replaces the one stored.
    QVariant item();
    // Stored only; setup or a binding redraws.
    void setItem(const QVariant &item) { m_item = item; }

    QLabel *label() const { return m_label; }
    QWidget *viewSeparator() const { return m_viewSeparator; }

    void setup() override;

    // The text an item shows; null for an item that cannot be shown.
    static QString descriptionOf(const QVariant &item);
    // The height the cell needs to show the item at that width.
    static int expectedHeightForItem(const QVariant &item, int width);

protected:
    ItemDescriptionCell(const QString &reuseIdentifier, QWidget *parent);
    void resizeEvent(QResizeEvent *event) override;
    virtual void layoutSubviews();

    // The rows of the package and recharge cells: a grey title at x 25 and a green value right of it.
    QLabel *makeTitleLabel(const char *key);
    QLabel *makeValueLabel();
    // The longest title (by characters, the later one on a tie) measured within the size, plus 8.
    static int titleColumnWidth(const QSize &within);
    // The height of the item's text in the value font at that width, at least one row.
    static int firstRowHeight(const QVariant &item, int width);
    // The height of the rows cell for the item: its first row, the gap and the rows below it.
    static int expectedRowsHeight(const QVariant &item, int width, int rowsBelow);
    // The first row's height on this cell: the bound value's text, or one row while unbound.
    int boundFirstRowHeight();
    // A title and its value side by side at y.
    void placeRow(QLabel *title, QLabel *value, int y, int height);
    // The width of the title column, computed within the cell's width while it is 0.
    int titleWidth();
    // At creation of a cell with rows.
    void computeTitleWidth();

private:
    QVariant m_item;
    QLabel *m_label;
    QWidget *m_viewSeparator;
    int m_titleWidth = 0;
};
