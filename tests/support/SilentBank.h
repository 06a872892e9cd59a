#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QPair>
#include <QString>

class AppFixture;

// The stand-in bank silent on one route a while, then cutting the connection: the app's call is left unanswered,
// the bank having done the call's work or not. By default only the first call is met with silence: the next ones
// are answered at once, as when the bank answers again.
class SilentBank
{
public:
    enum Work { Acts, DoesNotAct };
    enum Calls { FirstCallOnly, EveryCall };

    SilentBank(AppFixture &app, const QByteArray &method, const QString &path, Work work, Calls calls = FirstCallOnly);
    ~SilentBank();
    SilentBank(const SilentBank &) = delete;
    SilentBank &operator=(const SilentBank &) = delete;

    // The bank answers again: the route answers at once.
    void answerAgain();
    // Another route (the app's check of what the bank holds) does its work but holds its replies until released,
    // for as long as the test says; the destructor releases them too.
    void holdAnswers(const QByteArray &method, const QString &path);
    void releaseHeld();

private:
    AppFixture &m_app;
    QByteArray m_method;
    QString m_path;
    QMetaObject::Connection m_firstCall;
    QList<QPair<QByteArray, QString>> m_held;
};
