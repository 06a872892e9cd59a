/*
 * Splits a multipart/form-data body into its named parts, or says in Portuguese why it is refused.
 * parse() takes the boundary from the Content-Type header through parameters(), then walks the
 * body from one boundary to the next and gives the bytes between them to readPart(), which
 * separates headers from content. The limits on the body, on a part and on the number of parts are
 * checked before a part's bytes are copied. The first error ends the walk, and the result then
 * holds no parts, not even those already read.
 */
#include "sandbox/SandboxMultipart.h"

#include "sandbox/SandboxLimits.h"

#include <QHash>

#include <optional>
#include <string_view>

namespace {

const QByteArray crlf = "\r\n";

// Where needle first stands in bytes from from, or -1. The standard library's search looks for the needle's first
// byte with memchr: across the 16 MB of an upload it takes a millisecond, where Qt 6.4's takes some fifteen, on the
// thread that reads every connection.
qsizetype findBytes(QByteArrayView bytes, QByteArrayView needle, qsizetype from = 0)
{
    const std::string_view haystack(bytes.data(), std::size_t(bytes.size()));
    const std::size_t at =
        haystack.find(std::string_view(needle.data(), std::size_t(needle.size())), std::size_t(from));
    return at == std::string_view::npos ? -1 : qsizetype(at);
}

// The parameters after the first ";" of a header value (boundary=x; name="y"), their names in lower case.
// Null when a quoted value is not closed.
std::optional<QHash<QByteArray, QByteArray>> parameters(QByteArrayView header)
{
    QHash<QByteArray, QByteArray> result;
    qsizetype i = header.indexOf(';');
    if (i < 0)
        return result;
    // Each turn starts with i on a ";" or at the end. For form-data; name="a" that is 9, and the
    // name is read from 10 up to the "=".
    while (i < header.size()) {
        ++i; // past ";"
        const qsizetype equals = header.indexOf('=', i);
        const qsizetype semicolon = header.indexOf(';', i);
        // A piece without "=" is skipped, so that its text does not run into the next name: "a; b;
        // c=d" gives only c. With no ";" left either, there is nothing more to read.
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
            if (semicolon < 0)
                break;
            i = semicolon;
            continue;
        }
        const QByteArray name = header.sliced(i, equals - i).trimmed().toByteArray().toLower();
        i = equals + 1;
        while (i < header.size() && header[i] == ' ')
            ++i;
        QByteArray value;
        if (i < header.size() && header[i] == '"') {
            for (++i; i < header.size() && header[i] != '"'; ++i) {
                // A backslash takes the next byte as it is, so an escaped quote joins the value
                // instead of ending it.
                if (header[i] == '\\' && i + 1 < header.size())
                    ++i;
                value += header[i];
            }
            if (i >= header.size())
                return std::nullopt;
            ++i; // past the closing quote
            // The search starts past the closing quote, so a ";" within the quotes, as in
            // name="a;b", stays in the value.
            const qsizetype next = header.indexOf(';', i);
            i = next < 0 ? header.size() : next;
        } else {
            const qsizetype next = header.indexOf(';', i);
            const qsizetype end = next < 0 ? header.size() : next;
            value = header.sliced(i, end - i).trimmed().toByteArray();
            i = end;
        }
        result.insert(name, value);
    }
    return result;
}

