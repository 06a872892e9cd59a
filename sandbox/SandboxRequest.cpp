#include "sandbox/SandboxRequest.h"

#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxTextLimits.h"

#include <QJsonDocument>
#include <QUrl>

namespace {

// What the allocator adds to each block it hands out, the block's own header included.
constexpr qsizetype blockOverhead = 32;

// A text or byte array's handle, and its block when it has one.
template <typename Text>
qsizetype heldBytes(const Text &text)
{
    const qsizetype capacity = text.capacity();
    return qsizetype(sizeof(Text))
        + (capacity > 0 ? blockOverhead + capacity * qsizetype(sizeof(typename Text::value_type)) : 0);
}

// A list's block of items, not what the items point to.
template <typename List>
qsizetype listBytes(const List &list)
{
    return blockOverhead + list.capacity() * qsizetype(sizeof(typename List::value_type));
}

// The target with every byte past ASCII percent-encoded: a raw byte is read as the same byte encoded is, so that
// one that is no UTF-8 is refused alike rather than read as U+FFFD.
QByteArray asciiTarget(const QByteArray &target)
{
    QByteArray result;
    result.reserve(target.size());
    for (const char byte : target) {
        if (uchar(byte) < 0x80)
            result += byte;
        else
            result += '%' + QByteArray::number(uchar(byte), 16).toUpper();
    }
    return result;
}

qsizetype fieldBytes(const SandboxFields &fields)
{
    qsizetype sum = listBytes(fields.pairs);
    for (const auto &[key, value] : fields.pairs)
        sum += heldBytes(key) + heldBytes(value);
    return sum;
}

} // namespace

SandboxRequest SandboxRequest::fromHttp(const QByteArray &method, const QByteArray &target,
                                        QList<QPair<QByteArray, QByteArray>> headers, QByteArray body,
                                        const QString &basePath)
{
    SandboxRequest result;
    result.method = method;
    result.target = target;
    // Read below a host of its own, so that a target beginning with "//" names no other host.
    const QUrl url = QUrl::fromEncoded("https://127.0.0.1" + asciiTarget(target));

    // Split before decoding, so that an encoded "/" stays inside its segment.
    QString encodedPath = url.path(QUrl::FullyEncoded);
    if (encodedPath.startsWith(basePath))
        encodedPath.remove(0, basePath.size());
    for (const QString &segment : encodedPath.split(u'/'))
        result.segments.append(SandboxTextLimits::fromPercentEncoding(segment.toUtf8()));
    result.path = result.segments.join(u'/');

    result.query = SandboxFields::parse(url.query(QUrl::FullyEncoded).toUtf8());
    result.headers = std::move(headers);
    result.body = std::move(body);

    const QByteArray contentType = result.header("Content-Type").split(';').first().trimmed().toLower();
    const bool fields = contentType == "application/x-www-form-urlencoded" || contentType == "application/json";
    if (fields && result.body.size() > SandboxLimits::maxFieldsBodyBytes) {
        result.bodyError = QStringLiteral("O pedido excede o tamanho que o servidor aceita.");
    } else if (contentType == "application/x-www-form-urlencoded") {
        result.form = SandboxFields::parse(result.body);
    } else if (contentType == "application/json" && !result.body.isEmpty()) {
        // Never read as no fields: invalid UTF-8, nesting too deep or anything but an object is refused.
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(result.body, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            result.bodyError = QStringLiteral("O corpo do pedido não é um objeto JSON válido.");
        result.json = document.object();
    } else if (contentType == "multipart/form-data") {
        SandboxMultipart::Result multipart = SandboxMultipart::parse(result.header("Content-Type"), result.body);
        result.parts = std::move(multipart.parts);
        result.bodyError = std::move(multipart.error);
    }
    if (result.bodyError.isEmpty())
        result.bodyError = SandboxTextLimits::problem(result.json);
    if (result.bodyError.isEmpty())
        result.bodyError = SandboxTextLimits::problem(result.form);
    if (result.bodyError.isEmpty())
        result.bodyError = SandboxTextLimits::problem(result.query);
    if (result.bodyError.isEmpty())
        result.bodyError = SandboxTextLimits::problem(result.parts);
    return result;
}

QByteArray SandboxRequest::header(const QByteArray &name) const
{
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return {};
}

QJsonObject SandboxRequest::bodyFields() const
{
    return json.isEmpty() ? form.toJson() : json;
}

QString SandboxRequest::field(const QString &key) const
{
    if (form.contains(key))
        return form.value(key);
    return json.value(key).toVariant().toString();
}

SandboxRequest SandboxRequest::journalEntry(qsizetype bodyLimit) const
{
    SandboxRequest entry = *this;
    entry.departure.reset();
    entry.target.truncate(bodyLimit);
    for (auto &[name, value] : entry.query.pairs)
        value.truncate(bodyLimit);
    for (auto &[name, value] : entry.headers)
        value.truncate(bodyLimit);
    if (body.size() > bodyLimit) {
        entry.body.truncate(bodyLimit);
        entry.body.squeeze();
        entry.bodyTruncated = true;
        entry.form = {};
        entry.json = {};
        for (SandboxPart &part : entry.parts)
            part.data.clear();
    }
    return entry;
}

qsizetype SandboxRequest::bytes() const
{
    qsizetype sum = sizeof(SandboxRequest) + heldBytes(method) + heldBytes(target) + heldBytes(path) + heldBytes(body)
        + fieldBytes(query) + fieldBytes(form) + listBytes(segments) + listBytes(headers) + listBytes(parts);
    for (const QString &segment : segments)
        sum += heldBytes(segment);
    for (const auto &[name, value] : headers)
        sum += heldBytes(name) + heldBytes(value);
    for (auto it = args.cbegin(); it != args.cend(); ++it)
        sum += blockOverhead + heldBytes(it.key()) + heldBytes(it.value());
    // A JSON object keeps each key and value in an element of 16 bytes beside its texts: up to about eight
    // times the body's bytes, for members as small as "a":0.
    if (!json.isEmpty())
        sum += 8 * body.size();
    for (const SandboxPart &part : parts)
        sum += heldBytes(part.name) + heldBytes(part.fileName) + heldBytes(part.contentType) + heldBytes(part.data);
    return sum;
}
