/*
 * Checks two ways of recognising a failure. An error constant must match by domain and number
 * together, and a textual code in the server's reply, attached to the error as its response
 * object, must become a ServerCode number. The second check is driven by rows of bodies and
 * expected numbers, where zero stands for no code recognised.
 */
#include "client/core/ErrorCodes.h"
#include "client/core/ServerCode.h"
#include "client/session/SessionCalls.h"
#include "platform/Error.h"
#include "support/TestRegistry.h"

#include <QJsonObject>
#include <QTest>

namespace TestErrorCodesScope {

class TestErrorCodes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matchesDomainAndCode()
    {
        const Error error(UrlError::domain, UrlError::TimedOut, QStringLiteral("The request timed out."));
        QVERIFY(ErrorCodes::timedOut.matches(error));
        QVERIFY(!ErrorCodes::cancelled.matches(error));
        // The same number in another domain is another failure.
        const ErrorCode otherDomain{RestService::errorDomain, UrlError::TimedOut};
        QVERIFY(!otherDomain.matches(error));
    }

    void serverCode_data()
    {
        QTest::addColumn<QVariant>("body");
        QTest::addColumn<qint64>("code");
        const auto body = [](const QString &code) {
            return QVariant::fromValue(QJsonValue(QJsonObject{{QStringLiteral("code"), code}}));
        };
        // A text without a constant of its own name in the expectation: expired_token has to come
        // out as InvalidToken.
        QTest::newRow("expired token") << body(QStringLiteral("expired_token")) << qint64(ServerCode::InvalidToken);
        QTest::newRow("wrong password") << body(QStringLiteral("invalid_password"))
                                        << qint64(ServerCode::InvalidPassword);
        // This code gives 0, the same as no body, so the result alone does not tell the two apart.
        QTest::newRow("business code") << body(QStringLiteral("insufficient_funds")) << qint64(0);
        QTest::newRow("no body") << QVariant() << qint64(0);
    }

    void serverCode()
    {
        QFETCH(QVariant, body);
        QFETCH(qint64, code);
        // The error is the same in all rows, so just the attached body can change the result.
        Error error(HttpResponseSerializer::errorDomain, HttpResponseSerializer::BadStatus, QStringLiteral("401"));
        if (body.isValid())
            error.setUserInfoValue(Error::responseObjectKey, body);
        QCOMPARE(ServerCode::of(error), code);
    }
};

NORVIK_TEST_GUILESS_MAIN(TestErrorCodes)
} // namespace TestErrorCodesScope
#include "TestErrorCodes.moc"
