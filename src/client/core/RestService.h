#pragma once

#include "client/core/BaseWrapper.h"
#include "client/core/CallKey.h"
#include "client/core/ChangeIdentity.h"
#include "client/core/OutcomeResolution.h"
#include "client/core/Quillon.h"
#include "client/core/RequestFields.h"
#include "platform/http/FilePart.h"
#include "platform/http/Progress.h"

#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class DataTask;
class Error;
class HttpRequestSerializer;
class HttpResponseSerializer;
class QImage;
class QObject;

// One call to the bank's interface. An endpoint class is its catalogue row: its constructor hands the base a
// Descriptor and fills the call's fields with the field setters (RequestFields); the few that compute an operation
// override it. A caller makes one object per call with std::make_shared and runs it through the entry (SessionCalls).
// The pipeline holds the object until the call has ended.
//
// A call ends in exactly one callback: success with the parsed result, or failure. A reply that carries a
// second-factor challenge is answered first (ChallengeHandOff); its answer's reply becomes the call's reply.
//
// An upload (a descriptor with an upload part) sends its picture as PNG in that one multipart part, its query
// fields in the path. Its success gets the decoded reply as it is: no session time, challenge, server message or
// model, as the server's upload replies are not envelopes the app acts on.
class RestService : public RequestFields, public std::enable_shared_from_this<RestService>
{
public:
    // The task's own outcome, as the HTTP client hands it: a reply's parsed result, or the failure.
    using Success = Quillon::Success;
    using Failure = Quillon::Failure;
    using ResponseSuccess = std::function<void(const QVariant &result)>;
    using ResponseFailure = std::function<void(const Error &error)>;

    enum RequestType : qint32 { GET = 0, POST = 1, PUT = 2, DELETE = 3 };
    enum Encoder { Form, Json };
    // Document: the reply's bytes when they are a PDF; Image: a QImage, or nothing for an empty reply.
    enum Decoder { NumberFree, Document, Image };

    // What an endpoint is; the operations below answer from it unless a request overrides them.
    struct Descriptor
    {
        qint32 method = GET; // a RequestType; any other value sends nothing
        QString path{};      // below the base URL, without a leading "/"; identifiers through path()
        bool token = false;  // adds the session token as the query field "token"
        Encoder encoder = Form;
        QString keyPath{};  // dotted key path of the payload in the reply; empty for the whole reply
        ModelClass model{}; // the model the payload is parsed into; none returns the decoded reply
        // The model is read at the empty key path, which holds nothing: the result is nothing, and the reply
        // envelope is never parsed as the model (unlike an empty keyPath, which means the whole reply).
        bool emptyKeyPath = false;
        // A reply whose key path holds no object of the model fails the call as an empty reply (the caller has
        // nothing to show), told as every failure is.
        bool modelRequired = false;
        Decoder decoder = NumberFree;
        // For an upload: the part's name, file name and Content-Type; the picture comes from setUploadImage.
        std::optional<FilePart> upload{};
        // Moves money or changes the customer's records: sent and left unanswered, it may have been executed,
        // and sending it again could do it twice (or, for a password, lock the customer out). A change that
        // declares neither this nor repeatHarmless is taken as unsafe too.
        bool unsafeToRepeat = false;
        // The string table's key of what such a call says when its answer is lost; empty for the general text.
        QString outcomeUnknownKey{};
        // The fields whose refusal the bank words with the field's name ("O campo name ..."), each with the string
        // table's key of the label the customer knows it by on the screen.
        QVariantMap fieldLabels{};
        // A change that is not a read declares one of the two: sending it again changes nothing the customer
        // would not want (a login, a notice, a mark), or, for one unsafe to repeat, how its lost answer is learned.
        bool repeatHarmless = false;
        std::optional<OutcomeResolution> resolution{};
        // A change unsafe to repeat whose repeat makes nothing twice (a deletion, a signature, a cancellation) or
        // is settled by its own rule (a password, the company switch, the profile, a rename): the entry neither
        // records it nor asks before sending it again.
        bool repeatUnasked = false;
        // What makes two sends the same change, as the bank's records show it: the entry compares by it, and hands
        // it to the resolution's stages (OutcomeResolution::Sending::identity). None: the body as sent.
        ChangeIdentity identity{};
        // The stem of the string table's keys that name the change to the customer while its outcome is open
        // ("Change.<stem>.Open.Msg", "Change.<stem>.Done.Msg", "Change.<stem>.Sending.Msg",
        // "Change.<stem>.Checking.Msg"); empty: "Operation".
        QString changeName{};
    };

