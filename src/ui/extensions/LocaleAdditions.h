#pragma once

#include <QLocale>

namespace LocaleAdditions {

// The locale of the customer's first preferred language, by its language code alone ("pt" of "pt-PT").
QLocale localeForPreferredLanguage();

} // namespace LocaleAdditions
