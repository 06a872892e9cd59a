#pragma once

#include "client/core/Service.h"

class QImage;

// The base of the two prepaid-card document uploads: the picture goes as PNG in one multipart part named
// "file", and the success gets the whole decoded reply (its "data.lirraFileView" names the file). A replacement
// (PUT) is harmless to repeat; an upload (POST) is not, and no read gives back a file its lost reply named.
class CardLirraDocumentService : public Service
{
public:
    // A null picture is missing: the call is refused before anything is sent. An upload names the document's type
    // (none for a replacement); its identity is that type and the picture.
    CardLirraDocumentService(RequestType method, const QString &path, const QImage &image,
                             const QString &fileType = {});
};
