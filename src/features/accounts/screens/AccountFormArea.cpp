/*
 * Sets up a scroll area around one content widget and makes the form's buttons on it, all in the
 * same style.
 */
#include "features/accounts/screens/AccountFormArea.h"

#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

AccountFormArea::AccountFormArea(QWidget *parent) : QScrollArea(parent), m_content(new QWidget)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    View::setBackgroundColor(m_content, BrandPalette::lightBackground());
    // The scroll area takes ownership of the content, which was made without a parent.
    setWidget(m_content);
    View::setBackgroundColor(viewport(), BrandPalette::lightBackground());
    // The content keeps the size its screen gives it and is not stretched to the viewport.
    setWidgetResizable(false);
}

ZELUIButton *AccountFormArea::addButton()
{
    auto *button = new ZELUIButton(m_content);
    button->setNormalBackgroundColor(Qt::white);
    button->setHighlitedBackgroundColor(BrandPalette::lightBackground());
    button->setNormalBorderColor(BrandPalette::lightGreen());
    button->setCornerRadius(5);
    return button;
}
