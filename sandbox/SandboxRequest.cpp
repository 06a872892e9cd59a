#include "sandbox/SandboxRequest.h"

#include "sandbox/SandboxTextLimits.h"

#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QUrl>

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    const char *key = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method));
    return QByteArray(key ? key : "Unknown").toUpper();
}

} // namespace

SandboxRequest SandboxRequest::fromHttp(const QHttpServerRequest &request, const QString &basePath)
{
    SandboxRequest result;
    result.method = methodName(request.method());
    result.target = request.url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);

    // Split before decoding, so that an encoded "/" stays inside its segment.
    QString encodedPath = request.url().path(QUrl::FullyEncoded);
    if (encodedPath.startsWith(basePath))
        encodedPath.remove(0, basePath.size());
    for (const QString &segment : encodedPath.split(u'/'))
        result.segments.append(QUrl::fromPercentEncoding(segment.toUtf8()));
    result.path = result.segments.join(u'/');

    result.query = SandboxFields::parse(request.url().query(QUrl::FullyEncoded).toUtf8());
    result.headers = request.headers();
    result.body = request.body();

    const QByteArray contentType = result.header("Content-Type").split(';').first().trimmed().toLower();
    const bool fields = contentType == "application/x-www-form-urlencoded" || contentType == "application/json";
    if (fields && result.body.size() > SandboxTextLimits::maxBodyBytes) {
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
    const auto fieldBytes = [](const SandboxFields &fields) {
        qsizetype sum = 0;
        for (const auto &[key, value] : fields.pairs)
            sum += 2 * (key.size() + value.size());
        return sum;
    };
    qsizetype sum =
        method.size() + target.size() + 2 * path.size() + body.size() + fieldBytes(query) + fieldBytes(form);
    for (const QString &segment : segments)
        sum += 2 * segment.size();
    for (const auto &[name, value] : headers)
        sum += name.size() + value.size();
    // A JSON object's texts take about twice its UTF-8 bytes.
    if (!json.isEmpty())
        sum += 2 * body.size();
    for (const SandboxPart &part : parts)
        sum += part.data.size();
    return sum;
}
