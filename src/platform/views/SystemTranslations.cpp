#include "platform/views/SystemTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace SystemTranslations {

bool install()
{
    static const bool installed = [] {
        auto *translator = new QTranslator(QCoreApplication::instance());
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // "qtbase_pt_PT" falls back to "qtbase_pt" by itself; Debian ships Qt's own texts only as "pt_BR".
        for (const QString &name : {QStringLiteral("qtbase_pt_PT"), QStringLiteral("qtbase_pt_BR")}) {
            if (translator->load(name, folder))
                return QCoreApplication::installTranslator(translator);
        }
        delete translator;
        return false;
    }();
    return installed;
}

} // namespace SystemTranslations