    // Failures that the client library itself reports.
    static inline const QString errorDomain = QStringLiteral("RestServiceErrorDomain");
    // The user-info key of an unknown outcome's own text key (Descriptor::outcomeUnknownKey).
    static inline const QString outcomeUnknownKeyName = QStringLiteral("outcomeUnknownKey");
    // The user-info key of the field labels of the call (Descriptor::fieldLabels), field name to string key.
    static inline const QString fieldLabelsKeyName = QStringLiteral("fieldLabels");
    enum ErrorCode : qint64 {
        NotReachable = 503,               // no network when the call started, and the call could not connect
        UnsupportedRequestType = -100100, // serviceRequestType outside 0 to 3
        ChallengeNotShown = -100101,      // no executing screen, or no screen for the challenge's type
        ChallengeClosed = -100102,        // the challenge screen went away without an answer
        MissingRequiredValue = -100103,   // a Required field, or an upload's picture, was not given
        OutcomeUnknown = -100104,         // a call unsafe to repeat timed out or lost its connection once sent
        RepeatDeclined = -100105,         // an identical change is still open, and the customer sent no other
    };

    explicit RestService(Descriptor descriptor);
    virtual ~RestService();

    // The running call's task; null before the call and once it has ended.
    DataTask *currentTask() const;
    // How long the call may take, when that is shorter than the client's timeout (a check of what the bank holds
    // has one of its own); 0, the default, leaves the client's. It travels with the call's task.
    void setTimeout(int milliseconds) { m_timeoutMilliseconds = milliseconds; }

    // What the descriptor says, unless a request computes it.
    virtual QString serviceName() const;
    virtual qint32 serviceRequestType() const;
    virtual bool requiresAuthentication() const;
    virtual QString keyPath() const;
    virtual ModelClass parser() const;
    // Declared so, or a change (not a GET) that does not declare that a repeat is harmless.
    bool unsafeToRepeat() const;
    const QString &outcomeUnknownKey() const { return m_descriptor.outcomeUnknownKey; }
    bool repeatHarmless() const { return m_descriptor.repeatHarmless; }
    const std::optional<OutcomeResolution> &resolution() const { return m_descriptor.resolution; }
    bool repeatUnasked() const { return m_descriptor.repeatUnasked; }
    const ChangeIdentity &identity() const { return m_descriptor.identity; }
    // The entry names the customer's own accounts before it keys or checks the change (ChangeIdentity::knowAccounts).
    void knowAccounts(const ChangeIdentity::Accounts &accounts) { m_descriptor.identity.knowAccounts(accounts); }
    const QString &changeName() const { return m_descriptor.changeName; }
    // The string table's key of the change's text for the state ("Open", "Done", "Sending", "Checking").
    QString changeTextKey(const char *state) const;
    // The encoder or decoder of the descriptor's kind, one shared by every call of that kind.
    virtual std::shared_ptr<HttpRequestSerializer> requestSerializationType() const;
    virtual std::shared_ptr<HttpResponseSerializer> serviceSerializationType() const;
    // The payload at keyPath parsed with parser; a single model also gets the reply's "code", "message" and its
    // "errorLevel".
    virtual QVariant parseResponse(const QVariant &response) const;

    // Runs the call on the key's client, with the key's session token when the request requires one, its own encoder,
    // decoder and timeout; the session fields of its replies go to the key's session. Only the entry (SessionCalls)
    // has a key to give. The context is opaque to the request: the entry's, handed to the challenge presenter when a
    // reply asks for a second factor.
    void execute(const CallKey &key, const Success &success, const Failure &failure, const ProgressBlock &progress,
                 QObject *context);

    void cancelRequest();

    // The decoded reply when it is a JSON object.
    static std::optional<QJsonObject> dictionary(const QVariant &reply);
    // One member of the decoded reply's object (undefined when it is none or lacks the key), read without
    // converting the rest of the reply.
    static QJsonValue member(const QVariant &reply, QStringView key);

protected:
    // The picture of an upload; a null one is missing, and the call is refused.
    void setUploadImage(const QImage &image);

private:
    struct Call;

    // Why the call cannot be sent: an unknown method or a missing required value.
    std::optional<Error> refusal() const;
    void handleSuccess(const Call &call, DataTask *task, const QVariant &response);
    void handleFailure(const Call &call, DataTask *task, const Error &error);
    // The session time a reply carries, for the session the call was sent in; whether it carried one.
    static bool reportSessionTime(const CallKey &key, const QVariant &reply);
    // What the call's task brings of its own.
    Quillon::Coding coding() const;
    void startUpload(const std::shared_ptr<Call> &call, const QByteArray &png);

    Descriptor m_descriptor;
    std::unique_ptr<QImage> m_uploadImage;
    QPointer<DataTask> m_currentTask;
    int m_timeoutMilliseconds = 0;
};
