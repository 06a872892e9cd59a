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

enum class Upload { Accepted, NotAPicture, TooLarge };

// Whether an uploaded part is a picture in one of formats ("png", "jpeg") within the limits. The part is
// decoded only by the decoder of the format its sender declared (its type, or else its file name's
// extension), never by one guessed from the bytes: a vector or compressed drawing labelled as a raster
// picture fails to decode instead of being drawn at whatever size it asks.
Upload check(const SandboxPart &part, const QByteArrayList &formats, qsizetype maxBytes, int maxSide);

} // namespace SandboxPicture
