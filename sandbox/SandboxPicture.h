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

enum class Upload { Accepted, NotAPicture, TooLarge, TooManyPixels, TooMuchWork };

// Whether the part declares a picture in one of formats ("png", "jpeg"), which read() reads.
bool declaresPicture(const SandboxPart &part, const QByteArrayList &formats);
// Reads the picture that the part declares, when it is of one of formats, into its pictureSize, pictureWork and
// pictureDecodes: its header (and a JPEG's markers), then the whole picture only when its header's pixels are
// within SandboxLimits::maxPicturePixels and its work within SandboxLimits::maxPictureWork, so that no picture
// takes longer than the largest allowed. Only the decoder of the format its sender declared (its type, or else
// its file name's extension) reads it, never one guessed from the bytes: a vector or compressed drawing labelled
// as a raster picture fails to decode instead of being drawn at whatever size it asks. Any thread.
void read(SandboxPart &part, const QByteArrayList &formats);
// Whether an uploaded part, read() with formats, is a picture in one of them within the limits,
// SandboxLimits::maxPicturePixels and SandboxLimits::maxPictureWork; decodes nothing.
Upload check(const SandboxPart &part, const QByteArrayList &formats, qsizetype maxBytes, int maxSide);

} // namespace SandboxPicture
