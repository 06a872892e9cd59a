#pragma once

#include "app/menu/NVMenuWrapper.h"
#include "platform/lists/CollectionViewCell.h"

class QLabel;
class TintedImageView;

// A row of the side menu: the item's title and an arrow. A parent's arrow points down, or up while its
// children show; a chosen child points right.
class MenuCell : public CollectionViewCell
{
    Q_OBJECT

public:
    static inline const QString reuseIdentifier = QStringLiteral("menuCell");

    explicit MenuCell(QWidget *parent = nullptr);

    const NVMenuWrapper::Ptr &item() const { return m_item; }
    void setItem(const NVMenuWrapper::Ptr &item);
    // The selected look (white on green) or the normal one (green on white).
    void updateSelection(bool selected);
    bool isSelectedLook() const { return m_selectedLook; }
    void setExpanded(bool expanded);

    QLabel *menuLabel() const { return m_menuLabel; }
    TintedImageView *cellArrow() const { return m_cellArrow; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateArrow();
    void layoutContent();

    NVMenuWrapper::Ptr m_item;
    QLabel *m_menuLabel;
    TintedImageView *m_cellArrow;
    bool m_selectedLook = false;
    bool m_expanded = false;
};
