#include "support/FocusRingContrast.h"

#include "platform/views/ColorContrast.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

// A margin round the control, for a ring drawn on its edge.
constexpr int shotMargin = 4;
// Channels further apart than this changed; closer is the same colour rendered twice.
constexpr int sameColor = 12;
// How far to look for a pixel the focus left as it was.
constexpr int besideReach = 3;

QImage windowAround(QWidget *control)
{
    QWidget *top = control->window();
    const QRect place(control->mapTo(top, QPoint()), control->size());
    QApplication::processEvents();
    return top->grab(place.adjusted(-shotMargin, -shotMargin, shotMargin, shotMargin))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

bool differ(QRgb one, QRgb other)
{
    return std::abs(qRed(one) - qRed(other)) > sameColor || std::abs(qGreen(one) - qGreen(other)) > sameColor
        || std::abs(qBlue(one) - qBlue(other)) > sameColor;
}

// The colour most of the picture shows.
QRgb mostShown(const QImage &picture)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    }
    return std::max_element(counts.cbegin(), counts.cend()).key();
}

} // namespace

FocusRingContrast::Look FocusRingContrast::of(QWidget *control)
{
    const QImage focused = windowAround(control);
    control->clearFocus();
    const QImage unfocused = windowAround(control);
    // Back by the keyboard, but not as a Tab coming in from before it: a list would take that to its first row.
    control->setFocus(Qt::ShortcutFocusReason);
    QApplication::processEvents();

    const QRgb background = mostShown(unfocused);
    const auto changedAt = [&](int x, int y) { return differ(focused.pixel(x, y), unfocused.pixel(x, y)); };
    Look look;
    std::vector<double> ratios;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (!changedAt(x, y))
                continue;
            look.overDrawing += differ(unfocused.pixel(x, y), background);
            const QColor ring = focused.pixelColor(x, y);
            double ratio = ColorContrast::ratio(ring, unfocused.pixelColor(x, y));
            // The nearest unchanged pixel in each direction.
            for (const auto &[dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                for (int step = 1; step <= besideReach; ++step) {
                    const QPoint beside(x + dx * step, y + dy * step);
                    if (!focused.rect().contains(beside))
                        break;
                    if (!changedAt(beside.x(), beside.y())) {
                        ratio = std::min(ratio, ColorContrast::ratio(ring, focused.pixelColor(beside)));
                        break;
                    }
                }
            }
            ratios.push_back(ratio);
        }
    }
    if (ratios.empty())
        return look;
    std::nth_element(ratios.begin(), ratios.begin() + qsizetype(ratios.size() / 2), ratios.end());
    look.contrast = ratios[ratios.size() / 2];
    return look;
}
