/*
 * Creates the coloured line as a child of the parent, leaving its geometry to the caller.
 */
#include "features/payments/cells/ParameterCellLook.h"

#include "platform/views/View.h"

#include <QWidget>

QWidget *ParameterCellLook::separator(QWidget *parent)
{
    auto *line = new QWidget(parent);
    View::setBackgroundColor(line, separatorColor());
    return line;
}
