#pragma once

#include <QList>
#include <QString>

#include <utility>

// The reformed spellings beside which the app writes "actual", "efectuada", "selecção", "Extractos", "correcta",
// "factura": for the checks that the texts a customer reads keep the app's one spelling.
namespace Orthography {

// Each a row name and a pattern that finds one family of them.
QList<std::pair<const char *, QString>> reformedSpellings();

} // namespace Orthography
