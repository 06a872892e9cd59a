/*
 * Tests the bank's challenges by direct calls, with no server or client between. A test builds its
 * own bank, so wrong answers and clock changes do not carry over to the next, then issues a
 * challenge with an action to run once it is answered. Requests made by hand bring the answers,
 * and the code in the reply tells what happened. The clock that makes challenges expire is that of
 * the bank's sessions, which is why tests move it there.
 */
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxDemoData.h"
#include "support/DemoCustomers.h"
#include "support/TestRegistry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace TestSandboxChallengesScope {

using namespace DemoCustomers;

// The stand-in's challenges against its demo data: the matrix cards, the cells a question names, and the end of a
// challenge after too many wrong answers.
class TestSandboxChallenges : public QObject
{
    Q_OBJECT

    static QString dataDirectory() { return QStringLiteral(NORVIK_SANDBOX_DATA_DIR); }

    // A body that is no JSON object gives an empty object, so a value read from it is empty and
    // not an error.
    static QJsonObject replyOf(const SandboxResponse &response)
    {
        return QJsonDocument::fromJson(response.body).object();
    }

    // Builds what a client would post: the answer as JSON and the token, if any, in the query.
    // Without a token it is the request of a customer who has not logged in yet.
    static SandboxRequest answerRequest(const QString &challengeId, const QString &answer,
                                        const QString &sessionToken = QString())
    {
        SandboxRequest request;
        if (!sessionToken.isEmpty())
            request.query = SandboxFields::parse("token=" + sessionToken.toLatin1());
        request.json =
            QJsonObject{{QStringLiteral("challengeId"), challengeId}, {QStringLiteral("challengeResponse"), answer}};
        return request;
    }

private Q_SLOTS:
    // A "0" cannot be entered on the matrix screen, so no cell of a card may hold one.
    void everyMatrixCellIsADigitFromOneToNine()
    {
        const QList<SandboxCustomer> customers = SandboxDemoData::customers(dataDirectory());
        QVERIFY(!customers.isEmpty());
        for (const SandboxCustomer &customer : customers) {
            // Eight rows of eight, so a cell is named by a letter from A to H and a number from 1
            // to 8. The test below turns such names back into positions.
            QCOMPARE(customer.matrixCard.size(), 8);
            for (const QString &row : customer.matrixCard) {
                QCOMPARE(row.size(), 8);
                for (const QChar cell : row)
                    QVERIFY2(cell >= u'1' && cell <= u'9', qPrintable(customer.username + QStringLiteral(": ") + row));
            }
        }
    }

    void matrixQuestionNamesTheCellsOfTheAnswer()
    {
        SandboxBank bank(dataDirectory());
        const SandboxCustomer *customer = bank.customer(maria);
        // Type 3 is the matrix challenge. The function passed in is the action held back until the
        // right answer; here it just replies with an empty object.
        const QJsonObject challenge = replyOf(bank.challenges().issue(3, *customer, SandboxRequest(),
                                                                      [](const SandboxRequest &) {
                                                                          return SandboxResponse::json(QJsonObject());
                                                                      }))
                                          .value(u"challenge")
                                          .toObject();
        const QStringList cells = challenge.value(u"question").toString().split(u',');
        QCOMPARE(cells.size(), 3);
        QStringList values;
        for (const QString &cell : cells) {
            QCOMPARE(cell.size(), 2);
            // The letter gives the column and the number the row, both counted from zero: "C5" is
            // column 2 of row 4, the third digit in the fifth row.
            const int column = cell.at(0).unicode() - u'A';
            const int row = cell.mid(1).toInt() - 1;
            // A row or column outside the card gives an empty text, so a bad cell name fails the
            // comparison below and does not read past the card.
            values.append(customer->matrixCard.value(row).mid(column, 1));
        }
        // The expected answer is the digits in the order of the question, joined by commas.
        QCOMPARE(bank.challenges().expectedAnswer(challenge.value(u"id").toString()), values.join(u','));
    }

    void lastAllowedWrongAnswerEndsTheChallenge()
    {
        SandboxBank bank(dataDirectory());
        const QJsonObject challenge = replyOf(bank.challenges().issue(2, *bank.customer(maria), SandboxRequest(),
                                                                      [](const SandboxRequest &) {
                                                                          return SandboxResponse::json(QJsonObject());
                                                                      }))
                                          .value(u"challenge")
                                          .toObject();
        const QString id = challenge.value(u"id").toString();
        QStringList codes;
        // Goes one round beyond the allowed tries. With three allowed, the first two answers are
        // just wrong, the third ends the challenge, and the fourth finds it gone.
        for (int tries = 0; tries <= SandboxChallenges::maxTries; ++tries)
            codes.append(replyOf(bank.challenges().answer(answerRequest(id, QStringLiteral("111111")), bank.sessions()))
                             .value(u"code")
                             .toString());
        QCOMPARE(codes,
                 (QStringList{QStringLiteral("wrong_challenge"), QStringLiteral("wrong_challenge"),
                              QStringLiteral("max_tries_wrong_challenge"), QStringLiteral("challenge_not_found")}));
    }

