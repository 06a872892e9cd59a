#pragma once

#include <QProxyStyle>

// The application's style with its animations' duration in the tests' hands. The views read that duration as a
// desktop's "animations off" (ViewAnimation): instant, every animation ends at once and every delay of the screens
// runs at once; otherwise the style's own duration holds and animations run in time.
class AnimationStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Puts this style over the application's on first use.
    static void setInstant(bool instant);

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

private:
    AnimationStyle() = default;

    bool m_instant = false;
};
