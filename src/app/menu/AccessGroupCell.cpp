/*
 * Shows one access group as a coloured disc with initials beside two lines of text. The disc's
 * colour follows from the row number, the texts from the group, and the background from the
 * selection, which is set separately. The static naming functions share one test for personal
 * accounts, so the kind and the title agree on which groups are personal.
 */
#include "app/menu/AccessGroupCell.h"

#include "client/models/session/AccountGroupWrapper.h"
#include "platform/views/View.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

namespace {

constexpr int discSide = 40;
constexpr int accessGroupCellMargin = 10;
const QString personalAccounts = QStringLiteral("Contas Pessoais");

bool isPersonal(const AccountGroupWrapper &group)
{
    return group.type == u"PARTICULAR";
}

} // namespace

// Starting through setCellSelected gives the flag and the background the same state from the
// beginning.
AccessGroupCell::AccessGroupCell(QWidget *parent)
    : TableViewCell(reuseIdentifier, parent),
      m_initialsLabel(View::plainLabel(contentView(), 15, Qt::white)),
      m_nameLabel(View::plainLabel(contentView(), 15, BrandPalette::brandGreen())),
      m_kindLabel(View::plainLabel(contentView(), 12, BrandPalette::captionGray()))
{
    m_initialsLabel->setAlignment(Qt::AlignCenter);
    QFont bold = m_nameLabel->font();
    bold.setBold(true);
    m_nameLabel->setFont(bold);
    setCellSelected(false);
}

QColor AccessGroupCell::colorForCompanyAtIndex(int index)
{
    static const QList<QColor> colors{
        QColor::fromRgbF(0.91f, 0.45f, 0.02f), QColor::fromRgbF(0.91f, 0.02f, 0.02f),
        QColor::fromRgbF(0.03f, 0.76f, 0.33f), QColor::fromRgbF(0.63f, 0.76f, 0.03f),
        QColor::fromRgbF(0.02f, 0.70f, 0.91f), QColor::fromRgbF(0.03f, 0.27f, 0.76f),
        QColor::fromRgbF(0.58f, 0.03f, 0.76f), QColor::fromRgbF(0.76f, 0.03f, 0.61f),
    };
    // The colours repeat after eight rows: row 9 leaves 1 and gets the second colour, as row 1
    // does.
    const int remainder = index % colors.size();
    return remainder < 0 ? BrandPalette::brandGreen() : colors.at(remainder);
}

QString AccessGroupCell::kindOf(const AccountGroupWrapper &group)
{
    return isPersonal(group) ? personalAccounts : QStringLiteral("Empresas");
}

QString AccessGroupCell::titleOf(const AccountGroupWrapper &group)
{
    return isPersonal(group) ? personalAccounts : group.name;
}

// The colour is worked out here only, so a row number set later does not show until the next call.
// A null group empties the three texts, while the disc keeps its row's colour. A radius of half
// the side makes the square label round.
void AccessGroupCell::setGroup(const std::shared_ptr<AccountGroupWrapper> &group)
{
    m_initialsLabel->setText(group ? group->initials() : QString());
    m_initialsLabel->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                                       .arg(colorForCompanyAtIndex(m_indexRow).name())
                                       .arg(discSide / 2));
    m_nameLabel->setText(group ? group->name : QString());
    m_kindLabel->setText(group ? kindOf(*group) : QString());
}

void AccessGroupCell::setCellSelected(bool selected)
{
    m_cellSelected = selected;
    setBackgroundColor(selected ? BrandPalette::lightGreen() : QColor(Qt::white));
}

void AccessGroupCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    // The text starts at 10 + 40 + 10 = 60; in a content view 320 wide it gets 320 - 60 - 10 =
    // 250. At a height of 60 the disc sits at 10, centred, and the name ends at 32, where the kind
    // begins.
    const int textLeft = accessGroupCellMargin * 2 + discSide;
    const int textWidth = contentView()->width() - textLeft - accessGroupCellMargin;
    m_initialsLabel->setGeometry(accessGroupCellMargin, (contentView()->height() - discSide) / 2, discSide, discSide);
    m_nameLabel->setGeometry(textLeft, 10, textWidth, 22);
    m_kindLabel->setGeometry(textLeft, 32, textWidth, 18);
}
