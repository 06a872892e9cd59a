#pragma once

#include "client/core/Service.h"

// One statement document as PDF bytes, by its holder's client number and its file name. Both are one path
// segment each, whatever they hold ("/", ".." and the like); a reply that is no PDF fails.
class ExtractDownloadService : public Service
{
public:
    ExtractDownloadService(const QString &externalId, const QString &fileName);
};
