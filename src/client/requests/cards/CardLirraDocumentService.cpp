#include "client/requests/cards/CardLirraDocumentService.h"

#include "client/models/cards/CardLirraUploadWrapper.h"

#include <QImage>

namespace {

// What makes two uploads the same: the document's type and its picture, by the digest of its pixels (its PNG is
// made only at the send).
ChangeIdentity documentIdentity(const QString &fileType, const QImage &image)
{
    return ChangeIdentity()
        .text(QStringLiteral("fileType"), fileType)
        .document(QStringLiteral("picture"),
                  QByteArray::fromRawData(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()));
}

} // namespace

CardLirraDocumentService::CardLirraDocumentService(RequestType method, const QString &path, const QImage &image,
                                                   const QString &fileType)
    : Service({.method = method,
               .path = path,
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<CardLirraUploadWrapper>(),
               // The part's type is the server's contract, odd as it is for a picture.
               .upload = FilePart{QStringLiteral("file"), QStringLiteral("file.png"), "multipart/form-data", {}},
               // A replacement puts the same picture in the same file again; an upload makes a new file, which
               // only its reply names.
               .unsafeToRepeat = method != PUT,
               .outcomeUnknownKey = method != PUT ? QStringLiteral("Error.OutcomeUnknown.Document.Msg") : QString(),
               .repeatHarmless = method == PUT,
               .identity = method != PUT ? documentIdentity(fileType, image) : ChangeIdentity()})
{
    setUploadImage(image);
    setQueryField(QStringLiteral("fileType"), fileType);
}
