#include "platform/views/SystemTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace SystemTranslations {

bool install()
{
    static QTranslator *const installed = [] {
        auto *translator = new QTranslator(QCoreApplication::instance());
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // "qtbase_pt_PT" falls back to "qtbase_pt" by itself; Debian ships Qt's own texts only as "pt_BR".
        for (const QString &name : {QStringLiteral("qtbase_pt_PT"), QStringLiteral("qtbase_pt_BR")}) {
            if (translator->load(name, folder) && QCoreApplication::installTranslator(translator))
                return translator;
        }
        delete translator;
        return static_cast<QTranslator *>(nullptr);
    }();
    return installed != nullptr;
}

} // namespace SystemTranslations
