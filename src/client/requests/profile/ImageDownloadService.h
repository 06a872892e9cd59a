#pragma once

#include "client/core/Service.h"

// The customer's photo, as a picture (a QImage); an empty reply is a success without one.
class ImageDownloadService : public Service
{
public:
    ImageDownloadService();
};