// One part: header lines, an empty line, then the content. Returns why it is refused, or nothing.
QString readPart(QByteArrayView bytes, SandboxPart &part)
{
    // A part that starts with the empty line has no headers, and its content starts after 2 bytes.
    // Otherwise the 4 bytes that end the last header and make the empty line are skipped: after
    // "Content-Type: x", 15 bytes long, the content starts at 19.
    const qsizetype headersEnd = bytes.startsWith(crlf) ? 0 : findBytes(bytes, "\r\n\r\n");
    if (headersEnd < 0)
        return QStringLiteral("Uma parte do corpo multipart não tem cabeçalhos válidos.");
    const QByteArrayView headers = bytes.first(headersEnd);
    part.data = bytes.sliced(headersEnd + (headersEnd == 0 ? 2 : 4)).toByteArray();
    bool disposition = false;
    for (const QByteArray &line : headers.toByteArray().split('\n')) {
        const QByteArray trimmed = line.trimmed();
        const qsizetype colon = trimmed.indexOf(':');
        if (trimmed.isEmpty())
            continue;
        if (colon <= 0)
            return QStringLiteral("Uma parte do corpo multipart não tem cabeçalhos válidos.");
        const QByteArray name = trimmed.left(colon).trimmed().toLower();
        const QByteArray value = trimmed.mid(colon + 1).trimmed();
        if (name == "content-type") {
            part.contentType = value;
        } else if (name == "content-disposition") {
            const auto fields = parameters(value);
            // The name is required and may not be empty, while a missing filename just leaves
            // fileName empty, which marks a plain field.
            if (!value.toLower().startsWith("form-data") || !fields || fields->value("name").isEmpty())
                return QStringLiteral("Uma parte do corpo multipart não tem nome.");
            part.name = QString::fromUtf8(fields->value("name"));
            part.fileName = QString::fromUtf8(fields->value("filename"));
            disposition = true;
        }
    }
    if (!disposition)
        return QStringLiteral("Uma parte do corpo multipart não tem nome.");
    return {};
}

} // namespace

SandboxMultipart::Result SandboxMultipart::parse(const QByteArray &contentType, const QByteArray &body)
{
    const auto fields = parameters(contentType);
    const QByteArray boundary = fields ? fields->value("boundary") : QByteArray();
    // An unclosed quote in the header also ends here, as parameters() then gives null and the
    // boundary stays empty.
    if (boundary.isEmpty() || boundary.size() > 70)
        return {{}, QStringLiteral("O corpo multipart não indica o seu limite (boundary).")};
    if (body.size() > SandboxLimits::maxBodyBytes)
        return {{}, QStringLiteral("O corpo do pedido é demasiado grande.")};

    const QByteArray dashBoundary = "--" + boundary;
    // The line break before a boundary belongs to the delimiter, so it is never counted as the end
    // of a part's content.
    const QByteArray delimiter = crlf + dashBoundary;
    const QString malformed = QStringLiteral("O corpo multipart está mal formado.");
    // The first boundary starts the body or follows a preamble.
    qsizetype at = body.startsWith(dashBoundary) ? 0 : findBytes(body, delimiter);
    if (at < 0)
        return {{}, malformed};
    // From here on, at stands on the first dash of a boundary. With the preamble "hi", the
    // delimiter is found at 2 and the boundary starts at 4.
    if (at > 0)
        at += crlf.size();

    Result result;
    for (;;) {
        qsizetype next = at + dashBoundary.size();
        // Whatever follows the closing boundary is ignored.
        if (body.mid(next, 2) == "--")
            break; // the closing boundary
        while (next < body.size() && (body[next] == ' ' || body[next] == '\t'))
            ++next;
        if (body.mid(next, 2) != crlf)
            return {{}, malformed};
        const qsizetype start = next + crlf.size();
        const qsizetype end = findBytes(body, delimiter, start);
        // A part has to be followed by another boundary, so a body cut short is refused rather
        // than read as a shorter part.
        if (end < 0)
            return {{}, malformed};
        if (end - start > SandboxLimits::maxPartSize)
            return {{}, QStringLiteral("Uma parte do corpo multipart é demasiado grande.")};
        // Checked when one more part is found, so a body with exactly maxParts parts is still
        // read.
        if (result.parts.size() == SandboxLimits::maxParts)
            return {{}, QStringLiteral("O corpo multipart tem partes a mais.")};
        SandboxPart part;
        if (QString error = readPart(QByteArrayView(body).sliced(start, end - start), part); !error.isEmpty())
            return {{}, error};
        result.parts.append(part);
        at = end + crlf.size();
    }
    if (result.parts.isEmpty())
        return {{}, QStringLiteral("O corpo multipart não tem partes.")};
    return result;
}
