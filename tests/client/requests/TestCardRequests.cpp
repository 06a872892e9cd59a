/*
 * Runs the client's card services against a sandbox bank and checks both ends of the exchange. A
 * test hands a service to callThrough with the recording screen, then reads the CallOutcome for
 * the model, the raw reply or the error. Where the effect on the bank matters, it also looks at
 * the sandbox's journal of received requests, its ledger or its card records. Tests with a _data
 * twin run once per row, and many of those rows carry a MakeRequest factory that the body calls to
 * get its service. The expected figures rest on the seeded bank: one test leaves account A1001 at
 * 125280.00, and a later one expects 125430.50 again.
 */
#include "CatalogueRows.h"
#include "client/core/ErrorCodes.h"
#include "client/core/FailureMessage.h"
#include "client/models/cards/CardLirraDocumentWrapper.h"
#include "client/models/cards/CardLirraReasonWrapper.h"
#include "client/models/cards/CardLirraRequestResponseWrapper.h"
#include "client/models/cards/CardLirraTopUpResponseWrapper.h"
#include "client/models/cards/CardMovementWrapper.h"
#include "client/models/cards/CardMovementsWrapper.h"
#include "client/models/cards/CardTopUpFlexResponseWrapper.h"
#include "client/models/cards/CardTransactionCodeWrapper.h"
#include "client/models/cards/CardWrapper.h"
#include "client/requests/cards/CardCancelService.h"
#include "client/requests/cards/CardCodeDescriptionsService.h"
#include "client/requests/cards/CardImageService.h"
#include "client/requests/cards/CardInfoService.h"
#include "client/requests/cards/CardLirraEditDocumentService.h"
#include "client/requests/cards/CardLirraReasonsService.h"
#include "client/requests/cards/CardLirraRemoveDocumentService.h"
#include "client/requests/cards/CardLirraRequestsService.h"
#include "client/requests/cards/CardLirraUploadDocumentService.h"
#include "client/requests/cards/CardListAlternativeService.h"
#include "client/requests/cards/CardListService.h"
#include "client/requests/cards/CardMovementDetailService.h"
#include "client/requests/cards/CardMovementsService.h"
#include "client/requests/cards/CardRequestService.h"
#include "client/requests/cards/CardTopUpFlexService.h"
#include "client/requests/cards/CardTopUpLirraService.h"
#include "client/requests/cards/CardTopUpLirraSubmitService.h"
#include "client/requests/cards/CardUpdateService.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxPicture.h"
#include "support/CallOutcome.h"
#include "support/DemoCustomers.h"
#include "support/RecordingScreen.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include <QImage>
#include <QJsonObject>
#include <QTest>

namespace TestCardRequestsScope {

using namespace DemoCustomers;

using namespace CatalogueRows;

// The width is the mark by which a test recognises its picture after the round trip: 40 for the
// first upload and 20 for its replacement. The height stays at 10.
QImage picture(int width)
{
    QImage image(width, 10, QImage::Format_RGB32);
    // A QImage built from a size has uninitialised pixels, so it is filled before anything encodes
    // it.
    image.fill(Qt::darkGreen);
    return image;
}

// Gives the body of a failed call as a JSON object. A body that is not a dictionary becomes an
// empty object, so a later lookup yields an empty string and the test's comparison fails there.
QJsonObject errorBodyOf(const CallOutcome &outcome)
{
    return RestService::dictionary(outcome.error().responseObject()).value_or(QJsonObject());
}

// The card and prepaid-card requests end to end over pinned HTTPS, after a real login.
class TestCardRequests : public SandboxTestCase
{
    Q_OBJECT

    std::unique_ptr<RecordingScreen> m_screen;

    // Asks the bank for the list again on every call, so a test sees what the bank reports after a
    // change and not what an earlier reply said. It gives null for a card the list lacks; the
    // callers here dereference the result at once and pass only identifiers from the seeded list.
    std::shared_ptr<CardWrapper> listedCard(const QString &cardId)
    {
        // The list goes through the same screen as the test's own calls, so a failure here would
        // add to the errors the test counts.
        for (const auto &card : listOf<CardWrapper>(callThrough(std::make_shared<CardListService>(), m_screen.get()))) {
            if (card->cardId == cardId)
                return card;
        }
        return nullptr;
    }

    // Reads the sandbox ledger directly, with no request, so it adds nothing to the journal or the
    // screen. It looks only among maria's accounts; an identifier not found there gives nan in
    // place of a figure.
    Decimal balanceOf(const QString &accountId) const
    {
        const SandboxAccount *account = m_sandbox->bank().ledger().account(maria, accountId);
        return account ? account->balance : Decimal::nan();
    }

