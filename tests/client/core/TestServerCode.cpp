/*
 * Checks how a failed call's error is turned into a numeric code, and which codes end the session.
 * A table of texts feeds one test, which puts each text under "code" in a JSON object, attaches
 * that object to an error and asks ServerCode for the result. A second test takes an error without
 * such an object and expects 0, the value that also stands for a text with no code of its own.
 */
#include "client/core/ServerCode.h"
#include "platform/Error.h"
#include "platform/http/HttpResponseSerializer.h"
#include "support/TestRegistry.h"

#include <QJsonObject>
#include <QTest>

namespace TestServerCodeScope {

class TestServerCode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheBankCodeOfAFailure_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("code");
        QTest::addColumn<bool>("endsSession");
        QTest::newRow("token of another channel")
            << "invalid_token_for_channel" << qint64(ServerCode::InvalidToken) << true;
        QTest::newRow("token not found") << "token_not_found" << qint64(ServerCode::InvalidToken) << true;
        QTest::newRow("expired token") << "expired_token" << qint64(ServerCode::InvalidToken) << true;
        // Here "401" is the text inside the body. The same digits as the error's own text, with no
        // body, give 0 in failureWithoutABodyHasNoCode.
        QTest::newRow("401") << "401" << qint64(ServerCode::InvalidToken) << true;
        QTest::newRow("newer login") << "session_replaced" << qint64(ServerCode::SessionReplaced) << true;
        QTest::newRow("wrong password") << "invalid_password" << qint64(ServerCode::InvalidPassword) << true;
        QTest::newRow("password tries spent")
            << "max_tries_invalid_password" << qint64(ServerCode::MaxTriesInvalidPassword) << true;
        QTest::newRow("wrong challenge") << "wrong_challenge" << qint64(ServerCode::WrongChallenge) << false;
        QTest::newRow("remembered device unknown")
            << "invalid_remember_me_token" << qint64(ServerCode::InvalidRememberMeToken) << false;
        // Shares its code with the row above, and neither ends the session, unlike the spent
        // password tries.
        QTest::newRow("remembered device tries spent")
            << "remember_me_token_max_tries_reached" << qint64(ServerCode::InvalidRememberMeToken) << false;
        QTest::newRow("business code") << "insufficient_funds" << qint64(0) << false;
        // The match is case sensitive: "expired_token" gives InvalidToken, this spelling gives 0.
        QTest::newRow("another case") << "Expired_Token" << qint64(0) << false;
    }
    void readsTheBankCodeOfAFailure()
    {
        QFETCH(QString, text);
        QFETCH(qint64, code);
        QFETCH(bool, endsSession);
        // The error's own text is "400" in each row, so the differing codes can come only from the
        // attached object.
        Error error(HttpResponseSerializer::errorDomain, HttpResponseSerializer::BadStatus, QStringLiteral("400"));
        error.setUserInfoValue(Error::responseObjectKey,
                               QVariant::fromValue(QJsonValue(QJsonObject{{QStringLiteral("code"), text}})));
        QCOMPARE(ServerCode::of(error), code);
        QCOMPARE(ServerCode::endsSession(ServerCode::of(error)), endsSession);
    }

    void failureWithoutABodyHasNoCode()
    {
        const Error error(HttpResponseSerializer::errorDomain, HttpResponseSerializer::BadStatus,
                          QStringLiteral("401"));
        QCOMPARE(ServerCode::of(error), 0);
        QVERIFY(!ServerCode::endsSession(0));
    }
};

NORVIK_TEST_GUILESS_MAIN(TestServerCode)
} // namespace TestServerCodeScope
#include "TestServerCode.moc"
