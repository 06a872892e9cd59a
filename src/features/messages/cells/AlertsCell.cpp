#include "features/messages/cells/AlertsCell.h"

#include "platform/views/View.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QVBoxLayout>

AlertsCell::AlertsCell(QWidget *parent)
    : TableViewCell(identifier, parent),
      m_descriptionLabel(View::plainLabel(contentView(), 15, BrandPalette::brandGreen()))
{
    setBackgroundColor(BrandPalette::lightBackground());
    setSeparatorInset(0);
    m_descriptionLabel->setWordWrap(true);
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(15, 12, 15, 12);
    layout->addWidget(m_descriptionLabel);
}

void AlertsCell::setDescription(const QString &text)
{
    m_descriptionLabel->setText(text);
}
