/*
 * Checks how an error becomes the text shown to a customer. The kind of failure selects a
 * localized text, a message in the server's reply takes precedence over it, and a field name
 * inside such a message is exchanged for the label the request supplies. Rows build the errors,
 * FailureMessage::forError turns them into text, and the result is compared with the localized
 * string. A null error has to give an empty text.
 */
#include "client/core/FailureMessage.h"
#include "support/TestRegistry.h"

#include "client/core/RestService.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/http/UrlError.h"

#include <QJsonObject>
#include <QTest>

// The test columns hold Error values, which Qt stores in variants and so must know as a metatype.
// The macro has to stand at global scope, hence its place before the namespace.
Q_DECLARE_METATYPE(Error)

namespace TestFailureMessageScope {

// The text a customer reads about a failed call.
class TestFailureMessage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theKindOfFailureChoosesTheText_data()
    {
        QTest::addColumn<Error>("error");
        QTest::addColumn<QString>("key");
        // Goes through UrlError::fromReply, so these rows cover the translation of Qt's network
        // errors as well as the choice of text.
        const auto transport = [](QNetworkReply::NetworkError failure, const QString &description) {
            return UrlError::fromReply(failure, description);
        };
        QTest::newRow("connection refused")
            << transport(QNetworkReply::ConnectionRefusedError, "Connection refused") << "Error.NoConnection.Msg";
        QTest::newRow("host not found") << transport(QNetworkReply::HostNotFoundError, "Host 127.0.0.2 not found")
                                        << "Error.NoConnection.Msg";
        QTest::newRow("connection closed")
            << transport(QNetworkReply::RemoteHostClosedError, "Remote host closed the connection")
            << "Error.NoConnection.Msg";
        QTest::newRow("not reachable") << Error(RestService::errorDomain, RestService::NotReachable, "Offline")
                                       << "Error.NoConnection.Msg";
        // The description is empty here, so the timeout text can come only from the kind of
        // failure.
        QTest::newRow("timed out") << transport(QNetworkReply::TimeoutError, "") << "Error.Timeout.Msg";
        QTest::newRow("certificate not the pinned one")
            << transport(QNetworkReply::SslHandshakeFailedError, "The certificate is not the pinned one")
            << "Error.ServerUntrusted.Msg";
        QTest::newRow("outcome unknown") << Error(RestService::errorDomain, RestService::OutcomeUnknown,
                                                  "sent, never answered")
                                         << "Error.OutcomeUnknown.Msg";
        // Same domain and code as the row before, but the user info names another localization
        // key, and that key wins over the general one.
        QTest::newRow("outcome unknown, the request's own text")
            << Error(RestService::errorDomain, RestService::OutcomeUnknown, "sent, never answered",
                     {{RestService::outcomeUnknownKeyName, QStringLiteral("Error.OutcomeUnknown.CardRequest.Msg")}})
            << "Error.OutcomeUnknown.CardRequest.Msg";
        QTest::newRow("challenge closed")
            << Error(RestService::errorDomain, RestService::ChallengeClosed, "closed without an answer")
            << "Error.ChallengeClosed.Msg";
        // Shares its text with a closed challenge although the code differs; the number of the
        // unsupported type stays out of what the customer reads.
        QTest::newRow("challenge not shown")
            << Error(RestService::errorDomain, RestService::ChallengeNotShown, "no screen for type 6")
            << "Error.ChallengeClosed.Msg";
        // An unfamiliar domain falls back to the generic text, and its own description is not
        // shown.
        QTest::newRow("anything else") << Error(QStringLiteral("SomeDomain"), 7, "Unexpected reply")
                                       << "Error.Generic.Msg";
    }
    void theKindOfFailureChoosesTheText()
    {
        QFETCH(Error, error);
        QFETCH(QString, key);
        // Taken before the call and compared afterwards, to prove that choosing a text leaves the
        // error itself unchanged.
        const QString before = error.localizedDescription();
        const QString text = FailureMessage::forError(error);
        QCOMPARE(text, NVLocalized(key));
        // Guards against a missing translation: if the lookup gave back the key itself, the
        // comparison above would pass with the key on both sides.
        QVERIFY(text != key);
        // The technical description stays for the logs.
        QCOMPARE(error.localizedDescription(), before);
    }

