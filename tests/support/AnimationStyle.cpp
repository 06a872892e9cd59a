/*
 * Lays a proxy over the application's style that answers the animation duration with zero while a
 * flag is set.
 */
#include "support/AnimationStyle.h"

#include <QApplication>
#include <QPointer>

void AnimationStyle::setInstant(bool instant)
{
    // The application owns the style, and drops it when another is set.
    static QPointer<AnimationStyle> installed;
    // Null on the first call and again once the application has dropped the style; both times a
    // new one is installed.
    if (!installed) {
        installed = new AnimationStyle;
        QApplication::setStyle(installed);
    }
    installed->m_instant = instant;
}

int AnimationStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                              QStyleHintReturn *returnData) const
{
    if (hint == SH_Widget_Animation_Duration && m_instant)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
