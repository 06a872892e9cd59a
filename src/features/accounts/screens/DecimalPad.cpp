#include "features/accounts/screens/DecimalPad.h"

#include <QRegularExpression>

namespace DecimalPad {

bool accepts(const QString &text)
{
    static const QRegularExpression typed(QStringLiteral("^[0-9]*([.,][0-9]{0,2})?$"));
    return typed.match(text).hasMatch();
}

} // namespace DecimalPad