    // A document picture of the type uploaded through the client: its file identifier.
    QString uploaded(const QString &fileType)
    {
        const auto outcome =
            callThrough(std::make_shared<CardLirraUploadDocumentService>(picture(10), fileType), m_screen.get());
        // A level missing along this path gives an undefined value, and toString then turns it
        // into an empty identifier, which the caller would pass on in its next request.
        return replyOf(outcome)[QStringLiteral("data")][QStringLiteral("lirraFileView")][QStringLiteral("id")]
            .toString();
    }

protected:
    // The login does not get m_screen, so the screen's errors count from zero for the test's own
    // calls. QVERIFY only leaves this method when the login fails.
    void initTest() override
    {
        m_screen = std::make_unique<RecordingScreen>();
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
    }

private Q_SLOTS:
    // Qt Test calls this after every test function and every data row, also after a failed one, so
    // recorded errors do not carry over into the next count.
    void cleanup() { m_screen.reset(); }

    // A change whose lost answer no read of the bank tells is told as unknown in its own words, which claim
    // nothing; no check is run for it.
    void aLostAnswerNoReadTellsIsToldInItsOwnWords_data()
    {
        // The column holds a factory because Qt Test calls the _data function before it runs the
        // rows. The request itself is made when the body calls make().
        QTest::addColumn<MakeRequest>("make");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::newRow("CardTopUpFlexService")
            << make<CardTopUpFlexService>(QStringLiteral("C1003"), QStringLiteral("A1001"), Decimal(10), QString())
            << QByteArray("POST") << QStringLiteral("cards/C1003/topup")
            << QStringLiteral("Error.OutcomeUnknown.CardTopUp.Msg");
        QTest::newRow("CardRequestService")
            << make<CardRequestService>(QStringLiteral("DEBIT"), QStringLiteral("00012345678901"),
                                        QStringLiteral("MARIA J SANTOS"), QStringLiteral("B001"))
            << QByteArray("POST") << QStringLiteral("cards/request")
            << QStringLiteral("Error.OutcomeUnknown.CardRequest.Msg");
        // The lambda puts off drawing the picture until make() is called. It is wrapped in
        // MakeRequest by hand because the type streamed into a row has to be the type of its
        // column, and a lambda has a type of its own.
        QTest::newRow("CardLirraUploadDocumentService") << MakeRequest([] {
            return std::make_shared<CardLirraUploadDocumentService>(picture(10), QStringLiteral("TICKET"));
        }) << QByteArray("POST") << QStringLiteral("lirra/file")
                                                        << QStringLiteral("Error.OutcomeUnknown.Document.Msg");
    }
    void aLostAnswerNoReadTellsIsToldInItsOwnWords()
    {
        // QFETCH finds a column by the variable's name, so these names and types must match the
        // addColumn calls.
        QFETCH(MakeRequest, make);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, key);
        // The fault has to be in place before the call. It is matched by method and by a path
        // without a leading slash, so a row whose path is wrong would let the answer through and
        // the call would not fail as expected.
        m_sandbox->server().setFault(method, path, {.dropReply = true});
        const CallOutcome outcome = callThrough(make(), m_screen.get());
        QCOMPARE(outcome.failures(), 1);
        QVERIFY(ErrorCodes::outcomeUnknown.matches(outcome.error()));
        QCOMPARE(m_screen->errors.size(), 1);
        // The screen is given the error and not a text, so the wording is worked out here in the
        // same way as for display and compared with the row's key.
        QCOMPARE(FailureMessage::forError(m_screen->errors.constFirst()), NVLocalized(key));
        // Were the key missing from the texts and handed back as it is, the comparison above could
        // hold with the bare key on both sides. This line demands a real text.
        QVERIFY(NVLocalized(key) != key);
        QVERIFY(m_screen->resolutions.isEmpty());
    }

    // Both list services share one body, so they must give the same three cards, in the same order
    // and with the same fields.
    void cardList_data()
    {
        QTest::addColumn<MakeRequest>("make");
        QTest::newRow("CardListService") << make<CardListService>();
        QTest::newRow("CardListAlternativeService") << make<CardListAlternativeService>();
    }
    void cardList()
    {
        QFETCH(MakeRequest, make);
        const auto cards = listOf<CardWrapper>(callThrough(make(), m_screen.get()));
        // The size is compared first because a failed QCOMPARE returns from the test, which keeps
        // the at() calls below from reaching past the end of a shorter list.
        QCOMPARE(cards.size(), 3);
        const CardWrapper &debit = *cards.at(0);
        QCOMPARE(debit.cardId, QStringLiteral("C1001"));
        QCOMPARE(debit.product, QStringLiteral("CRT_DEBITO"));
        QCOMPARE(debit.cardNumber, QStringLiteral("428563******4471"));
        QCOMPARE(debit.issueDate.date(), QDate(2023, 3, 5));
        QCOMPARE(debit.expiryDate.date(), QDate(2027, 3, 31));
        // The debit card has no balance of its own: the text is null, which differs from an empty
        // text and from 0.00. Its currency is filled in all the same.
        QVERIFY(debit.balanceAmount.isNull());
        QCOMPARE(debit.balanceCurrency, QStringLiteral("MZN"));
        QCOMPARE(cards.at(1)->balanceAmount, QStringLiteral("48250.00"));
        QCOMPARE(cards.at(1)->friendlyName, QStringLiteral("Viagens"));
        QCOMPARE(cards.at(2)->balanceAmount, QStringLiteral("350.00"));
        QCOMPARE(cards.at(2)->balanceCurrency, QStringLiteral("MZN"));
    }

