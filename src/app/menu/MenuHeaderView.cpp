/*
 * Builds the header's widgets once and places them by hand on each resize; the header itself
 * connects no button, and its accessors hand the parts out. The name and the group text are kept
 * whole and fitted to their labels again whenever a text or the header's size changes, so a wider
 * header can show more of them. The account button is laid out a little larger than its text, and
 * its children are placed in its own coordinates.
 */
#include "app/menu/MenuHeaderView.h"

#include "app/menu/MenuGroupArrow.h"
#include "platform/NVLocalized.h"
#include "platform/views/FocusRing.h"
#include "platform/views/IconNamed.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include <utility>

namespace {

constexpr int menuHeaderViewMargin = 15;
constexpr int topHeight = 150;
constexpr int menuHeaderViewIconSide = 32;
// The keyboard's ring lies this far inside a header button's edge, clear of its icon and its text.
constexpr int headerRingInset = 1;
// The account group's button reaches this far round its text, for the ring to pass outside it.
constexpr int profileRingRoom = 5;

QPushButton *iconButton(const QString &image, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setIcon(iconNamed(image));
    button->setIconSize(QSize(24, 24));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    // The ring's inset is shared with the account group's button, so the keyboard focus looks the
    // same on both kinds.
    FocusRing::setInset(button, headerRingInset);
    // Sized at once: the badges place themselves from it.
    button->resize(menuHeaderViewIconSide + 4, menuHeaderViewIconSide);
    return button;
}

ZELUIButton *modeButton(const QString &title, QWidget *parent)
{
    auto *button = new ZELUIButton(title, parent);
    button->setTitleColor(BrandPalette::brandGreen());
    button->setHighlitedBackgroundColor(BrandPalette::lightGreen());
    return button;
}

// The text as it fits on two wrapped lines of that width: whole, or elided with "…".
QString onTwoLines(const QFontMetrics &metrics, const QString &text, int width)
{
    const QRect area(0, 0, width, 10000);
    // Two lines are measured in the label's own font, so the limit follows the font and not a
    // fixed pixel height.
    const int twoLines = metrics.boundingRect(area, Qt::TextWordWrap, QStringLiteral("A\nA")).height();
    const auto fits = [&](const QString &shown) {
        return metrics.boundingRect(area, Qt::TextWordWrap, shown).height() <= twoLines;
    };
    // The first round tries the whole text, later ones a text elided to ever less room. Two full
    // widths are only an upper bound: words wrap before the edge, so a text that short can still
    // need three lines. With a width of 100 and an average character of 7, the rooms tried are 200
    // (whole), then 193, 186 and so on.
    for (int room = 2 * width; room > 0; room -= metrics.averageCharWidth()) {
        const QString shown = room == 2 * width ? text : metrics.elidedText(text, Qt::ElideRight, room);
        if (fits(shown))
            return shown;
    }
    // Reached when even the shortest try needs too much height, or at once when the width is zero
    // or less.
    return QString();
}

} // namespace

MenuHeaderView::MenuHeaderView(QWidget *parent)
    : QWidget(parent),
      m_photo(new QLabel(this)),
      m_nameLabel(View::plainLabel(this, 17, Qt::white)),
      m_profileBtn(new QPushButton(this)),
      m_accountTypeLabel(View::plainLabel(m_profileBtn, 13, BrandPalette::lightGreen())),
      m_topArrow(new MenuGroupArrow(m_profileBtn)),
      m_viewTimer(new QWidget(this)),
      m_expiresInInfoLabel(View::plainLabel(m_viewTimer, 11, BrandPalette::lightBackground())),
      m_expiresInLabel(View::plainLabel(m_viewTimer, 15, Qt::white)),
      m_messagesBtn(iconButton(QStringLiteral("icon_messages"), this)),
      m_alertsBtn(iconButton(QStringLiteral("icon_alerts"), this)),
      m_exitBtn(iconButton(QStringLiteral("icon_exit"), this)),
      m_menuBtn(modeButton(NVLocalized("MENU_MODE_MENU"), this)),
      m_favoritesBtn(modeButton(NVLocalized("MENU_MODE_FAVORITES"), this))
{
    View::setBackgroundColor(this, BrandPalette::brandGreen());
    QFont bold = m_nameLabel->font();
    bold.setBold(true);
    m_nameLabel->setFont(bold);
    m_expiresInLabel->setFont(bold);
    m_profileBtn->setFlat(true);
    m_profileBtn->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    FocusRing::setInset(m_profileBtn, headerRingInset);
    // The button's style sheet reaches its children: the label says its colour the same way.
    m_accountTypeLabel->setStyleSheet(QStringLiteral("color: %1;").arg(BrandPalette::lightGreen().name()));
    // A company's name takes two lines before it gives way.
    m_accountTypeLabel->setWordWrap(true);
    m_accountTypeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_topArrow->setTintColor(Qt::white);
    m_expiresInInfoLabel->setAlignment(Qt::AlignCenter);
    m_expiresInLabel->setAlignment(Qt::AlignCenter);
    // The selector in the style sheet names this widget alone, so the background and the round
    // corners do not spread to the two labels inside it.
    m_viewTimer->setObjectName(QStringLiteral("viewTimer"));
    m_viewTimer->setStyleSheet(QStringLiteral("#viewTimer { background: %1; border-radius: 6px; }")
                                   .arg(BrandPalette::secondaryGreen().name()));
    m_viewTimer->setAttribute(Qt::WA_StyledBackground);
    // The mode buttons get their first colours here, menu mode being the one the controller starts
    // in too.
    setMenuMode(true);
}

