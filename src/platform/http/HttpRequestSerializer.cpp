/*
 * Turns parameter maps and a file part into requests ready to send. A map is flattened into key
 * and value pairs, each pair is percent-encoded, and the joined text becomes the URL's query or
 * the body, depending on the method. Both kinds of request start in baseRequest, which copies the
 * prototype, sets the URL and lays the stored headers over it; the body and its Content-Type are
 * added after that.
 */
#include "platform/http/HttpRequestSerializer.h"

#include "platform/http/FilePart.h"
#include "platform/http/HttpRequest.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QUrl>
#include <array>
#include <string_view>

namespace {

QByteArray acceptLanguage()
{
    // Preferred languages with falling quality, down to the first at 0.5 or below.
    QList<QByteArray> parts;
    const QStringList languages = QLocale::system().uiLanguages();
    for (qsizetype i = 0; i < languages.size(); ++i) {
        // Quality falls by 0.1 per language, so at most six are listed: "en" then "de" gives
        // "en;q=1, de;q=0.9", and a sixth gets 0.5 and ends the loop. One significant digit hides
        // the rounding error of the subtraction.
        const double quality = 1.0 - double(i) * 0.1;
        parts.append(languages.at(i).toUtf8() + ";q=" + QByteArray::number(quality, 'g', 1));
        if (quality <= 0.5)
            break;
    }
    return parts.join(", ");
}

// Flattens nested values depth first, with the path so far as the key: a = {b: [1, 2]} becomes the
// pairs a[b][] = 1 and a[b][] = 2. An empty map or list adds no pair, so its key does not appear
// in the query at all.
void appendPairs(QList<QPair<QString, QVariant>> &pairs, const QString &key, const QVariant &value)
{
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        // Both arguments are filled in by one arg call, so a "%2" inside a key is not taken for a
        // placeholder.
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            appendPairs(pairs, QStringLiteral("%1[%2]").arg(key, it.key()), it.value());
    } else if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        for (const QVariant &element : value.toList())
            appendPairs(pairs, key + QStringLiteral("[]"), element);
    } else {
        pairs.append({key, value});
    }
}

// The bytes kept as they are: the unreserved characters, "/" and "?".
constexpr std::array<bool, 256> keptBytes = [] {
    std::array<bool, 256> kept{};
    for (const char byte : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~/?"))
        kept[uchar(byte)] = true;
    return kept;
}();

// Bytes, or ASCII code units, percent-encoded onto the end of out in one growth.
template <class Units>
void appendEncodedBytes(QByteArray &out, Units units)
{
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    const qsizetype start = out.size();
    // Room for the worst case, three bytes for each unit; the unused end is cut off once the
    // cursor shows the real length.
    out.resize(start + qsizetype(units.size()) * 3);
    char *cursor = out.data() + start;
    for (const auto unit : units) {
        // The cast keeps only the low eight bits, so UTF-16 input has to be ASCII by the time it
        // gets here. A byte not kept is written as two hex digits, high half first: a space (0x20)
        // becomes "%20".
        const auto byte = uchar(unit);
        if (keptBytes[byte]) {
            *cursor++ = char(byte);
        } else {
            *cursor++ = '%';
            *cursor++ = hexDigits[byte >> 4];
            *cursor++ = hexDigits[byte & 0xF];
        }
    }
    out.truncate(cursor - out.constData());
}

} // namespace

HttpRequestSerializer::HttpRequestSerializer()
{
    // The device's languages are read once.
    static const QByteArray languages = acceptLanguage();
    setValue(languages, "Accept-Language");
}

HttpRequestSerializer::~HttpRequestSerializer() = default;

