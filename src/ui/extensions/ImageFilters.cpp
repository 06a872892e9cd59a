/*
 * Makes sepia and tinted copies of images; the source image is left unchanged. imageWithFilter
 * moves each pixel towards its sepia value by the intensity. imageWithColorFilter blends a colour
 * over an opaque copy, then masks the result with the source's alpha. painterMode picks the route
 * of a tint: a mode that QPainter has is done as one fill, the rest go pixel by pixel through
 * blendPixel. The Rgb helpers work on channels from 0 to 1, the sepia loop on 0 to 255.
 */
#include "ui/extensions/ImageFilters.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <array>
#include <optional>

namespace {

using Rgb = std::array<double, 3>;

// Modes the painter has, by the platform's number.
std::optional<QPainter::CompositionMode> painterMode(qint32 mode)
{
    using namespace ImageFilters;
    switch (mode) {
    case NormalBlendMode:
        return QPainter::CompositionMode_SourceOver;
    case MultiplyBlendMode:
        return QPainter::CompositionMode_Multiply;
    case ScreenBlendMode:
        return QPainter::CompositionMode_Screen;
    case OverlayBlendMode:
        return QPainter::CompositionMode_Overlay;
    case DarkenBlendMode:
        return QPainter::CompositionMode_Darken;
    case LightenBlendMode:
        return QPainter::CompositionMode_Lighten;
    case ColorDodgeBlendMode:
        return QPainter::CompositionMode_ColorDodge;
    case ColorBurnBlendMode:
        return QPainter::CompositionMode_ColorBurn;
    case SoftLightBlendMode:
        return QPainter::CompositionMode_SoftLight;
    case HardLightBlendMode:
        return QPainter::CompositionMode_HardLight;
    case DifferenceBlendMode:
        return QPainter::CompositionMode_Difference;
    case ExclusionBlendMode:
        return QPainter::CompositionMode_Exclusion;
    case ClearBlendMode:
        return QPainter::CompositionMode_Clear;
    case CopyBlendMode:
        return QPainter::CompositionMode_Source;
    case SourceInBlendMode:
        return QPainter::CompositionMode_SourceIn;
    case SourceOutBlendMode:
        return QPainter::CompositionMode_SourceOut;
    case SourceAtopBlendMode:
        return QPainter::CompositionMode_SourceAtop;
    case DestinationOverBlendMode:
        return QPainter::CompositionMode_DestinationOver;
    case DestinationInBlendMode:
        return QPainter::CompositionMode_DestinationIn;
    case DestinationOutBlendMode:
        return QPainter::CompositionMode_DestinationOut;
    case DestinationAtopBlendMode:
        return QPainter::CompositionMode_DestinationAtop;
    case XorBlendMode:
        return QPainter::CompositionMode_Xor;
    case PlusLighterBlendMode:
        return QPainter::CompositionMode_Plus;
    // The per-pixel modes land here together with unknown numbers, so an empty answer alone does
    // not mean the mode is unsupported; the caller also asks blendsPerPixel.
    default:
        return std::nullopt;
    }
}

// The weights add up to 1, so a grey of 0.5 has a lum of 0.5, and adding d to all three channels
// raises the lum by exactly d. setLum relies on this.
double lum(const Rgb &c)
{
    return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
}

// Pulls the channels towards the grey of the same lum until they fit in 0 to 1, which leaves the
// lum unchanged. (1.2, 0.6, 0.6) has a lum of 0.78 and becomes about (1, 0.686, 0.686). The lum,
// minimum and maximum are taken before the loop so that the three channels shrink by the same
// factor. The divisors are not zero as long as the lum itself lies within 0 to 1, as it does for
// setLum's targets here.
Rgb clipColor(Rgb c)
{
    const double l = lum(c);
    const double n = std::min({c[0], c[1], c[2]});
    const double x = std::max({c[0], c[1], c[2]});
    for (double &v : c) {
        if (n < 0)
            v = l + (v - l) * l / (l - n);
        if (x > 1)
            v = l + (v - l) * (1 - l) / (x - l);
    }
    return c;
}

Rgb setLum(Rgb c, double l)
{
    const double d = l - lum(c);
    for (double &v : c)
        v += d;
    return clipColor(c);
}

double sat(const Rgb &c)
{
    return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
}

// Spreads the channels so that the smallest becomes 0, the largest s, and the middle one keeps its
// relative place: (0.2, 0.5, 0.8) with s = 0.3 gives (0, 0.15, 0.3).
Rgb setSat(const Rgb &c, double s)
{
    // Channel numbers are sorted, not values, so each result goes back to its own channel.
    std::array<int, 3> order{0, 1, 2};
    std::sort(order.begin(), order.end(), [&c](int a, int b) { return c[a] < c[b]; });
    const double min = c[order[0]];
    const double max = c[order[2]];
    Rgb result{0, 0, 0};
    // A grey has no spread to scale and would divide by zero; it stays black here, and setLum then
    // lifts it to a grey.
    if (max > min) {
        result[order[1]] = (c[order[1]] - min) * s / (max - min);
        result[order[2]] = s;
    }
    return result;
}

// The modes without a painter counterpart, for an opaque backdrop b and source s.
Rgb blendPixel(qint32 mode, const Rgb &b, const Rgb &s)
{
    using namespace ImageFilters;
    switch (mode) {
    case HueBlendMode:
        // setSat shifts the lum, so setLum has to come last to bring back the backdrop's.
        return setLum(setSat(s, sat(b)), lum(b));
    case SaturationBlendMode:
        return setLum(setSat(b, sat(s)), lum(b));
    case ColorBlendMode:
        return setLum(s, lum(b));
    case LuminosityBlendMode:
        return setLum(b, lum(s));
    // Callers must check blendsPerPixel first, since any other mode would end up here too.
    // Channels of 0.7 and 0.5 give 0.2; 0.3 and 0.5 fall below zero and give 0.
    default: // PlusDarkerBlendMode
        return {std::max(0.0, b[0] + s[0] - 1), std::max(0.0, b[1] + s[1] - 1), std::max(0.0, b[2] + s[2] - 1)};
    }
}

bool blendsPerPixel(qint32 mode)
{
    using namespace ImageFilters;
    // The range test needs the four modes from hue to luminosity to keep consecutive numbers in
    // the enum.
    return (mode >= HueBlendMode && mode <= LuminosityBlendMode) || mode == PlusDarkerBlendMode;
}

// The image's colours, every pixel made opaque.
QImage opaqueCopy(const QImage &image)
{
    // This format stores colours not multiplied by alpha, so a half-transparent red becomes full
    // red rather than dark red when its alpha is raised.
    QImage canvas = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < canvas.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(canvas.scanLine(y));
        for (int x = 0; x < canvas.width(); ++x)
            line[x] = qRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
    }
    return canvas;
}

