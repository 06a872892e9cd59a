/*
 * Keeps errors and resolution keys in the order they come and, given an event list, adds "told" or
 * "resolved" to it.
 */
#include "support/RecordingScreen.h"

RecordingScreen::RecordingScreen(QStringList *events) : m_events(events) {}

void RecordingScreen::tellFailure(const Error &error, const CallPolicy::Telling &)
{
    errors.append(error);
    if (m_events)
        m_events->append(QStringLiteral("told"));
}

// The answer and the callback are ignored, so nothing is checked again from here.
void RecordingScreen::tellResolution(const QString &textKey, OutcomeResolution::Answer, const std::function<void()> &)
{
    resolutions.append(textKey);
    if (m_events)
        m_events->append(QStringLiteral("resolved"));
}