void HttpRequestSerializer::setValue(const QByteArray &value, const QByteArray &headerField)
{
    // Header names match whatever their case, so setting "accept-language" replaces the value
    // stored as "Accept-Language" and keeps the first spelling; a name is never stored twice.
    for (auto &header : m_headers) {
        if (header.first.compare(headerField, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    }
    m_headers.append({headerField, value});
}

QByteArray HttpRequestSerializer::value(const QByteArray &headerField) const
{
    // An absent header and one stored with an empty value both give an empty result.
    for (const auto &header : m_headers) {
        if (header.first.compare(headerField, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return {};
}

QString HttpRequestSerializer::valueText(const QVariant &value)
{
    // QVariant's own text for a boolean would be "true" or "false".
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}

QByteArray HttpRequestSerializer::percentEncode(const QString &text)
{
    QByteArray encoded;
    appendPercentEncoded(encoded, text);
    return encoded;
}

void HttpRequestSerializer::appendPercentEncoded(QByteArray &out, QStringView text)
{
    // Fields are mostly ASCII: that part is read from the UTF-16 as it stands, and only the rest, from the first
    // other character on, is converted to UTF-8 first.
    qsizetype ascii = 0;
    // Stopping at the first unit of 0x80 or above cannot split a surrogate pair, as both of its
    // halves lie above that. For "aé b" the loop stops after "a", and the rest is converted to
    // UTF-8 and written as "%C3%A9%20b".
    while (ascii < text.size() && text[ascii].unicode() < 0x80)
        ++ascii;
    appendEncodedBytes(out, std::u16string_view(text.utf16(), size_t(ascii)));
    if (ascii < text.size()) {
        const QByteArray rest = text.sliced(ascii).toUtf8();
        appendEncodedBytes(out, std::string_view(rest.constData(), size_t(rest.size())));
    }
}

QByteArray HttpRequestSerializer::queryString(const QVariantMap &parameters)
{
    // QVariantMap is ordered by key with a case-sensitive comparison, as the server expects.
    QList<QPair<QString, QVariant>> pairs;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        appendPairs(pairs, it.key(), it.value());
    QList<QByteArray> encoded;
    encoded.reserve(pairs.size());
    for (const auto &[key, value] : pairs) {
        // A null gives the bare key, while an empty string gives "key=", so the two stay distinct.
        // Keys are encoded too: the brackets in "a[]" go out as "%5B%5D".
        if (!value.isValid() || value.typeId() == QMetaType::Nullptr)
            encoded.append(percentEncode(key));
        else
            encoded.append(percentEncode(key) + '=' + percentEncode(valueText(value)));
    }
    return encoded.join('&');
}

bool HttpRequestSerializer::encodesParametersInURI(const QByteArray &method)
{
    return method == "GET" || method == "HEAD" || method == "DELETE";
}

HttpRequest HttpRequestSerializer::baseRequest(const QNetworkRequest &prototype, const QByteArray &method,
                                               const QUrl &url, const QVariantMap &parameters) const
{
    HttpRequest result{prototype, method, {}};
    QUrl target = url;
    if (encodesParametersInURI(method) && !parameters.isEmpty()) {
        // New fields follow the query the URL already has: "x=1" and {y: 2} give "x=1&y=2". Both
        // halves are encoded by then, so the result is set strictly, without Qt's tolerant
        // repairs. With no parameters the URL is left untouched.
        const QByteArray query = queryString(parameters);
        const QByteArray existing = url.query(QUrl::FullyEncoded).toLatin1();
        target.setQuery(existing.isEmpty() ? query : existing + '&' + query, QUrl::StrictMode);
    }
    result.request.setUrl(target);
    // Set after the prototype was copied, so a stored header replaces the prototype's header of
    // the same name.
    for (const auto &[field, value] : m_headers)
        result.request.setRawHeader(field, value);
    return result;
}

std::optional<HttpRequest> HttpRequestSerializer::requestWithMethod(const QNetworkRequest &prototype,
                                                                    const QByteArray &method, const QUrl &url,
                                                                    const QVariantMap &parameters, Error *) const
{
    HttpRequest result = baseRequest(prototype, method, url, parameters);
    // For the other methods the fields go in the body, and the form type is set even when there
    // are none. It comes after baseRequest so that it wins over a Content-Type among the stored
    // headers. This implementation always returns a request.
    if (!encodesParametersInURI(method)) {
        result.body = queryString(parameters);
        result.request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    }
    return result;
}

HttpRequest HttpRequestSerializer::multipartRequestWithMethod(const QNetworkRequest &prototype,
                                                              const QByteArray &method, const QUrl &url,
                                                              const FilePart &part) const
{
    // 128 random bits: the boundary cannot turn up in the file by chance.
    quint64 random[2];
    QRandomGenerator::system()->fillRange(random);
    const QByteArray boundary = "norvik-" + QByteArray(reinterpret_cast<const char *>(random), sizeof random).toHex();

    // Empty parameters keep baseRequest from changing the URL's query, whatever the method.
    HttpRequest result = baseRequest(prototype, method, url, {});
    // Each delimiter is the boundary after "--", and the last one also ends in "--". The blank
    // line ends the part's headers, and the line break before the closing delimiter belongs to the
    // delimiter, not to the file.
    result.body = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + part.name.toUtf8()
        + "\"; filename=\"" + part.fileName.toUtf8() + "\"\r\nContent-Type: " + part.contentType + "\r\n\r\n"
        + part.data + "\r\n--" + boundary + "--\r\n";
    result.request.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data; boundary=" + boundary);
    return result;
}
