/*
 * Sets up one bold label in the constructor and lets a layout stretch it over the header, 20
 * pixels in from the left and right edges, so the title follows the header's size.
 */
#include "app/home/HomeHeader.h"

#include "platform/views/View.h"
#include "ui/style/BrandPalette.h"

#include <QHBoxLayout>
#include <QLabel>

HomeHeader::HomeHeader(const QString &title, QWidget *parent)
    : QWidget(parent),
      m_cellLabel(View::plainLabel(this, 14, BrandPalette::brandGreen()))
{
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    QFont bold = m_cellLabel->font();
    bold.setBold(true);
    m_cellLabel->setFont(bold);
    m_cellLabel->setText(title);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->addWidget(m_cellLabel);
}
