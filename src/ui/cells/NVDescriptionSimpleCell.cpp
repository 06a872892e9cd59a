/*
 * Shows a caption over a description that may wrap. Setting the description also runs the layout,
 * so the label has its new geometry when the call returns, without waiting for the event loop.
 */
#include "ui/cells/NVDescriptionSimpleCell.h"

#include "platform/views/View.h"
#include "ui/cells/CellLabels.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QLayout>

NVDescriptionSimpleCell::NVDescriptionSimpleCell(QWidget *parent)
    : TableViewCell(identifier, parent),
      m_label(CellLabels::caption(contentView())),
      m_descriptionLabel(CellLabels::value(contentView(), BrandPalette::brandGreen()))
{
    View::setBackgroundColor(contentView(), BrandPalette::lightBackground());
    // This also gives the content view the layout that setDescriptionText activates, so it has to
    // run before any text is set.
    CellLabels::stack(contentView(), {m_label, m_descriptionLabel});
}

void NVDescriptionSimpleCell::setLabelText(const QString &text)
{
    m_label->setText(text);
}

void NVDescriptionSimpleCell::setDescriptionText(const QString &text)
{
    m_descriptionLabel->setText(text);
    // The stack gives the wrapped label the height of its text at once.
    contentView()->layout()->activate();
}
