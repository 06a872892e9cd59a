/*
 * Requests the customer's image with the token and selects the picture decoder.
 */
#include "client/requests/profile/ImageDownloadService.h"

ImageDownloadService::ImageDownloadService()
    : Service({.path = QStringLiteral("customers/image"), .token = true, .decoder = Image})
{
}
