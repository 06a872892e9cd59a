/*
 * Adds the data rows that pin down what the card requests send. A row streams, in this order, the
 * session state as an int, the built request, the method with its path, the query, and the body,
 * where an empty string stands for no body. Queries and JSON bodies are written with their keys in
 * alphabetical order, whatever order the constructor arguments have. Qt Test needs the columns
 * declared before the first newRow, and the streamed values have to match them in type and order.
 */
#include "../CatalogueRows.h"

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

#include <QImage>

void CatalogueRows::addCardRows()
{
    const QString card = QStringLiteral("C1001");
    // The cast is needed because Qt Test checks the type of a streamed value against its column;
    // without it the value would go in under the type of LoggedIn itself.
    QTest::newRow("CardListService") << int(LoggedIn) << make<CardListService>() << "GET cards/getCards" << withToken
                                     << "";
    QTest::newRow("CardListAlternativeService")
        << int(LoggedIn) << make<CardListAlternativeService>() << "GET cards" << withToken << "";
    QTest::newRow("CardInfoService") << int(LoggedIn) << make<CardInfoService>(card) << "GET cards/C1001" << withToken
                                     << "";
    QTest::newRow("CardImageService") << int(LoggedIn) << make<CardImageService>(card) << "GET cards/C1001/image"
                                      << withToken << "";
    QTest::newRow("CardCodeDescriptionsService")
        << int(LoggedIn) << make<CardCodeDescriptionsService>() << "GET cards/codes" << withToken << "";
    // Only the card is passed, so the size of 20 is the request's own default, and no cursor
    // parameter may appear in the query.
    QTest::newRow("CardMovementsService: size 20, no cursor")
        << int(LoggedIn) << make<CardMovementsService>(card) << "GET cards/C1001/movementsV2"
        << open + QStringLiteral("&size=20&token=$session") << "";
    // The map entries become query parameters of their own. Sorting puts logCentralId before
    // orderNumber, and the values stay text: "000035" keeps its leading zeros and "LC 35" its
    // space.
    QTest::newRow("CardMovementDetailService: the identifier's fields, key by key")
        << int(LoggedIn)
        << make<CardMovementDetailService>(card,
                                           QVariantMap{{QStringLiteral("orderNumber"), QStringLiteral("000035")},
                                                       {QStringLiteral("logCentralId"), QStringLiteral("LC 35")}})
        << "GET cards/C1001/movement" << open + QStringLiteral("&logCentralId=LC 35&orderNumber=000035&token=$session")
        << "";
    QTest::newRow("CardCancelService with a reason")
        << int(LoggedIn) << make<CardCancelService>(card, QStringLiteral("Perda - no autocarro"))
        << "PUT cards/C1001/cancel" << withToken << R"(json {"cancelationReason":"Perda - no autocarro"})";
    // An empty reason drops the field but not the body: the request still carries an empty JSON
    // object, the same as when no reason is passed.
    QTest::newRow("CardCancelService with an empty reason")
        << int(LoggedIn) << make<CardCancelService>(card, QStringLiteral("")) << "PUT cards/C1001/cancel" << withToken
        << "json {}";
    QTest::newRow("CardCancelService without a reason")
        << int(LoggedIn) << make<CardCancelService>(card) << "PUT cards/C1001/cancel" << withToken << "json {}";
    // The body is a form, not JSON, with its fields sorted by name. A bare plus sign means a space
    // in form encoding, so "J+SANTOS" checks that the plus in a name survives as a plus.
    QTest::newRow("CardRequestService: a form body")
        << int(LoggedIn)
        << make<CardRequestService>(QStringLiteral("DEBIT"), QStringLiteral("00012345678901"),
                                    QStringLiteral("MARIA J+SANTOS"), QStringLiteral("B001"))
        << "POST cards/request" << withToken
        << "form accountNumber=00012345678901&branchId=B001&cardHolderName=MARIA J+SANTOS&cardType=DEBIT";
    // The path stays at "cards" and the body alone tells which card is renamed.
    QTest::newRow("CardUpdateService: the card into \"cardNumber\"")
        << int(LoggedIn) << make<CardUpdateService>(card, QStringLiteral("Compras")) << "PUT cards" << withToken
        << R"(json {"cardNumber":"C1001","friendlyName":"Compras"})";
    // The card goes into the path and the account into the body. The amount is sent as a JSON
    // string without trailing zeros, so 150.50 is expected as "150.5".
    QTest::newRow("CardTopUpFlexService")
        << int(LoggedIn)
        << make<CardTopUpFlexService>(QStringLiteral("C1003"), QStringLiteral("A1001"), Decimal::fromString(u"150.50"),
                                      QStringLiteral("Mesada"))
        << "POST cards/C1003/topup" << withToken
        << R"(json {"amount":"150.5","note":"Mesada","originAccount":"A1001"})";
    QTest::newRow("CardLirraReasonsService")
        << int(LoggedIn) << make<CardLirraReasonsService>() << "GET lirra/filesInfo" << withToken << "";
    QTest::newRow("CardLirraRequestsService")
        << int(LoggedIn) << make<CardLirraRequestsService>() << "GET lirra/requests" << withToken << "";
    // Unequal sides make a swapped width and height visible in the expected "8x6".
    QImage picture(8, 6, QImage::Format_RGB32);
    // QImage leaves the pixels of a newly sized image uninitialised, so they are filled before the
    // picture is encoded.
    picture.fill(Qt::white);
    // One part, typed as the server wants it (not as a picture).
    const QString document = QStringLiteral("multipart file file.png multipart/form-data 8x6");
    // Although this is a POST, the file type travels in the query, between clientApp and token by
    // key order; the multipart body holds nothing but the picture.
    QTest::newRow("CardLirraUploadDocumentService: the file type in the path's query")
        << int(LoggedIn) << make<CardLirraUploadDocumentService>(picture, QStringLiteral("TICKET")) << "POST lirra/file"
        << open + QStringLiteral("&fileType=TICKET&token=$session") << document;
    // Replacing a file sends the same single part as uploading one, but with PUT and with the
    // file's identifier in the path.
    QTest::newRow("CardLirraEditDocumentService")
        << int(LoggedIn) << make<CardLirraEditDocumentService>(picture, QStringLiteral("LF1"))
        << "PUT lirra/file/LF1/replace" << withToken << document;
    QTest::newRow("CardLirraRemoveDocumentService")
        << int(LoggedIn) << make<CardLirraRemoveDocumentService>(QStringLiteral("LF1")) << "DELETE lirra/file/LF1"
        << withToken << "";
    // Unlike the flex top-up, the card is a body field here and the path names no card. The file
    // identifiers form a JSON array in the order of the list.
    QTest::newRow("CardTopUpLirraService: the card into \"lirraCardNumber\"")
        << int(LoggedIn)
        << make<CardTopUpLirraService>(QStringLiteral("C1003"), QStringLiteral("A1001"), Decimal(300),
                                       QStringLiteral("TRAVEL"), QStringLiteral("Joanesburgo"),
                                       QStringList{QStringLiteral("LF1"), QStringLiteral("LF2")})
        << "POST lirra" << withToken
        << R"(json {"amount":"300","comments":"Joanesburgo","fileIds":["LF1","LF2"],"lirraCardNumber":"C1003",)"
           R"("originAccountId":"A1001","reason":"TRAVEL"})";
    // The request identifier is already in the path, so the body is an empty JSON object; "json
    // {}" differs from the empty string that rows without a body use.
    QTest::newRow("CardTopUpLirraSubmitService: a body without fields")
        << int(LoggedIn) << make<CardTopUpLirraSubmitService>(QStringLiteral("LR1")) << "POST lirra/LR1/submit"
        << withToken << "json {}";

    // A card identifier is one path segment whatever it holds; "." and ".." cannot move the path.
    QTest::newRow("CardImageService: \"/\", \"?\", \"#\" and \"%\" in the identifier")
        << int(LoggedIn) << make<CardImageService>(QStringLiteral("a/b?c#d%e")) << "GET cards/a/b?c#d%e/image"
        << withToken << "";
    // A plain "." segment would be removed when the URL is normalised, which would turn the path
    // into "cards/cancel"; hence the dot is expected as %2E.
    QTest::newRow("CardCancelService: \".\" as the identifier")
        << int(LoggedIn) << make<CardCancelService>(QStringLiteral(".")) << "PUT cards/%2E/cancel" << withToken
        << "json {}";
    // A plain ".." would also swallow the "cards" segment before it. Both dots are escaped, and
    // the default query is unaffected.
    QTest::newRow("CardMovementsService: \"..\" as the identifier")
        << int(LoggedIn) << make<CardMovementsService>(QStringLiteral("..")) << "GET cards/%2E%2E/movementsV2"
        << open + QStringLiteral("&size=20&token=$session") << "";
}
