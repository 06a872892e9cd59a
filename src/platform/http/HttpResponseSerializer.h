#pragma once

#include <QSet>
#include <QVariant>
#include <memory>

class Error;
struct HttpResponse;

// Turns a reply's bytes into an object after checking its status and content type. This base returns the
// bytes as they came (a document); subclasses decode JSON or images.
class HttpResponseSerializer
{
public:
    static inline const QString errorDomain = QStringLiteral("ResponseSerializationErrorDomain");
    enum ErrorCode {
        BadStatus = -1011,
        CannotDecodeContent = -1016, // also a picture that does not decode
        NotADocument = -1017,        // a document reply that is not a PDF
        ImageTooLarge = -1018,       // a picture over the limits on bytes or pixels
    };
    // The largest reply a task keeps: JSON is held several times over while it is decoded, documents and
    // pictures are larger but held once.
    static constexpr qint64 maximumJsonReplySize = 16 * 1024 * 1024;
    static constexpr qint64 maximumDocumentReplySize = 64 * 1024 * 1024;

    virtual ~HttpResponseSerializer();

    // Runs on a worker thread; the error stays null when the reply is good.
    virtual QVariant responseObject(const HttpResponse &response, const QByteArray &data, Error *error) const;

    // Empty: any content type is accepted.
    const QSet<QByteArray> &acceptableContentTypes() const { return m_contentTypes; }
    void setAcceptableContentTypes(QSet<QByteArray> types) { m_contentTypes = std::move(types); }
    // Bytes; a task aborts a longer reply as soon as its declared length or its progress says so.
    qint64 maximumReplySize() const { return m_maximumReplySize; }
    void setMaximumReplySize(qint64 bytes) { m_maximumReplySize = bytes; }
    // Decodes the JSON error body that a picture or document call may get instead of its content, so that the
    // failure carries it under "responseObject". Without one such bodies are dropped.
    void setErrorBodySerializer(std::shared_ptr<const HttpResponseSerializer> serializer);

protected:
    // A status outside 200..299 or an unaccepted content type gives an error; a bad content type is the
    // underlying error of a bad status when both fail.
    bool validateResponse(const HttpResponse &response, const QByteArray &data, Error *error) const;
    static bool isContentTypeError(const Error &error);
    // The body decoded by the error-body decoder when it is JSON, whatever its content type and status say;
    // invalid otherwise.
    QVariant errorBody(const HttpResponse &response, const QByteArray &data) const;

private:
    bool acceptsContentType(const QByteArray &mimeType) const;

    QSet<QByteArray> m_contentTypes;
    qint64 m_maximumReplySize = maximumDocumentReplySize;
    std::shared_ptr<const HttpResponseSerializer> m_errorBodySerializer;
};
