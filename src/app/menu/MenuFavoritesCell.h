#pragma once

#include "platform/lists/CollectionViewCell.h"

#include <memory>

class FavoritesWrapper;
class QAbstractButton;
class QLabel;
class TintedImageView;

// A favourite in the side menu: its alias on light green with a delete button, turning dark green while
// highlighted.
class MenuFavoritesCell : public CollectionViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "menuFavouriteCell";

    explicit MenuFavoritesCell(QWidget *parent = nullptr);

    std::shared_ptr<FavoritesWrapper> favorite() const { return m_favorite; }
    void setFavorite(std::shared_ptr<FavoritesWrapper> favorite);

    QLabel *nameLabel() const { return m_nameLabel; }
    QAbstractButton *deleteBtn() const;

    void setHighlighted(bool highlighted) override;

Q_SIGNALS:
    void deleteBtnPressed(MenuFavoritesCell *cell);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::shared_ptr<FavoritesWrapper> m_favorite;
    QLabel *m_nameLabel;
    QAbstractButton *m_deleteBtn;
    TintedImageView *m_deleteIcon;
};
