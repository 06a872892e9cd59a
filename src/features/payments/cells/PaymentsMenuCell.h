#pragma once

#include "platform/lists/CollectionViewCell.h"

class QLabel;
class RemoteImageView;
class TintedImageView;

// A row of the payments menu: a logo (tag 1), the node's name (tag 2) and an arrow (tag 3). At the top level
// (categoryIdentifier) the logo sits in a round container with a shadow; below it the logo itself is round.
class PaymentsMenuCell : public CollectionViewCell
{
    Q_OBJECT

public:
    static constexpr const char *categoryIdentifier = "cell-item-category";
    static constexpr const char *itemIdentifier = "cell-item";
    static constexpr int logoTag = 1;
    static constexpr int titleTag = 2;
    static constexpr int arrowTag = 3;

    enum class Style { Category, Item };

    explicit PaymentsMenuCell(Style style, QWidget *parent = nullptr);

    RemoteImageView *logoView() const { return m_logoView; }
    // What the logo shows while it loads, and for a node with no logo or one that cannot be had: the first letter
    // of the name on a light disc, alike at every level.
    void setPlaceholderName(const QString &name);
    QLabel *titleLabel() const { return m_titleLabel; }
    TintedImageView *arrowView() const { return m_arrowView; }

private:
    RemoteImageView *m_logoView;
    QLabel *m_titleLabel;
    TintedImageView *m_arrowView;
};
