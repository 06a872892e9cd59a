/*
 * Shows a favourite's alias beside a delete button, on a rounded background it paints itself. The
 * cell deletes nothing: a press goes out as deleteBtnPressed with the cell, from which the
 * receiver reads favorite(). setHighlighted() recolours background, name and icon together, and
 * the constructor calls it once for the normal colours.
 */
#include "app/menu/MenuFavoritesCell.h"

#include "client/models/transfers/FavoritesWrapper.h"
#include "platform/NVLocalized.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/TintedImageView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal menuFavoritesCellCornerRadius = 5;
constexpr int buttonSide = 40;

} // namespace

MenuFavoritesCell::MenuFavoritesCell(QWidget *parent)
    : CollectionViewCell(QString::fromLatin1(identifier), parent),
      m_nameLabel(View::plainLabel(contentView(), 15, BrandPalette::brandGreen())),
      m_deleteBtn(new ZELUIButton(contentView())),
      m_deleteIcon(new TintedImageView(imageNamed(QStringLiteral("icon_favorite_delete")), m_deleteBtn))
{
    m_deleteBtn->setAccessibleName(NVLocalized("MENU_FAVORITE_DELETE"));
    m_deleteBtn->setFixedSize(buttonSide, buttonSide);
    // The button's size is fixed before this because rect() is read just once: 40 less 10 on each
    // side leaves a 20 by 20 icon.
    m_deleteIcon->setGeometry(m_deleteBtn->rect().adjusted(10, 10, -10, -10));
    connect(m_deleteBtn, &QAbstractButton::clicked, this, [this] { Q_EMIT deleteBtnPressed(this); });

    auto *layout = new QHBoxLayout(contentView());
    layout->setContentsMargins(15, 0, 0, 0);
    layout->setSpacing(5);
    // The stretch of 1 gives the name all the spare width, while the button keeps its fixed size.
    layout->addWidget(m_nameLabel, 1);
    layout->addWidget(m_deleteBtn);
    setHighlighted(false);
}

QAbstractButton *MenuFavoritesCell::deleteBtn() const
{
    return m_deleteBtn;
}

void MenuFavoritesCell::setFavorite(std::shared_ptr<FavoritesWrapper> favorite)
{
    m_favorite = std::move(favorite);
    // The alias is read only here, so a later change to it shows once the favourite is set again.
    // A null favourite empties the name.
    m_nameLabel->setText(m_favorite ? m_favorite->alias : QString());
}

void MenuFavoritesCell::setHighlighted(bool highlighted)
{
    CollectionViewCell::setHighlighted(highlighted);
    const QColor text = highlighted ? BrandPalette::lightBackground() : BrandPalette::brandGreen();
    setBackgroundColor(highlighted ? BrandPalette::brandGreen() : BrandPalette::lightGreen());
    QPalette palette = m_nameLabel->palette();
    palette.setColor(QPalette::WindowText, text);
    m_nameLabel->setPalette(palette);
    m_deleteIcon->setTintColor(text);
}

void MenuFavoritesCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The base paintEvent() is not called: just this shape is filled, and the corners outside it
    // are left unpainted.
    shape.addRoundedRect(QRectF(rect()), menuFavoritesCellCornerRadius, menuFavoritesCellCornerRadius);
    painter.fillPath(shape, backgroundColor());
}
