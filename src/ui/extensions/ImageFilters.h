#pragma once

#include <QVariantMap>
#include <QtGlobal>

class QColor;
class QImage;
class QString;

// Filtered and tinted copies of images. Of the platform's named filters only the sepia tone is known here; a
// tint blends a colour into the image with one of the platform's blend modes, keeping the image's alpha.
namespace ImageFilters {

// The platform's blend modes by number; "Color" keeps the image's luminosity under the colour's hue and saturation.
enum BlendMode : qint32 {
    NormalBlendMode = 0,
    MultiplyBlendMode = 1,
    ScreenBlendMode = 2,
    OverlayBlendMode = 3,
    DarkenBlendMode = 4,
    LightenBlendMode = 5,
    ColorDodgeBlendMode = 6,
    ColorBurnBlendMode = 7,
    SoftLightBlendMode = 8,
    HardLightBlendMode = 9,
    DifferenceBlendMode = 10,
    ExclusionBlendMode = 11,
    HueBlendMode = 12,
    SaturationBlendMode = 13,
    ColorBlendMode = 14,
    LuminosityBlendMode = 15,
    ClearBlendMode = 16,
    CopyBlendMode = 17,
    SourceInBlendMode = 18,
    SourceOutBlendMode = 19,
    SourceAtopBlendMode = 20,
    DestinationOverBlendMode = 21,
    DestinationInBlendMode = 22,
    DestinationOutBlendMode = 23,
    DestinationAtopBlendMode = 24,
    XorBlendMode = 25,
    PlusDarkerBlendMode = 26,
    PlusLighterBlendMode = 27,
};

inline const QString sepiaToneFilter = QStringLiteral("CISepiaTone");
inline const QString intensityKey = QStringLiteral("inputIntensity");

// The image through the named filter with the given inputs; a filter unknown here, or a null image, gives a null
// image.
QImage imageWithFilter(const QImage &image, const QString &filterName, const QVariantMap &keysAndValues);
// Sepia tone of the intensity (0 the image as it is, 1 full sepia; 1 when not given).
QImage imageWithSepia(const QImage &image, double intensity);
// The colour blended into the image by the mode, where the image is (its alpha kept); an unknown mode gives a
// null image.
QImage imageWithColorFilter(const QImage &image, const QColor &color, qint32 blendMode);
// With the colour blend mode.
QImage imageWithColorFilter(const QImage &image, const QColor &color);

} // namespace ImageFilters
