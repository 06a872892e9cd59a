#include "ui/cells/FormCell.h"

#include "platform/views/View.h"
#include "ui/cells/CellLabels.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

FormCell::FormCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent),
      m_label(CellLabels::caption(contentView()))
{
    View::setBackgroundColor(contentView(), BrandPalette::lightBackground());
}

void FormCell::setLabelText(const QString &text)
{
    m_label->setText(text);
}

void FormCell::stack(QWidget *control)
{
    CellLabels::stack(contentView(), {m_label, control});
}