    // Issues an SMS challenge, within the session when one is given, and returns its id.
    static QString issueSms(SandboxBank &bank, const QString &sessionToken = QString())
    {
        const SandboxResponse reply = bank.challenges().issue(
            2, *bank.customer(maria), SandboxRequest(),
            [](const SandboxRequest &) { return SandboxResponse::json(QJsonObject()); }, sessionToken);
        // Gives an empty id when the reply holds no challenge. The test of the lock relies on this
        // to see that none was issued.
        return replyOf(reply)[QLatin1String("challenge")][QLatin1String("id")].toString();
    }

    // Answers a challenge and returns the code of the reply. The action that issueSms passes in
    // replies without a code, so an empty text means that the answer was accepted and the action
    // ran.
    static QString codeOf(SandboxBank &bank, const QString &id, const QString &answer,
                          const QString &sessionToken = QString())
    {
        return replyOf(bank.challenges().answer(answerRequest(id, answer, sessionToken), bank.sessions()))
            .value(u"code")
            .toString();
    }

    void expiredChallengeIsRefusedAndDropped()
    {
        SandboxBank bank(dataDirectory());
        const QString id = issueSms(bank);
        // Read while the challenge is still valid, so that the refusal below is due to the time
        // alone and not to a wrong answer.
        const QString code = bank.challenges().expectedAnswer(id);
        QVERIFY(!code.isEmpty());
        bank.sessions().advanceClock(121); // an SMS challenge lasts 120 seconds
        QCOMPARE(codeOf(bank, id, code), QStringLiteral("expired_challenge"));
        // The first refusal removed the challenge, so a second try no longer finds it.
        QCOMPARE(codeOf(bank, id, code), QStringLiteral("challenge_not_found"));

        // One never answered is dropped once it has expired.
        const QString forgotten = issueSms(bank);
        bank.sessions().advanceClock(121);
        // By the time a new challenge has been issued, the expired one must be gone, although
        // nobody tried to answer it.
        issueSms(bank);
        QVERIFY(bank.challenges().expectedAnswer(forgotten).isNull());
    }

    // Wrong answers count per customer, whichever session and challenge they answer, as wrong passwords do: new
    // logins give no more tries, and the lock holds for the right code too.
    void wrongAnswersCountPerCustomerAcrossSessions()
    {
        SandboxBank bank(dataDirectory());
        const QString token = bank.openSession(maria).token;
        const QString first = issueSms(bank, token);
        QCOMPARE(codeOf(bank, first, QStringLiteral("111111"), token), QStringLiteral("wrong_challenge"));
        QCOMPARE(codeOf(bank, first, QStringLiteral("111111"), token), QStringLiteral("wrong_challenge"));
        // This challenge and the login below must be issued before the third wrong answer, because
        // after it the customer gets no new ones.
        const QString second = issueSms(bank, token);
        const QString login = issueSms(bank);
        // The first answer to this challenge but the third wrong one for the customer, so it
        // brings the lock.
        QCOMPARE(codeOf(bank, second, QStringLiteral("111111"), token), QStringLiteral("max_tries_wrong_challenge"));
        // Even the right code is refused here, and the login challenge itself had no wrong answer
        // before.
        QCOMPARE(codeOf(bank, login, bank.challenges().expectedAnswer(login)),
                 QStringLiteral("max_tries_wrong_challenge"));

        // Another session, and a login bound to none, get no new challenge.
        const QString other = bank.openSession(maria).token;
        QVERIFY(issueSms(bank, other).isEmpty());
        QVERIFY(issueSms(bank).isEmpty());
        // Another customer's tries are their own.
        const QString joaos = replyOf(bank.challenges().issue(2, *bank.customer(joao), SandboxRequest(),
                                                              [](const SandboxRequest &) {
                                                                  return SandboxResponse::json(QJsonObject());
                                                              }))[QLatin1String("challenge")][QLatin1String("id")]
                                  .toString();
        // An empty code means that João's right answer was accepted while Maria is locked.
        QCOMPARE(codeOf(bank, joaos, bank.challenges().expectedAnswer(joaos)), QString());
    }

    // Only wrong answers in a row count: a right one starts the count again.
    void rightAnswerStartsTheCountAgain()
    {
        SandboxBank bank(dataDirectory());
        // Two rounds make four wrong answers, more than the three allowed in a row. If the right
        // answer did not clear the count, the first wrong one of the second round would be the
        // third and return max_tries_wrong_challenge.
        for (int round = 0; round < 2; ++round) {
            const QString id = issueSms(bank);
            QCOMPARE(codeOf(bank, id, QStringLiteral("111111")), QStringLiteral("wrong_challenge"));
            QCOMPARE(codeOf(bank, id, QStringLiteral("111111")), QStringLiteral("wrong_challenge"));
            QCOMPARE(codeOf(bank, id, bank.challenges().expectedAnswer(id)), QString());
        }
    }
};

NORVIK_TEST_MAIN(TestSandboxChallenges)
} // namespace TestSandboxChallengesScope
#include "TestSandboxChallenges.moc"
