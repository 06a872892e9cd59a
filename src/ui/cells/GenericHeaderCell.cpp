/*
 * Passes its own reuse identifier to the value line's protected constructor, which builds both
 * labels.
 */
#include "ui/cells/GenericHeaderCell.h"

GenericHeaderCell::GenericHeaderCell(QWidget *parent) : GenericValueCell(identifier, parent) {}
