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
               .unsafeToRepeat = true,
               .outcomeUnknownKey = QStringLiteral("Error.OutcomeUnknown.Document.Msg")})
{
    setUploadImage(image);
}
