#pragma once

#include "platform/views/AttributedString.h"

#include <QString>

class GenericDetailViewController;

// Reads the rows a detail screen shows, as a customer sees them.
namespace DetailRows {

// The amount of the shown number row captioned so; empty when no such row is on screen.
AttributedString amount(GenericDetailViewController *screen, const QString &caption);

} // namespace DetailRows