int channel(double value)
{
    return qBound(0, qRound(value * 255.0), 255);
}

} // namespace

namespace ImageFilters {

QImage imageWithFilter(const QImage &image, const QString &filterName, const QVariantMap &keysAndValues)
{
    if (image.isNull() || filterName != sepiaToneFilter)
        return {};
    // A missing intensity counts as 1; a value that does not convert to a number reads as 0 and
    // leaves the colours as they are.
    const double intensity = qBound(0.0, keysAndValues.value(intensityKey, 1.0).toDouble(), 1.0);
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const double r = qRed(line[x]);
            const double g = qGreen(line[x]);
            const double b = qBlue(line[x]);
            const double sepia[3] = {0.393 * r + 0.769 * g + 0.189 * b, 0.349 * r + 0.686 * g + 0.168 * b,
                                     0.272 * r + 0.534 * g + 0.131 * b};
            const double original[3] = {r, g, b};
            int out[3];
            // Full sepia can overshoot: white gives a red of 1.351 * 255, about 345, which is held
            // at 255.
            for (int i = 0; i < 3; ++i)
                out[i] = qBound(0, qRound(original[i] + (sepia[i] - original[i]) * intensity), 255);
            line[x] = qRgba(out[0], out[1], out[2], qAlpha(line[x]));
        }
    }
    return result;
}

QImage imageWithSepia(const QImage &image, double intensity)
{
    return imageWithFilter(image, sepiaToneFilter, {{intensityKey, intensity}});
}

QImage imageWithColorFilter(const QImage &image, const QColor &color, qint32 blendMode)
{
    const std::optional<QPainter::CompositionMode> mode = painterMode(blendMode);
    if (image.isNull() || (!mode && !blendsPerPixel(blendMode)))
        return {};
    QImage canvas = opaqueCopy(image);
    // At a ratio of 1 the painter's units are pixels, so the fill and the mask line up with the
    // canvas; the image's own ratio is put back at the end.
    canvas.setDevicePixelRatio(1);
    if (mode) {
        canvas = canvas.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // This painter ends with the block, before the masking painter opens on the same canvas;
        // an image takes only one active painter.
        QPainter painter(&canvas);
        painter.setCompositionMode(*mode);
        painter.fillRect(canvas.rect(), color);
    } else {
        const Rgb source{color.redF(), color.greenF(), color.blueF()};
        const double alpha = color.alphaF();
        for (int y = 0; y < canvas.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(canvas.scanLine(y));
            for (int x = 0; x < canvas.width(); ++x) {
                const Rgb backdrop{qRed(line[x]) / 255.0, qGreen(line[x]) / 255.0, qBlue(line[x]) / 255.0};
                const Rgb blended = blendPixel(blendMode, backdrop, source);
                // The colour's alpha sets how far each channel moves: from 0.2 towards a blended
                // 0.6 at alpha 0.5 gives 0.4, stored as 102.
                line[x] = qRgb(channel(backdrop[0] + (blended[0] - backdrop[0]) * alpha),
                               channel(backdrop[1] + (blended[1] - backdrop[1]) * alpha),
                               channel(backdrop[2] + (blended[2] - backdrop[2]) * alpha));
            }
        }
        canvas = canvas.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    // Only where the image is, as much as it is there.
    QPainter painter(&canvas);
    // This mode multiplies the canvas by the mask's alpha and ignores the mask's colours, so an
    // opaque canvas pixel under a half-transparent image pixel ends up half transparent.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QImage mask = image;
    mask.setDevicePixelRatio(1);
    painter.drawImage(0, 0, mask);
    painter.end();
    canvas.setDevicePixelRatio(image.devicePixelRatio());
    return canvas;
}

QImage imageWithColorFilter(const QImage &image, const QColor &color)
{
    return imageWithColorFilter(image, color, ColorBlendMode);
}

} // namespace ImageFilters
