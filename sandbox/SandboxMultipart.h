#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

// One part of a multipart/form-data body.
struct SandboxPart
{
    QString name;
    QString fileName;       // empty for a plain field
    QByteArray contentType; // as sent; empty when the part has none
    QByteArray data;
    // Of a part that declares a picture, read before the bank sees it (SandboxPicture::read): its size by its
    // header (invalid when it has none), the work its decoding takes (SandboxLimits::maxPictureWork), and whether
    // it decoded whole.
    QSize pictureSize{};
    qint64 pictureWork = 0;
    bool pictureDecodes = false;
};

// Reads multipart/form-data bodies (uploads of photos and documents), within limits, so that a broken or huge
// upload is refused rather than taken in.
class SandboxMultipart
{
public:
    struct Result
    {
        QList<SandboxPart> parts;
        QString error; // why the body was refused, in Portuguese; empty when it was read
    };

    // contentType is the request's whole Content-Type header, which carries the boundary.
    static Result parse(const QByteArray &contentType, const QByteArray &body);
};
