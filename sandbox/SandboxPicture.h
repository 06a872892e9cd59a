#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QSize>
#include <QString>

struct SandboxPart;

// Pictures that the stand-in bank serves (profile photos, card images) and takes in. Needs a QGuiApplication.
namespace SandboxPicture {

// A PNG of the size asked: a plain background with the label in its middle.
QByteArray png(QSize size, const QString &label = {});

enum class Upload { Accepted, NotAPicture, TooLarge, TooManyPixels };

// Whether the part declares a picture in a format that read() reads (PNG or JPEG).
bool declaresPicture(const SandboxPart &part);
// Reads the picture that the part declares into its pictureSize and pictureDecodes: its header, then the whole
// picture only when its header's pixels are within SandboxLimits::maxPicturePixels. Only the decoder of the
// format its sender declared (its type, or else its file name's extension) reads it, never one guessed from the
// bytes: a vector or compressed drawing labelled as a raster picture fails to decode instead of being drawn at
// whatever size it asks. Any thread.
void read(SandboxPart &part);
// Whether an uploaded part, read(), is a picture in one of formats ("png", "jpeg") within the limits and
// SandboxLimits::maxPicturePixels; decodes nothing.
Upload check(const SandboxPart &part, const QByteArrayList &formats, qsizetype maxBytes, int maxSide);

} // namespace SandboxPicture
