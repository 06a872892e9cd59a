#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <optional>

class Error;
struct FilePart;
struct HttpRequest;
class QUrl;

// Builds requests with form-encoded fields: in the URL's query for GET, HEAD and DELETE, in the body otherwise.
// Carries the default headers (Accept-Language, User-Agent) that go with every request. A request starts as a
// copy of the caller's prototype, which carries what the caller sets on all of its requests.
class HttpRequestSerializer
{
public:
    HttpRequestSerializer();
    virtual ~HttpRequestSerializer();

    void setValue(const QByteArray &value, const QByteArray &headerField);
    QByteArray value(const QByteArray &headerField) const;

    virtual std::optional<HttpRequest> requestWithMethod(const QNetworkRequest &prototype, const QByteArray &method,
                                                         const QUrl &url, const QVariantMap &parameters,
                                                         Error *error) const;
    // A multipart/form-data body of one file part, with the default headers; fields go in the URL already.
    HttpRequest multipartRequestWithMethod(const QNetworkRequest &prototype, const QByteArray &method, const QUrl &url,
                                           const FilePart &part) const;

    // Fields sorted by key; arrays as "key[]", nested maps as "key[sub]", a null value as the key alone.
    static QByteArray queryString(const QVariantMap &parameters);
    // Percent-encodes all but the unreserved characters and "/" and "?".
    static QByteArray percentEncode(const QString &text);
    // The same, appended to what is already there: a query is built without a buffer per field.
    static void appendPercentEncoded(QByteArray &out, QStringView text);
    static QString valueText(const QVariant &value);

protected:
    static bool encodesParametersInURI(const QByteArray &method);
    HttpRequest baseRequest(const QNetworkRequest &prototype, const QByteArray &method, const QUrl &url,
                            const QVariantMap &parameters) const;

private:
    QList<QPair<QByteArray, QByteArray>> m_headers;
};
