#include "platform/views/DocumentFileName.h"

#include <algorithm>

namespace {

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

} // namespace

QString DocumentFileName::fromDocumentName(const QString &name)
{
    QString file = name;
    std::replace_if(file.begin(), file.end(), isControl, QLatin1Char('-'));
    file = file.trimmed();
    file.replace(QLatin1Char('/'), QLatin1Char('-'));
    file.replace(QLatin1Char('\\'), QLatin1Char('-'));
    // A leading dot hides the file; the save dialog takes a leading colon for one of the app's resources and a
    // leading tilde for a home folder, not for a name in the folder it shows.
    if (file.isEmpty() || QStringView(u".:~").contains(file.front()))
        file.prepend(QStringLiteral("documento"));
    return file;
}

bool DocumentFileName::holdsControl(const QString &name)
{
    return std::any_of(name.cbegin(), name.cend(), isControl);
}
