/*
 * Turns a reply's bytes into a NumberFreeReply wrapped in a QVariant. The bytes pass through
 * validation, conversion to UTF-8 and the JSON reader, in that order. A result and an error can
 * come back together, so a caller must look at both.
 */
#include "client/core/NumberFreeResponseSerializer.h"

#include "client/core/NumberFreeReply.h"
#include "platform/Error.h"
#include "platform/LogCategories.h"
#include "platform/http/HttpResponse.h"

#include <QStringDecoder>
#include <simdjson.h>

namespace {

bool isUtf8(const QByteArray &charset)
{
    return charset.isEmpty() || charset == "utf-8" || charset == "utf8";
}

// The bytes as UTF-8, decoded from the reply's charset; a reply that is not in it is read as ASCII.
QByteArray utf8Text(const HttpResponse &response, const QByteArray &data)
{
    QStringDecoder decoder;
    if (!isUtf8(response.charset))
        decoder = QStringDecoder(response.charset.constData());
    // A default-made decoder is invalid, so UTF-8, an unstated charset and a name Qt does not know
    // all come here; valid bytes go back unconverted.
    if (!decoder.isValid()) {
        if (simdjson::validate_utf8(data.constData(), size_t(data.size())))
            return data;
    } else {
        const QString text = decoder.decode(data);
        if (!decoder.hasError())
            return text.toUtf8();
    }
    qCWarning(lcReplyDecoder, "\n WARNING: FIXTURE WITH ASCII ENCODING INSTEAD OF UTF 8\n");
    // Latin-1 maps every byte to a character, so this cannot fail: a lone 0xE9 becomes the two
    // bytes C3 A9.
    return QString::fromLatin1(data).toUtf8();
}

} // namespace

NumberFreeResponseSerializer::NumberFreeResponseSerializer()
{
    // Shared by every decoder: one is made per call.
    static const QSet<QByteArray> jsonTypes{"application/json", "text/json", "text/javascript"};
    setAcceptableContentTypes(jsonTypes);
    setMaximumReplySize(maximumJsonReplySize);
    // Readers of Qt's JSON take the decoded reply as a QJsonValue.
    static const bool converts = QMetaType::registerConverter<NumberFreeReply, QJsonValue>(
        [](const NumberFreeReply &reply) { return reply.toJson(); });
    Q_UNUSED(converts);
}

QVariant NumberFreeResponseSerializer::responseObject(const HttpResponse &response, const QByteArray &data,
                                                      Error *error) const
{
    Error validation;
    const bool valid = validateResponse(response, data, &validation);
    if (error)
        *error = validation;
    // Other validation errors stay in *error while the body is still read.
    if (!valid && isContentTypeError(validation))
        return {};

    const QByteArray text = utf8Text(response, data);
    // With no body to parse, *error keeps what validation found, null if it passed.
    if (text == " " || text.isEmpty())
        return {};

    Error parseError;
    const NumberFreeReply reply = NumberFreeReply::read(text, &parseError);
    if (!parseError.isNull()) {
        // The parse error replaces the validation error, which stays reachable beneath it.
        if (!validation.isNull())
            parseError.setUnderlyingError(validation);
        if (error)
            *error = parseError;
        return {};
    }
    return QVariant::fromValue(reply);
}
