#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxDemoData.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The stand-in's challenges against its demo data: the matrix cards, the cells a question names, and the end of a
// challenge after too many wrong answers.
class TestSandboxChallenges : public QObject
{
    Q_OBJECT

    static QString dataDirectory() { return QStringLiteral(NORVIK_SANDBOX_DATA_DIR); }

    static QJsonObject replyOf(const SandboxResponse &response)
    {
        return QJsonDocument::fromJson(response.body).object();
    }

    static SandboxRequest answerRequest(const QString &challengeId, const QString &answer)
    {
        SandboxRequest request;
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
        const SandboxCustomer *customer = bank.customer(QStringLiteral("maria.santos"));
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
            const int column = cell.at(0).unicode() - u'A';
            const int row = cell.mid(1).toInt() - 1;
            values.append(customer->matrixCard.value(row).mid(column, 1));
        }
        QCOMPARE(bank.challenges().expectedAnswer(challenge.value(u"id").toString()), values.join(u','));
    }

    void lastAllowedWrongAnswerEndsTheChallenge()
    {
        SandboxBank bank(dataDirectory());
        const QJsonObject challenge =
            replyOf(
                bank.challenges().issue(2, *bank.customer(QStringLiteral("maria.santos")), SandboxRequest(),
                                        [](const SandboxRequest &) { return SandboxResponse::json(QJsonObject()); }))
                .value(u"challenge")
                .toObject();
        const QString id = challenge.value(u"id").toString();
        QStringList codes;
        for (int tries = 0; tries <= SandboxChallenges::maxTries; ++tries)
            codes.append(replyOf(bank.challenges().answer(answerRequest(id, QStringLiteral("111111")), bank.sessions()))
                             .value(u"code")
                             .toString());
        QCOMPARE(codes,
                 (QStringList{QStringLiteral("wrong_challenge"), QStringLiteral("wrong_challenge"),
                              QStringLiteral("max_tries_wrong_challenge"), QStringLiteral("challenge_not_found")}));
    }
};

QTEST_MAIN(TestSandboxChallenges)
#include "TestSandboxChallenges.moc"
