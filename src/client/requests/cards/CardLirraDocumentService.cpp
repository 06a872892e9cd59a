#include "client/requests/cards/CardLirraDocumentService.h"

#include "client/models/cards/CardLirraUploadWrapper.h"

#include <QImage>

CardLirraDocumentService::CardLirraDocumentService(RequestType method, const QString &path, const QImage &image)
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
               .repeatHarmless = method == PUT})
{
    setUploadImage(image);
}
