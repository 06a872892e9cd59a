#include "support/RecordingScreen.h"

RecordingScreen::RecordingScreen(const QString &title, QStringList *events) : m_events(events)
{
    setTitle(title);
}

void RecordingScreen::processServiceError(const Error &error, RestService *sender)
{
    errors.append(error);
    senders.append(sender);
    if (m_events)
        m_events->append(QStringLiteral("processServiceError"));
}

void RecordingScreen::setServiceMessage(const QString &message, RestService *, MessageLevel infoLevel)
{
    messages.append(message);
    levels.append(infoLevel);
}
