#include "ui/cells/CellLabels.h"

#include "platform/views/View.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QVBoxLayout>

namespace CellLabels {

QLabel *caption(QWidget *parent)
{
    return View::cellLabel(parent, captionSize, BrandPalette::captionGray());
}

QLabel *value(QWidget *parent, const QColor &color)
{
    // A wrapping label: the cell label lays out only single lines, so the plain one serves.
    QLabel *label = View::plainLabel(parent, valueSize, color);
    label->setWordWrap(true);
    return label;
}

QVBoxLayout *stack(QWidget *contentView, const QList<QWidget *> &widgets)
{
    auto *layout = new QVBoxLayout(contentView);
    layout->setContentsMargins(margin, 8, margin, 8);
    layout->setSpacing(4);
    layout->addStretch();
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    return layout;
}

} // namespace CellLabels
