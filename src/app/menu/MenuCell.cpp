/*
 * Draws a menu row from its item and two flags, the selected look and the expanded state. Each
 * change ends in updateArrow(), which picks the image and then lays the row out again, since a
 * visible arrow takes width from the title. setItem() clears both flags, so updateSelection() and
 * setExpanded() have to be called after it.
 */
#include "app/menu/MenuCell.h"

#include "platform/NVLocalized.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/TintedImageView.h"

#include <QLabel>

namespace {

constexpr int menuCellMargin = 20;
constexpr int subItemIndent = 10;
constexpr int menuCellArrowSide = 25;

} // namespace

MenuCell::MenuCell(QWidget *parent)
    : CollectionViewCell(reuseIdentifier, parent),
      m_menuLabel(View::plainLabel(contentView(), 17, BrandPalette::brandGreen())),
      m_cellArrow(new TintedImageView(contentView()))
{
    // A long title, bold when chosen, takes a second line rather than losing its end.
    m_menuLabel->setWordWrap(true);
    updateSelection(false);
}

void MenuCell::setItem(const NVMenuWrapper::Ptr &item)
{
    m_item = item;
    m_expanded = false;
    QFont font = m_menuLabel->font();
    font.setPixelSize(item && item->isSubItem() ? 15 : 17);
    m_menuLabel->setFont(font);
    m_menuLabel->setText(item ? NVLocalized(item->title()) : QString());
    updateSelection(false);
}

void MenuCell::updateSelection(bool selected)
{
    m_selectedLook = selected;
    setBackgroundColor(selected ? BrandPalette::secondaryGreen() : QColor(Qt::white));
    QPalette palette = m_menuLabel->palette();
    palette.setColor(QPalette::WindowText, selected ? BrandPalette::lightBackground() : BrandPalette::brandGreen());
    m_menuLabel->setPalette(palette);
    updateArrow();
}

void MenuCell::setExpanded(bool expanded)
{
    m_expanded = expanded;
    updateArrow();
}

void MenuCell::updateArrow()
{
    QString name;
    // An empty name means no arrow: it is left so for a child not chosen, an item neither child
    // nor parent, and no item.
    if (m_item && m_item->isSubItem())
        name = m_selectedLook ? QStringLiteral("arrow_rigth") : QString();
    else if (m_item && m_item->actionType() == NVMenuWrapper::parent)
        name = m_expanded ? QStringLiteral("arrow_up") : QStringLiteral("arrow_down");
    m_cellArrow->setImage(name.isEmpty() ? QImage() : imageNamed(name));
    m_cellArrow->setTintColor(m_selectedLook ? BrandPalette::lightBackground() : BrandPalette::brandGreen());
    m_cellArrow->setVisible(!name.isEmpty());
    layoutContent();
}

void MenuCell::resizeEvent(QResizeEvent *event)
{
    CollectionViewCell::resizeEvent(event);
    layoutContent();
}

void MenuCell::layoutContent()
{
    const QRect content = contentView()->rect();
    const int indent = m_item && m_item->isSubItem() ? menuCellMargin + subItemIndent : menuCellMargin;
    // isHidden() is used because isVisible() stays false until the parents are shown too, and a
    // row laid out before that would leave the arrow no room.
    const int arrowRoom = !m_cellArrow->isHidden() ? menuCellArrowSide + menuCellMargin : 0;
    m_cellArrow->setGeometry(content.width() - menuCellMargin - menuCellArrowSide,
                             (content.height() - menuCellArrowSide) / 2, menuCellArrowSide, menuCellArrowSide);
    // In a row 300 wide, a child with an arrow gets 300 - 30 - 20 - 45 = 205 for its title, ending
    // at 235, 20 short of the arrow at 255.
    m_menuLabel->setGeometry(indent, 0, content.width() - indent - menuCellMargin - arrowRoom, content.height());
}
