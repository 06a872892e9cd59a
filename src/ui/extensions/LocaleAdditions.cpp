/*
 * Builds a locale from the system's first interface language; value(0) gives an empty string when
 * the list is empty, where plain indexing would fail.
 */
#include "ui/extensions/LocaleAdditions.h"

namespace LocaleAdditions {

QLocale localeForPreferredLanguage()
{
    return QLocale(QLocale::system().uiLanguages().value(0).section(QLatin1Char('-'), 0, 0));
}

} // namespace LocaleAdditions
