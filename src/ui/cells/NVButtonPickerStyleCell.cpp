/*
 * Places a button with an arrow image between the form row's caption and message, and reports its
 * clicks with the cell itself as the argument. It opens nothing and keeps its title until
 * setBtnTitle is called, so showing a choice is up to the delegate's side.
 */
#include "ui/cells/NVButtonPickerStyleCell.h"

#include "platform/views/ImageNamed.h"
#include "ui/cells/NVButtonPickerStyleDelegate.h"
#include "ui/controls/ChooserButton.h"

NVButtonPickerStyleCell::NVButtonPickerStyleCell(QWidget *parent)
    : FormCell(identifier, parent),
      m_button(new ChooserButton(contentView()))
{
    m_button->setImage(imageNamed(QStringLiteral("arrow_down")));
    stack(m_button);
    connect(m_button, &QPushButton::clicked, this, &NVButtonPickerStyleCell::BtnPressed);
}

void NVButtonPickerStyleCell::setBtnTitle(const QString &title)
{
    m_button->setTitle(title);
}

void NVButtonPickerStyleCell::BtnPressed()
{
    if (m_delegate)
        m_delegate->didPressBtn(this);
}