    void cardInfo()
    {
        const auto outcome = callThrough(std::make_shared<CardInfoService>(QStringLiteral("C1002")), m_screen.get());
        const auto card = outcome.model<CardWrapper>();
        QVERIFY(card);
        QCOMPARE(card->cardNumber, QStringLiteral("512345******1234"));
        QCOMPARE(card->balanceCurrency, QStringLiteral("MZN"));
        // The model also carries the code of the reply it was read from, next to the card's own
        // fields.
        QCOMPARE(card->responseCode(), QStringLiteral("ok"));
    }

    // Another customer's card and an unknown one get the same answer, and the screen hears of it.
    void cardOfAnotherCustomerIsNotFound_data()
    {
        QTest::addColumn<MakeRequest>("make");
        // The third identifier holds the characters that divide a URL: slash, question mark, hash
        // and percent sign. It gets the plain not_found answer only if the client escapes it,
        // since otherwise the request would go to another path.
        for (const QString &card : {QStringLiteral("C2001"), QStringLiteral("C9999"), QStringLiteral("a/b?c#d%e")}) {
            const QByteArray tag = card.toUtf8();
            // The identifier is part of the row's name, so that the rows of the three cards can be
            // told apart in the test's output.
            QTest::newRow("info " + tag) << make<CardInfoService>(card);
            QTest::newRow("image " + tag) << make<CardImageService>(card);
            QTest::newRow("movements " + tag) << make<CardMovementsService>(card);
            QTest::newRow("cancel " + tag) << make<CardCancelService>(card, QStringLiteral("Perda - "));
            QTest::newRow("top-up " + tag)
                << make<CardTopUpFlexService>(card, QStringLiteral("A1001"), Decimal(10), QString());
        }
        // Here the card is her own and only the movement is unknown, so the answer concerns the
        // movement. The code expected is the same.
        QTest::newRow("movement detail of an unknown movement") << make<CardMovementDetailService>(
            QStringLiteral("C1001"), QVariantMap{{QStringLiteral("orderNumber"), QStringLiteral("999999")}});
        QTest::newRow("rename of another customer's card")
            << make<CardUpdateService>(QStringLiteral("C2001"), QStringLiteral("Meu"));
    }
    void cardOfAnotherCustomerIsNotFound()
    {
        QFETCH(MakeRequest, make);
        const auto outcome = callThrough(make(), m_screen.get());
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), QStringLiteral("not_found"));
        // The count is exact: one failed call must reach the screen once, not twice.
        QCOMPARE(m_screen->errors.size(), 1);
    }

    void identifierIsOnePathSegment()
    {
        // The outcome is ignored because the card does not exist; only the request as the sandbox
        // received it matters.
        callThrough(std::make_shared<CardImageService>(QStringLiteral("a/b?c#d%e")), m_screen.get());
        const SandboxRequest received = m_sandbox->server().journal().last();
        // The segments are compared after decoding. Sent without escaping, the identifier would
        // break up: the path would end at cards/a/b, c would become the query, and the rest, with
        // /image, would fall into the fragment.
        QCOMPARE(received.segments, (QStringList{"cards", "a/b?c#d%e", "image"}));
    }

    void firstPageOfMovements()
    {
        const auto outcome =
            callThrough(std::make_shared<CardMovementsService>(QStringLiteral("C1001")), m_screen.get());
        const auto page = outcome.model<CardMovementsWrapper>();
        QVERIFY(page);
        // Twenty is the page size the client asks for, checked in the query further down. The
        // position 000016 fits numbers that fall by one from 000035: 35 - 16 + 1 = 20 rows, and
        // the third row would be 000033, the movement with amount 7 that movementDetail reads.
        QCOMPARE(page->cardMovements.size(), 20);
        QVERIFY(page->hasMore);
        QCOMPARE(page->orderNumberPosition, QStringLiteral("000016"));
        // The position of the page is that of its last movement. The check that it is not empty is
        // needed as well, since two empty texts would also be equal.
        QCOMPARE(page->datePosition, page->cardMovements.last()->datePosition);
        QVERIFY(!page->datePosition.isEmpty());

        const auto &movements = page->cardMovements;
        // Amounts are compared as text, so 0 and 7 must come through as the bank writes them, with
        // no decimals added, beside -12.50 with its two.
        QCOMPARE(movements.at(0)->amount, QStringLiteral("-12.50"));
        QCOMPARE(movements.at(1)->amount, QStringLiteral("0"));
        QCOMPARE(movements.at(2)->amount, QStringLiteral("7"));
        QCOMPARE(movements.at(0)->terminalLocation, QStringLiteral("Shoprite Julius Nyerere, Maputo"));
        QCOMPARE(movements.at(0)->currency, QStringLiteral("MZN"));
        QCOMPARE(movements.at(0)->requestDateTime.date(), QDate(2024, 5, 10));
        // The fourth has no transaction date.
        QCOMPARE(movements.at(3)->transactionDate, BaseWrapper::distantPast());
        // A missing date is read as the distantPast marker and not as an invalid date, and it does
        // not affect the request date of the same movement.
        QCOMPARE(movements.at(3)->requestDateTime.date(), QDate(2024, 5, 7));

        const SandboxRequest sent = m_sandbox->last(QStringLiteral("cards/C1001/movementsV2"));
        QCOMPARE(sent.query.value(QStringLiteral("size")), QStringLiteral("20"));
        // On a first page the two position parameters must be left out altogether. Checking with
        // contains also catches a parameter that is sent with an empty value.
        QVERIFY(!sent.query.contains(QStringLiteral("orderNumberPosition")));
        QVERIFY(!sent.query.contains(QStringLiteral("datePosition")));
    }

    void cardWithoutMovements()
    {
        const auto page = callThrough(std::make_shared<CardMovementsService>(QStringLiteral("C1002")), m_screen.get())
                              .model<CardMovementsWrapper>();
        // No movements is a normal answer and not a failure: there is still a page model, with an
        // empty list and nothing more to fetch.
        QVERIFY(page);
        QVERIFY(page->cardMovements.isEmpty());
        QVERIFY(!page->hasMore);
    }

    void movementDetail()
    {
        // A movement is identified by the card and a map of fields taken from the list. The answer
        // is checked in the raw reply and not through a model.
        const auto outcome = callThrough(std::make_shared<CardMovementDetailService>(
                                             QStringLiteral("C1001"),
                                             QVariantMap{{QStringLiteral("orderNumber"), QStringLiteral("000033")},
                                                         {QStringLiteral("logCentralId"), QStringLiteral("LC000033")}}),
                                         m_screen.get());
        QCOMPARE(outcome.successes(), 1);
        const QJsonObject movement = replyOf(outcome).value(QStringLiteral("data")).toObject();
        QCOMPARE(movement.value(QStringLiteral("amount")).toString(), QStringLiteral("7"));
        QCOMPARE(movement.value(QStringLiteral("description")).toString(), QStringLiteral("Devolução de compra"));
    }

    void transactionCodes()
    {
        const auto codes = listOf<CardTransactionCodeWrapper>(
            callThrough(std::make_shared<CardCodeDescriptionsService>(), m_screen.get()));
        QCOMPARE(codes.size(), 5);
        // The code is text, so its leading zero has to survive; read as a number it would become
        // 5.
        QCOMPARE(codes.at(1)->transactionCode, QStringLiteral("05"));
        QCOMPARE(codes.at(1)->codeDescription, QStringLiteral("Compra"));
    }

    void cardFace()
    {
        const auto outcome = callThrough(std::make_shared<CardImageService>(QStringLiteral("C1001")), m_screen.get());
        QCOMPARE(outcome.successes(), 1);
        // The result is a QVariant. Were it to hold something other than a picture, value would
        // give a null QImage of size 0 x 0 and the size check would fail.
        const QImage face = outcome.result().value<QImage>();
        QCOMPARE(face.size(), QSize(340, 214));
    }

    // A face that is not a picture, or too large, fails; so does another customer's card, with the server's code.
    void cardFaceFailures_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("serverCode");
        // The error is split into domain and code so that a row needs only simple column types.
        // The empty server code says that the client itself turned the picture down after the bank
        // had answered.
        QTest::newRow("not a picture") << "C1001" << QByteArray("not a picture")
                                       << ErrorCodes::cannotDecodeContent.domain << ErrorCodes::cannotDecodeContent.code
                                       << QString();
        // 9000 x 2 makes 18000 pixels, fewer than the 340 x 214 = 72760 of the ordinary face, so
        // it cannot be the number of pixels that makes this picture too large.
        QTest::newRow("too large") << "C1001" << SandboxPicture::png(QSize(9000, 2)) << ErrorCodes::imageTooLarge.domain
                                   << ErrorCodes::imageTooLarge.code << QString();
        QTest::newRow("another customer's card")
            << "C2001" << QByteArray() << ErrorCodes::badStatus.domain << ErrorCodes::badStatus.code << "not_found";
    }
    void cardFaceFailures()
    {
        QFETCH(QString, card);
        QFETCH(QByteArray, body);
        QFETCH(QString, domain);
        QFETCH(qint64, code);
        QFETCH(QString, serverCode);
        // An empty body means that no fault is set and the bank gives its own answer, as for
        // C2001. The replaced answers still claim to be image/png, so the text is turned down for
        // its content and not for its declared type.
        if (!body.isEmpty())
            m_sandbox->server().setFault("GET", QStringLiteral("cards/%1/image").arg(card),
                                         {.contentType = "image/png", .body = body});
        const auto outcome = callThrough(std::make_shared<CardImageService>(card), m_screen.get());
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.error().domain(), domain);
        QCOMPARE(outcome.error().code(), code);
        QCOMPARE(outcome.serverCode(), serverCode);
        QCOMPARE(m_screen->errors.size(), 1);
    }

    // Once cancelled, a card stays so: the second try fails with the server's message for the alert.
    void cancellation()
    {
        const QString reason = QStringLiteral("Roubo - na paragem");
        const auto first =
            callThrough(std::make_shared<CardCancelService>(QStringLiteral("C1001"), reason), m_screen.get());
        QCOMPARE(first.successes(), 1);
        QCOMPARE(replyOf(first).value(QStringLiteral("message")).toString(),
                 QStringLiteral("O cartão 428563******4471 foi cancelado."));
        // The key is spelled with a single l in the request's JSON, and a lookup under any other
        // spelling would find nothing. The reason must arrive unchanged, with its dash and the
        // text after it.
        QCOMPARE(m_sandbox->last(QStringLiteral("cards/C1001/cancel")).json.value(QStringLiteral("cancelationReason")),
                 reason);
        // The new status is read from a fresh list, which shows that the bank has kept the change
        // and not merely confirmed it.
        QCOMPARE(listedCard(QStringLiteral("C1001"))->status, QStringLiteral("CANCELLED"));

        const auto second = callThrough(std::make_shared<CardCancelService>(QStringLiteral("C1001")), m_screen.get());
        QCOMPARE(second.failures(), 1);
        QCOMPARE(second.serverCode(), QStringLiteral("card_already_cancelled"));
        QCOMPARE(errorBodyOf(second).value(QStringLiteral("message")).toString(),
                 QStringLiteral("Este cartão já foi cancelado."));
        // One error for the whole test: the first cancellation and the list read in between must
        // have reported none.
        QCOMPARE(m_screen->errors.size(), 1);
    }

    void cardRequest_data()
    {
        QTest::addColumn<QString>("accountNumber");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("code");
        // The request names the account by its number, whereas a top-up takes an identifier such
        // as A1001. Both refer to the same account here, as the originAccount of a top-up shows.
        QTest::newRow("on her account") << "00012345678901"
                                        << "MARIA J SANTOS"
                                        << "ok";
        QTest::newRow("on another customer's account") << "00045678901234"
                                                       << "MARIA J SANTOS"
                                                       << "not_found";
        QTest::newRow("without a holder's name") << "00012345678901" << QString() << "invalid_request";
    }
    void cardRequest()
    {
        QFETCH(QString, accountNumber);
        QFETCH(QString, holder);
        QFETCH(QString, code);
        const auto outcome = callThrough(std::make_shared<CardRequestService>(QStringLiteral("DEBIT"), accountNumber,
                                                                              holder, QStringLiteral("B001")),
                                         m_screen.get());
        // The reply and the error body both have code and message, so one body serves the row that
        // succeeds and the two that are refused.
        const QJsonObject reply = outcome.successes() ? replyOf(outcome) : errorBodyOf(outcome);
        QCOMPARE(reply.value(QStringLiteral("code")).toString(), code);
        QVERIFY(!reply.value(QStringLiteral("message")).toString().isEmpty());
    }

    void renameShowsInTheList()
    {
        const auto outcome = callThrough(
            std::make_shared<CardUpdateService>(QStringLiteral("C1002"), QStringLiteral("Férias")), m_screen.get());
        QCOMPARE(outcome.successes(), 1);
        // The new name has an accented letter, so the comparison also covers its encoding on the
        // way to the bank and back.
        QCOMPARE(listedCard(QStringLiteral("C1002"))->friendlyName, QStringLiteral("Férias"));
    }

    void topUpLowersTheAccount()
    {
        // The starting balance is checked first so that the later figures have a known base:
        // 125430.50 - 150.50 = 125280.00 on the account, and 350.00 + 150.50 = 500.50 on the card.
        QCOMPARE(balanceOf(QStringLiteral("A1001")), Decimal::fromString(u"125430.50"));
        const auto outcome = callThrough(
            std::make_shared<CardTopUpFlexService>(QStringLiteral("C1003"), QStringLiteral("A1001"),
                                                   Decimal::fromString(u"150.50"), QStringLiteral("Mesada")),
            m_screen.get());
        const auto topUp = outcome.model<CardTopUpFlexResponseWrapper>();
        QVERIFY(topUp);
        QCOMPARE(topUp->amount, QStringLiteral("150.50"));
        QCOMPARE(topUp->currency, QStringLiteral("MZN"));
        QCOMPARE(topUp->originAccount, QStringLiteral("00012345678901"));
        QCOMPARE(topUp->operationDescription, QStringLiteral("Mesada"));
        QVERIFY(topUp->creationDate.isValid());
        QCOMPARE(topUp->stateDate, topUp->creationDate);
        // The account is read from the ledger and the card through the client's list, so both
        // sides of the transfer are checked against the bank and not against the top-up's reply.
        QCOMPARE(balanceOf(QStringLiteral("A1001")), Decimal::fromString(u"125280.00"));
        QCOMPARE(listedCard(QStringLiteral("C1003"))->balanceAmount, QStringLiteral("500.50"));
    }

    // A company's top-up waits for its other signatories: the account and the card keep their balances.
    void companyTopUpWaitsForSignatures()
    {
        // This second login comes on top of the one in initTest, and the calls after it are made
        // as joao.
        QVERIFY(SandboxFixture::logIn(joao, joaoPassword));
        const auto topUp = callThrough(std::make_shared<CardTopUpFlexService>(
                                           QStringLiteral("C2003"), QStringLiteral("A2001"), Decimal(250), QString()),
                                       m_screen.get())
                               .model<CardTopUpFlexResponseWrapper>();
        QVERIFY(topUp);
        // A waiting top-up still succeeds and gives a model; the code and the operation identifier
        // tell it from one already carried out.
        QCOMPARE(topUp->responseCode(), QStringLiteral("signed_operation_created"));
        QVERIFY(!topUp->operationId.isEmpty());
        // balanceOf looks only among maria's accounts, so the card's balance is read from the
        // bank's own record, which is kept under G2001 and not under the person who logged in.
        QCOMPARE(m_sandbox->bank()
                     .cards()
                     .card(QStringLiteral("G2001"), QStringLiteral("C2003"))
                     ->record.value(QStringLiteral("balance")),
                 QStringLiteral("0.00"));
    }

    void topUpRefused_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("code");
        QTest::newRow("a debit card") << "C1001"
                                      << "A1001"
                                      << "10"
                                      << "invalid_request";
        QTest::newRow("no amount") << "C1003"
                                   << "A1001"
                                   << "0"
                                   << "invalid_request";
        QTest::newRow("another customer's account") << "C1003"
                                                    << "A2001"
                                                    << "10"
                                                    << "not_found";
        // The amount lies 4999.99 below the 125430.50 that balanceOf reads and is still refused,
        // so the bank does not let the whole balance be spent. The limit to keep in mind when
        // changing this row is not the balance itself.
        QTest::newRow("more than the account holds") << "C1003"
                                                     << "A1001"
                                                     << "120430.51"
                                                     << "insufficient_balance";
    }
    void topUpRefused()
    {
        QFETCH(QString, card);
        QFETCH(QString, account);
        QFETCH(QString, amount);
        QFETCH(QString, code);
        // The threshold is raised far above the largest amount in the rows, so that 120430.51 is
        // judged by the funds and not stopped by a debit challenge first.
        m_sandbox->bank().setDebitChallengeThreshold(Decimal(1000000));
        const auto outcome =
            callThrough(std::make_shared<CardTopUpFlexService>(card, account, Decimal::fromString(amount), QString()),
                        m_screen.get());
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), code);
        // A refusal must leave the money alone. A1001 is checked in the row that names A2001 too,
        // since balanceOf cannot see that one.
        QCOMPARE(balanceOf(QStringLiteral("A1001")), Decimal::fromString(u"125430.50"));
    }

    void lirraReasons()
    {
        const auto reasons =
            listOf<CardLirraReasonWrapper>(callThrough(std::make_shared<CardLirraReasonsService>(), m_screen.get()));
        QCOMPARE(reasons.size(), 3);
        // lirraTopUpRequest builds on these facts: TRAVEL needs a TICKET, a BOOKING is optional,
        // and its 300 lies under the limit of 5000.00.
        const CardLirraReasonWrapper &travel = *reasons.first();
        QCOMPARE(travel.name, QStringLiteral("TRAVEL"));
        QCOMPARE(travel.amountLimit, QStringLiteral("5000.00"));
        QCOMPARE(travel.necessaryDocuments.size(), 2);
        QVERIFY(travel.necessaryDocuments.at(0)->isNecessary());
        QCOMPARE(travel.necessaryDocuments.at(0)->type, QStringLiteral("TICKET"));
        QVERIFY(!travel.necessaryDocuments.at(1)->isNecessary());
        QCOMPARE(travel.necessaryDocuments.at(1)->type, QStringLiteral("BOOKING"));
        QCOMPARE(travel.necessaryDocuments.at(1)->title, QStringLiteral("Reserva de alojamento"));
    }

    // A document uploaded (its identifier read from the whole reply, not a record), replaced and removed.
    void lirraDocumentUploadedReplacedRemoved()
    {
        // Within this test the local outcome hides the helper method of the same name.
        const auto uploaded = callThrough(
            std::make_shared<CardLirraUploadDocumentService>(picture(40), QStringLiteral("TICKET")), m_screen.get());
        QCOMPARE(uploaded.successes(), 1);
        QVERIFY(!uploaded.result().value<WrapperPtr>());
        const QJsonObject file = replyOf(uploaded)[QStringLiteral("data")][QStringLiteral("lirraFileView")].toObject();
        const QString id = file.value(QStringLiteral("id")).toString();
        QCOMPARE(file.value(QStringLiteral("fileName")).toString(), QStringLiteral("file.png"));
        const SandboxRequest sent = m_sandbox->last(QStringLiteral("lirra/file"));
        QCOMPARE(sent.query.value(QStringLiteral("fileType")), QStringLiteral("TICKET"));
        QCOMPARE(sent.parts.size(), 1);
        QCOMPARE(sent.parts.first().name, QStringLiteral("file"));
        QCOMPARE(sent.parts.first().fileName, QStringLiteral("file.png"));
        // This is the content type of the single part, not that of the request as a whole.
        QCOMPARE(sent.parts.first().contentType, QByteArray("multipart/form-data"));
        // The bytes the bank has stored are decoded again, and the width of 40 shows that it holds
        // the picture that was sent.
        QCOMPARE(QImage::fromData(m_sandbox->bank().cards().file(maria, id)->data).width(), 40);

        const auto replaced =
            callThrough(std::make_shared<CardLirraEditDocumentService>(picture(20), id), m_screen.get());
        QCOMPARE(replaced.successes(), 1);
        QCOMPARE(
            replyOf(replaced)[QStringLiteral("data")][QStringLiteral("lirraFileView")][QStringLiteral("id")].toString(),
            id);
        // A replacement keeps the identifier and names the document in its path. The type is not
        // sent again.
        QVERIFY(!m_sandbox->last(QStringLiteral("lirra/file/%1/replace").arg(id))
                     .query.contains(QStringLiteral("fileType")));
        // The width has gone from 40 to 20 under the same identifier, so the stored picture was
        // really exchanged.
        QCOMPARE(QImage::fromData(m_sandbox->bank().cards().file(maria, id)->data).width(), 20);

        // Removal comes last because it uses up the identifier: a second removal and a replacement
        // are then both answered with not_found.
        QCOMPARE(callThrough(std::make_shared<CardLirraRemoveDocumentService>(id), m_screen.get()).successes(), 1);
        QVERIFY(!m_sandbox->bank().cards().file(maria, id));
        QCOMPARE(callThrough(std::make_shared<CardLirraRemoveDocumentService>(id), m_screen.get()).serverCode(),
                 QStringLiteral("not_found"));
        QCOMPARE(
            callThrough(std::make_shared<CardLirraEditDocumentService>(picture(20), id), m_screen.get()).serverCode(),
            QStringLiteral("not_found"));
    }

    // Without a picture nothing is sent: the caller's failure, then the screen's error handling.
    void uploadWithoutPictureIsRefused_data()
    {
        QTest::addColumn<MakeRequest>("make");
        // A default QImage is null and stands for no picture. The identifier LF1 in the next row
        // needs no document behind it, since the request never leaves the client.
        QTest::newRow("upload") << make<CardLirraUploadDocumentService>(QImage(), QStringLiteral("TICKET"));
        QTest::newRow("replacement") << make<CardLirraEditDocumentService>(QImage(), QStringLiteral("LF1"));
    }
    void uploadWithoutPictureIsRefused()
    {
        QFETCH(MakeRequest, make);
        // Requests sent earlier, by the login for one, would still be in the journal and make the
        // check for an empty one below fail.
        m_sandbox->server().clearJournal();
        const auto outcome = callThrough(make(), m_screen.get());
        QCOMPARE(outcome.failures(), 1);
        QVERIFY(ErrorCodes::missingRequiredValue.matches(outcome.error()));
        QCOMPARE(m_screen->errors.size(), 1);
        QVERIFY(m_sandbox->server().journal().isEmpty());
    }

    // The request waits for its reason's obligatory documents; with them it is created, submitted and listed.
    void lirraTopUpRequest()
    {
        // Only the file identifiers differ between the two attempts, so the missing ticket alone
        // explains why the first is refused.
        const auto request = [](const QStringList &fileIds) {
            return std::make_shared<CardTopUpLirraService>(QStringLiteral("C1003"), QStringLiteral("A1001"),
                                                           Decimal(300), QStringLiteral("TRAVEL"),
                                                           QStringLiteral("Joanesburgo"), fileIds);
        };
        // The optional booking goes first and alone. This shows that having some document is not
        // enough, and the refusal names the one that is lacking.
        const QString booking = uploaded(QStringLiteral("BOOKING"));
        const auto refused = callThrough(request({booking}), m_screen.get());
        QCOMPARE(refused.failures(), 1);
        QCOMPARE(refused.serverCode(), QStringLiteral("lirra_document_missing"));
        QCOMPARE(errorBodyOf(refused).value(QStringLiteral("message")).toString(),
                 QStringLiteral("Falta o documento obrigatório: Bilhete de viagem."));

        const QString ticket = uploaded(QStringLiteral("TICKET"));
        const auto created =
            callThrough(request({ticket, booking}), m_screen.get()).model<CardLirraTopUpResponseWrapper>();
        QVERIFY(created);
        QCOMPARE(created->cardId, QStringLiteral("C1003"));
        QCOMPARE(created->cardNumber, QStringLiteral("637095******2210"));
        QCOMPARE(created->lirraReason, QStringLiteral("TRAVEL"));
        QCOMPARE(created->amount, QStringLiteral("300.00"));
        // This identifier links the remaining steps: it is what gets submitted, and the list shows
        // the request under it.
        QVERIFY(!created->operationId.isEmpty());

        const auto submitted =
            callThrough(std::make_shared<CardTopUpLirraSubmitService>(created->operationId), m_screen.get())
                .model<CardLirraTopUpResponseWrapper>();
        QVERIFY(submitted);
        QCOMPARE(submitted->operationId, created->operationId);

        const auto requests = listOf<CardLirraRequestResponseWrapper>(
            callThrough(std::make_shared<CardLirraRequestsService>(), m_screen.get()));
        // Exactly one request is listed, so the refused attempt left nothing behind.
        QCOMPARE(requests.size(), 1);
        const CardLirraRequestResponseWrapper &listed = *requests.first();
        QCOMPARE(listed.identifier, created->operationId);
        QCOMPARE(listed.status, QStringLiteral("SUBMITTED"));
        QCOMPARE(listed.motiveName, QStringLiteral("TRAVEL"));
        QCOMPARE(listed.cardNumber, QStringLiteral("637095******2210"));
        QCOMPARE(listed.destinationCard, listed.cardNumber);
        QCOMPARE(listed.originAccount, QStringLiteral("00012345678901"));
        QCOMPARE(listed.files.size(), 2);
        // The ticket is expected first among the files, the same order in which the identifiers
        // were passed.
        QVERIFY(listed.files.first()->isNecessary());
        QCOMPARE(listed.files.first()->title, QStringLiteral("Bilhete de viagem"));

        const auto again =
            callThrough(std::make_shared<CardTopUpLirraSubmitService>(created->operationId), m_screen.get());
        // A request can be submitted only once; trying again gets a code of its own.
        QCOMPARE(again.serverCode(), QStringLiteral("lirra_request_already_submitted"));
    }

    void lirraTopUpRequestRefused_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("code");
        // These rows avoid TRAVEL because the body sends no file identifiers, and that reason
        // could then answer with lirra_document_missing in place of the code under test.
        QTest::newRow("above the reason's limit") << "C1003"
                                                  << "ONLINE_SHOPPING"
                                                  << "1000.01"
                                                  << "invalid_request";
        QTest::newRow("an unknown reason") << "C1003"
                                           << "GIFTS"
                                           << "10"
                                           << "invalid_request";
        // The same debit card gets invalid_request from a direct top-up in topUpRefused but
        // not_found here. The two services do not share their refusal codes in this case.
        QTest::newRow("a card that is not prepaid") << "C1001"
                                                    << "ONLINE_SHOPPING"
                                                    << "10"
                                                    << "not_found";
        QTest::newRow("another customer's card") << "C2003"
                                                 << "ONLINE_SHOPPING"
                                                 << "10"
                                                 << "not_found";
    }
    void lirraTopUpRequestRefused()
    {
        QFETCH(QString, card);
        QFETCH(QString, reason);
        QFETCH(QString, amount);
        QFETCH(QString, code);
        const auto outcome = callThrough(std::make_shared<CardTopUpLirraService>(card, QStringLiteral("A1001"),
                                                                                 Decimal::fromString(amount), reason,
                                                                                 QString(), QStringList()),
                                         m_screen.get());
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), code);
    }

    // A cancelled prepaid card takes no money: a top-up request is refused as a direct top-up is.
    void cancelledCardTakesNoTopUp()
    {
        const QString card = QStringLiteral("C1003");
        // The number is taken before anything is tried and compared at the end, so the test does
        // not depend on how many requests the bank starts with.
        const qsizetype requests = m_sandbox->bank().cards().requests().size();
        // The cancellation must succeed first, since both refusals below depend on it.
        QCOMPARE(callThrough(std::make_shared<CardCancelService>(card, QStringLiteral("Perda - ")), m_screen.get())
                     .successes(),
                 1);
        const auto direct =
            callThrough(std::make_shared<CardTopUpFlexService>(card, QStringLiteral("A1001"), Decimal(10), QString()),
                        m_screen.get());
        QCOMPARE(direct.serverCode(), QStringLiteral("card_cancelled"));
        const auto request = callThrough(
            std::make_shared<CardTopUpLirraService>(card, QStringLiteral("A1001"), Decimal(10),
                                                    QStringLiteral("ONLINE_SHOPPING"), QString(), QStringList()),
            m_screen.get());
        QCOMPARE(request.serverCode(), QStringLiteral("card_cancelled"));
        // Checking the code alone would miss a request that was stored before being refused, so
        // the count must also be unchanged.
        QCOMPARE(m_sandbox->bank().cards().requests().size(), requests);
    }

    void unknownDocumentOrRequestIsNotFound_data()
    {
        QTest::addColumn<MakeRequest>("make");
        // Neither identifier belongs to anything created in this test, so the bank has nothing to
        // find under it.
        QTest::newRow("remove") << make<CardLirraRemoveDocumentService>(QStringLiteral("LF404"));
        QTest::newRow("submit") << make<CardTopUpLirraSubmitService>(QStringLiteral("LR404"));
    }
    void unknownDocumentOrRequestIsNotFound()
    {
        QFETCH(MakeRequest, make);
        const auto outcome = callThrough(make(), m_screen.get());
        QCOMPARE(outcome.serverCode(), QStringLiteral("not_found"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included here,
// after the full definition.
NORVIK_TEST_MAIN(TestCardRequests)
} // namespace TestCardRequestsScope
#include "TestCardRequests.moc"
