/*
 * Turns each recorded call into one log line and keeps the last segue's identifier and sender for
 * tests to read.
 */
#include "support/RecordingViewController.h"

#include "platform/views/StoryboardSegue.h"

RecordingViewController::RecordingViewController(const QString &name, QStringList *log) : m_name(name), m_log(log)
{
    setTitle(name);
}

void RecordingViewController::prepareForSegue(StoryboardSegue &segue, QObject *sender)
{
    preparedSegue = segue.identifier();
    preparedSender = sender;
    record(QStringLiteral("prepare:") + segue.destinationViewController()->title());
}

void RecordingViewController::record(const QString &call)
{
    // A screen named "A" that loads writes "A.load".
    m_log->append(m_name + QLatin1Char('.') + call);
}
