/*
 * Describes the PNG file part in the descriptor and hands over the picture afterwards; the
 * descriptor marks a repeated upload as harmless.
 */
#include "client/requests/profile/ImageUploadService.h"

#include <QImage>

ImageUploadService::ImageUploadService(const QImage &image)
    : Service({.method = POST,
               .path = QStringLiteral("customers/mobileimage"),
               .token = true,
               .upload = FilePart{QStringLiteral("image"), QStringLiteral("file.png"), "image/png", {}},
               .repeatHarmless = true})
{
    setUploadImage(image);
}
