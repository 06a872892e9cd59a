#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QPair>
#include <QString>

class AppFixture;

// The stand-in bank silent on one route until the app gives up waiting (a short client timeout), having done
// the call's work or not. By default only the first call is met with silence: the next ones are answered at once
// with the usual timeout, as when the bank answers again.
class SilentBank
{
public:
    enum Work { Acts, DoesNotAct };
    enum Calls { FirstCallOnly, EveryCall };

    static constexpr int clientTimeoutMs = 300;

    SilentBank(AppFixture &app, const QByteArray &method, const QString &path, Work work, Calls calls = FirstCallOnly);
    ~SilentBank();
    SilentBank(const SilentBank &) = delete;
    SilentBank &operator=(const SilentBank &) = delete;

    // The bank answers again: the route answers at once, with the usual timeout.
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