    void theServersMessageComesFirst_data()
    {
        QTest::addColumn<QVariant>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("message") << QVariant::fromValue(QJsonValue(QJsonObject{{"message", "Recusado."}}))
                                 << "Recusado.";
        // An empty message counts as none; otherwise the customer would see a blank text.
        QTest::newRow("empty message") << QVariant::fromValue(QJsonValue(QJsonObject{{"message", ""}}))
                                       << NVLocalized("Error.Generic.Msg");
        // The number 12 is not converted to "12"; a message that is not a string is treated as
        // absent.
        QTest::newRow("message not a text")
            << QVariant::fromValue(QJsonValue(QJsonObject{{"message", 12}})) << NVLocalized("Error.Generic.Msg");
        QTest::newRow("no body") << QVariant() << NVLocalized("Error.Generic.Msg");
    }
    void theServersMessageComesFirst()
    {
        QFETCH(QVariant, body);
        QFETCH(QString, text);
        // None of the rows expects "Bad status 500", so a technical description that leaked into
        // the result would fail them.
        Error error(QStringLiteral("SomeDomain"), 500, QStringLiteral("Bad status 500"));
        if (body.isValid())
            error.setUserInfoValue(Error::responseObjectKey, body);
        QCOMPARE(FailureMessage::forError(error), text);
    }

    // The bank words a refused field with its name in the request; the request's rows give the screen's label.
    void aRefusedFieldIsNamedAsTheScreenDoes_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        // The raw name description is replaced by the localized label inside guillemets, and the
        // rest of the sentence stays word for word.
        QTest::newRow("too long")
            << QStringLiteral("O campo description não pode passar de 140 caracteres.")
            << QStringLiteral("O campo «%1» não pode passar de 140 caracteres.").arg(NVLocalized("ACCOUNT.NICKNAME"));
        QTest::newRow("a character refused")
            << QStringLiteral("O campo name tem caracteres que não são aceites.")
            << QStringLiteral("O campo «%1» tem caracteres que não são aceites.").arg(NVLocalized("NAME"));
        // The name has to match as a whole: names starts with name, which does have a row, and
        // replacing just that part would leave a label with a stray s.
        QTest::newRow("a field without a row") << QStringLiteral("O campo names não pode passar de 70 caracteres.")
                                               << QStringLiteral("O campo names não pode passar de 70 caracteres.");
        // The word name does occur here, but not after "O campo", so the message passes through
        // unchanged.
        QTest::newRow("no field named") << QStringLiteral("A descrição name não é aceite.")
                                        << QStringLiteral("A descrição name não é aceite.");
    }
    void aRefusedFieldIsNamedAsTheScreenDoes()
    {
        QFETCH(QString, message);
        QFETCH(QString, text);
        // The map leads from a field's name in the request to a localization key, not to the
        // finished label; the expected texts look the same keys up.
        Error error(QStringLiteral("SomeDomain"), 400, QStringLiteral("Bad status 400"),
                    {{RestService::fieldLabelsKeyName,
                      QVariantMap{{QStringLiteral("name"), QStringLiteral("NAME")},
                                  {QStringLiteral("description"), QStringLiteral("ACCOUNT.NICKNAME")}}}});
        error.setUserInfoValue(
            Error::responseObjectKey,
            QVariant::fromValue(QJsonValue(QJsonObject{{"code", "invalid_request"}, {"message", message}})));
        QCOMPARE(FailureMessage::forError(error), text);
    }

    void nothingForNoError() { QVERIFY(FailureMessage::forError(Error()).isEmpty()); }
};

NORVIK_TEST_MAIN(TestFailureMessage)
} // namespace TestFailureMessageScope
#include "TestFailureMessage.moc"
