// libFuzzer's entry point for the file name offered for a document the server named: any bytes, as the UTF-8
// name. The name must stay one visible file name in the folder the save dialog shows.
#include "platform/views/DocumentFileName.h"

#include <QDir>
#include <QFileInfo>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString name = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString file = DocumentFileName::fromDocumentName(name);
    static const QDir folder(QStringLiteral("/folder"));
    const QString path = QDir::cleanPath(folder.filePath(file));
    if (file.isEmpty() || file.startsWith(QLatin1Char('.')) || DocumentFileName::holdsControl(file)
        || QFileInfo(path).path() != folder.path() || QFileInfo(path).fileName() != file)
        std::abort();
    return 0;
}
