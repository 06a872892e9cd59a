/*
 * Overrides the life-cycle hooks so that each adds one line to a log that several screens can
 * share, which shows the order of calls between them.
 */
#pragma once

#include "platform/views/ViewController.h"

#include <QStringList>

// A screen that writes each call of its life cycle to a shared log, as "name.call".
class RecordingViewController : public ViewController
{
public:
    RecordingViewController(const QString &name, QStringList *log);

    QString preparedSegue;
    QObject *preparedSender = nullptr;

protected:
    // The hooks only write their line: they do not call the base class, and the bool argument is
    // not logged.
    void viewDidLoad() override { record(QStringLiteral("load")); }
    void viewWillAppear(bool) override { record(QStringLiteral("willAppear")); }
    void viewDidAppear(bool) override { record(QStringLiteral("didAppear")); }
    void viewWillDisappear(bool) override { record(QStringLiteral("willDisappear")); }
    void viewDidDisappear(bool) override { record(QStringLiteral("didDisappear")); }
    void prepareForSegue(StoryboardSegue &segue, QObject *sender) override;

private:
    void record(const QString &call);

    QString m_name;
    // Not owned and used without a null check, so it must be given and outlive the screen.
    QStringList *m_log;
};