void MenuHeaderView::setName(const QString &name)
{
    m_name = name;
    showTexts();
}

void MenuHeaderView::setAccountType(const QString &accountType)
{
    m_accountType = accountType;
    showTexts();
}

void MenuHeaderView::showTexts()
{
    // Always cut from the whole name: cutting the text already shown could never bring letters
    // back when the label grows.
    m_nameLabel->setText(m_nameLabel->fontMetrics().elidedText(m_name, Qt::ElideRight, m_nameLabel->width()));
    m_accountTypeLabel->setText(
        onTwoLines(m_accountTypeLabel->fontMetrics(), m_accountType, m_accountTypeLabel->width()));
}

void MenuHeaderView::setMenuMode(bool menu)
{
    m_menuBtn->setNormalBackgroundColor(menu ? BrandPalette::lightBackground() : QColor(Qt::white));
    m_favoritesBtn->setNormalBackgroundColor(menu ? QColor(Qt::white) : BrandPalette::lightBackground());
}

void MenuHeaderView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int textLeft = menuHeaderViewMargin * 2 + photoSide;
    // What is left between the photo and the exit button, with margins. At a width of 320 the
    // texts start at 90 and are 168 wide, so they end at 258; the exit button starts at 269.
    const int textWidth = w - textLeft - menuHeaderViewIconSide - menuHeaderViewMargin * 2;
    m_photo->setGeometry(menuHeaderViewMargin, 30, photoSide, photoSide);
    m_nameLabel->setGeometry(textLeft, 32, textWidth, 22);
    // The texts stay in line with the name above; the button takes the room round them.
    const int room = profileRingRoom;
    // At a width of 320 this is x 85, y 53, 178 by 46. The label inside starts at 5, which is 90
    // in the header, right under the name.
    m_profileBtn->setGeometry(textLeft - room, 58 - room, textWidth + 2 * room, 36 + 2 * room);
    m_accountTypeLabel->setGeometry(room, room + 2, textWidth - 22, 34);
    // The arrow's right edge meets the end of the name above; the label is 22 narrower than the
    // text room, which leaves 6 pixels between it and the arrow.
    m_topArrow->setGeometry(room + textWidth - 16, room + 4, 16, 16);
    // The button is 4 wider than the icon side, so its right edge lies exactly one margin from the
    // header's.
    m_exitBtn->move(w - menuHeaderViewMargin - menuHeaderViewIconSide - 4, 30);
    m_messagesBtn->move(menuHeaderViewMargin - 4, 104);
    m_alertsBtn->move(menuHeaderViewMargin + menuHeaderViewIconSide + 14, 104);
    m_viewTimer->setGeometry(w - menuHeaderViewMargin - 130, 100, 130, 40);
    m_expiresInInfoLabel->setGeometry(0, 3, 130, 16);
    m_expiresInLabel->setGeometry(0, 19, 130, 18);
    m_menuBtn->setGeometry(0, topHeight, w / 2, headerHeight - topHeight);
    // Takes the rest and not a second half: at an odd width of 321 the buttons are 160 and 161
    // wide and leave no gap.
    m_favoritesBtn->setGeometry(w / 2, topHeight, w - w / 2, headerHeight - topHeight);
    // Last, because the texts are fitted to the label widths set above.
    showTexts();
}
