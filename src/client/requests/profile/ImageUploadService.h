#pragma once

#include "client/core/Service.h"

class QImage;

// Uploads the customer's photo as PNG in one multipart part "image". The success gets the decoded reply as it
// came (RestService: uploads skip the envelope handling).
class ImageUploadService : public Service
{
public:
    // A null picture is missing: the call is refused before anything is sent.
    explicit ImageUploadService(const QImage &image);
};
