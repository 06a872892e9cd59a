/*
 * Runs one described call, from its descriptor and fields to a parsed model or a failure. execute
 * adds the session token, asks refusal whether the call may go, then starts a data task, or
 * encodes a picture first and leaves the sending to startUpload. The outcome returns through a
 * shared Call to handleSuccess or handleFailure. handleSuccess passes on session state, hands over
 * a challenge if the reply holds one, and otherwise gives the caller what parseResponse makes of
 * the reply. The fields must be set before execute, which reads them as it runs.
 */
#include "client/core/RestService.h"

#include "client/core/CallFailure.h"
#include "client/core/ChallengeHandOff.h"
#include "client/core/ImageResponseSerializer.h"
#include "client/core/KeyPath.h"
#include "client/core/NumberFreeReply.h"
#include "client/core/NumberFreeResponseSerializer.h"
#include "client/core/Quillon.h"
#include "client/core/SessionFields.h"
#include "platform/Error.h"
#include "platform/NullAdditions.h"
#include "platform/http/DataTask.h"
#include "platform/http/DocumentResponseSerializer.h"
#include "platform/http/HttpRequestSerializer.h"
#include "platform/http/JsonRequestSerializer.h"

#include <QBuffer>
#include <QImage>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace {

const QString remainingSecondsKey = QStringLiteral("remainingSecondsForSessionExpire");
// Indexed by the request type, so the order must match the values from GET to DELETE; refusal
// turns other values away before execute or startUpload reads an entry.
const QByteArray methods[] = {"GET", "POST", "PUT", "DELETE"};

} // namespace

// One run of a request: what its handlers need once the reply comes. It holds the request until then.
struct RestService::Call
{
    std::shared_ptr<RestService> service;
    CallKey key;
    Success success;
    Failure failure;
    ProgressBlock progress;
    QPointer<QObject> context;
    // Taken as the call starts, because the network may have changed by the time the failure is
    // told.
    bool startedUnreachable = false;
};

RestService::RestService(Descriptor descriptor) : m_descriptor(std::move(descriptor)) {}

RestService::~RestService() = default;

DataTask *RestService::currentTask() const
{
    return m_currentTask;
}

// With no change name set, the state "Done" gives "Change.Operation.Done.Msg".
QString RestService::changeTextKey(const char *state) const
{
    const QString name = m_descriptor.changeName.isEmpty() ? QStringLiteral("Operation") : m_descriptor.changeName;
    return QStringLiteral("Change.%1.%2.Msg").arg(name, QLatin1String(state));
}

QString RestService::serviceName() const
{
    return m_descriptor.path;
}

qint32 RestService::serviceRequestType() const
{
    return m_descriptor.method;
}

// A GET may be repeated and other methods may not, unless the descriptor says otherwise. Its
// unsafeToRepeat wins over repeatHarmless when both are set.
bool RestService::unsafeToRepeat() const
{
    return m_descriptor.unsafeToRepeat || (serviceRequestType() != GET && !m_descriptor.repeatHarmless);
}

bool RestService::requiresAuthentication() const
{
    return m_descriptor.token;
}

QString RestService::keyPath() const
{
    return m_descriptor.keyPath;
}

ModelClass RestService::parser() const
{
    return m_descriptor.model;
}

// Encoders and decoders hold settings only: every call of a kind shares one.
std::shared_ptr<HttpRequestSerializer> RestService::requestSerializationType() const
{
    static const auto form = std::make_shared<HttpRequestSerializer>();
    static const auto json = std::make_shared<JsonRequestSerializer>();
    return m_descriptor.encoder == Json ? json : form;
}

std::shared_ptr<HttpResponseSerializer> RestService::serviceSerializationType() const
{
    static const auto numberFree = std::make_shared<NumberFreeResponseSerializer>();
    // Pictures and documents that fail bring the server's JSON error body, decoded as every reply is.
    static const auto withErrorBodies = [](std::shared_ptr<HttpResponseSerializer> decoder) {
        decoder->setErrorBodySerializer(numberFree);
        return decoder;
    };
    // The error decoder is set while the static is initialised, once, before calls share the
    // result.
    static const auto document = withErrorBodies(std::make_shared<DocumentResponseSerializer>());
    static const auto image = withErrorBodies(std::make_shared<ImageResponseSerializer>());
    switch (m_descriptor.decoder) {
    case Document:
        return document;
    case Image:
        return image;
    case NumberFree:
        break;
    }
    return numberFree;
}

// Accepts both decoded forms of a reply. Another type, or JSON whose root is not an object, gives
// nullopt.
std::optional<QJsonObject> RestService::dictionary(const QVariant &reply)
{
    QJsonValue value;
    if (reply.metaType() == QMetaType::fromType<NumberFreeReply>())
        value = reply.value<NumberFreeReply>().toJson();
    else if (reply.metaType() == QMetaType::fromType<QJsonValue>())
        value = reply.value<QJsonValue>();
    else
        return std::nullopt;
    if (!value.isObject())
        return std::nullopt;
    return value.toObject();
}

// Takes the one member straight from a NumberFreeReply, where dictionary would convert the whole
// reply. Callers rely on Undefined to tell an absent member from one that is null.
QJsonValue RestService::member(const QVariant &reply, QStringView key)
{
    if (reply.metaType() == QMetaType::fromType<NumberFreeReply>())
        return reply.value<NumberFreeReply>().root().value(key).toJson();
    const std::optional<QJsonObject> object = dictionary(reply);
    return object ? object->value(key) : QJsonValue(QJsonValue::Undefined);
}

// Without a model the reply is passed on as it came. Otherwise the model is parsed from the value
// at the key path, or from the root when the path is empty. Code, message and level are read from
// the root whatever the path, and set only if the parse gave a wrapper.
QVariant RestService::parseResponse(const QVariant &response) const
{
    const ModelClass model = parser();
    if (!model)
        return response;
    // Not to be combined with modelRequired: handleSuccess would take this empty result for an
    // empty reply and fail the call.
    if (m_descriptor.emptyKeyPath)
        return {};
    const QString path = keyPath();
    QVariant result;
    if (response.metaType() == QMetaType::fromType<NumberFreeReply>()) {
        // The models read the decoded reply where it lies.
        const NumberFreeReply reply = response.value<NumberFreeReply>();
        // A root that is not an object is parsed as an empty value, as in the other branch.
        const NumberFreeValue root = reply.root().isObject() ? reply.root() : NumberFreeValue();
        result = BaseWrapper::parse(model, path.isEmpty() ? root : root.valueAt(path));
    } else {
        const std::optional<QJsonObject> reply = dictionary(response);
        const QJsonValue root = reply ? QJsonValue(*reply) : QJsonValue();
        result = BaseWrapper::parse(model, path.isEmpty() ? root : KeyPath::value(root, path));
    }
    if (result.metaType() == QMetaType::fromType<WrapperPtr>()) {
        const WrapperPtr wrapper = result.value<WrapperPtr>();
        wrapper->setResponseCode(NullAdditions::stringValue(member(response, u"code")));
        wrapper->setResponseMessage(NullAdditions::stringValue(member(response, u"message")));
        wrapper->setResponseMessageLevel(
            BaseWrapper::messageLevelForString(NullAdditions::stringValue(member(response, u"errorLevel"))));
    }
    return result;
}

// The request must be owned by a shared_ptr, since shared_from_this puts it into the Call. The
// handlers' lambdas share that Call, so the caller may drop the request while it runs.
void RestService::execute(const CallKey &key, const Success &success, const Failure &failure,
                          const ProgressBlock &progress, QObject *context)
{
    auto call =
        std::make_shared<Call>(Call{shared_from_this(), key, success, failure, progress, context, !key.reachable()});
    // The token goes into the query whatever the method, and replaces that of an earlier run. It
    // must be in place before the path is built below.
    if (requiresAuthentication() && !key.token().isEmpty())
        queryParameters().insert(QStringLiteral("token"), key.token());
    if (const std::optional<Error> refused = refusal()) {
        // Nothing is sent; the failure still comes later, as every call's outcome does.
        QTimer::singleShot(0, [call, error = *refused] { call->service->handleFailure(*call, nullptr, error); });
        return;
    }
    // refusal has made sure that there is an image. The worker gets its own copy, so a later
    // setUploadImage does not touch this run, and the continuation returns to the client's thread
    // to send.
    if (m_descriptor.upload) {
        // Encoding a large picture would hold up the screen.
        QtConcurrent::run([image = *m_uploadImage] {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            return png;
        }).then(key.client(), [call](const QByteArray &png) { call->service->startUpload(call, png); });
        return;
    }
    // A GET hands its query fields to the encoder as parameters. Other methods hand over the body
    // fields and carry the query in the path, so both kinds of field are sent.
    const qint32 type = serviceRequestType();
    const QVariantMap &parameters = type == GET ? queryParameters() : bodyParameters();
    const QString path = type == GET ? serviceName() : addQueryParamsToServiceName(serviceName());

    // Progress follows the larger side of the transfer: download for GET, upload for POST. PUT and
    // DELETE report none.
    m_currentTask = key.client()->dataTaskWithHTTPMethod(
        methods[type], path, parameters, coding(), type == POST ? progress : ProgressBlock(),
        type == GET ? progress : ProgressBlock(),
        [call](DataTask *task, const QVariant &response) { call->service->handleSuccess(*call, task, response); },
        [call](DataTask *task, const Error &error) { call->service->handleFailure(*call, task, error); });
}

// Sends the file with the query fields in the path; the body fields are not sent. Success goes
// straight to the caller with the decoded reply: no model is parsed, and neither session time nor
// a challenge is looked for.
void RestService::startUpload(const std::shared_ptr<Call> &call, const QByteArray &png)
{
    // A copy, so that the picture's bytes do not stay in the descriptor.
    FilePart part = *m_descriptor.upload;
    part.data = png;
    m_currentTask = call->key.client()->multipartTaskWithHTTPMethod(
        methods[serviceRequestType()], addQueryParamsToServiceName(serviceName()), part, coding(), call->progress,
        [call](DataTask *task, const QVariant &response) {
            if (call->success)
                call->success(task, response);
        },
        [call](DataTask *task, const Error &error) { call->service->handleFailure(*call, task, error); });
}

// Finds what would keep the call from being sent. The method is checked first; then all missing
// values are named in one error, so that "a" and "b" are reported as "a, b". An upload without a
// picture counts as missing under its part's name.
std::optional<Error> RestService::refusal() const
{
    const qint32 type = serviceRequestType();
    if (type < GET || type > DELETE)
        return Error(errorDomain, UnsupportedRequestType,
                     QStringLiteral("The request method %1 is not supported.").arg(type));
    QStringList missing = missingFields();
    if (m_descriptor.upload && (!m_uploadImage || m_uploadImage->isNull()))
        missing.append(m_descriptor.upload->name);
    if (!missing.isEmpty())
        return Error(errorDomain, MissingRequiredValue,
                     QStringLiteral("The request lacks its required value: %1.").arg(missing.join(u", ")));
    return std::nullopt;
}

void RestService::handleSuccess(const Call &call, DataTask *task, const QVariant &response)
{
    // Done before the challenge is looked at, so that a reply with a challenge updates the session
    // too. Degraded mode is read only from a reply that also states the session time.
    if (reportSessionTime(call.key, response)) {
        const QJsonValue degraded = member(response, u"inDegradedMode");
        const std::shared_ptr<SessionFields> session = call.key.session().lock();
        if (!degraded.isUndefined() && session)
            session->setInDegradedMode(call.key.token(), NullAdditions::boolValue(degraded));
    }

    // An explicit null counts as no challenge.
    const QJsonValue challenge = member(response, u"challenge");
    if (!challenge.isUndefined() && !challenge.isNull()) {
        // The handlers go along with the challenge, so this run calls neither of them unless the
        // hand-over returns an error.
        const std::optional<Error> notShown = ChallengeHandOff::handOver(
            challenge, shared_from_this(), call.key, call.success, call.failure, call.progress, call.context);
        if (notShown)
            handleFailure(call, nullptr, *notShown);
        return;
    }

    QVariant result = parseResponse(response);
    // An empty result, such as a key path that leads nowhere may leave, becomes a failure here, so
    // the success handler of such a call can count on a wrapper.
    if (m_descriptor.modelRequired && !result.value<WrapperPtr>()) {
        handleFailure(call, task, CallFailure::emptyReply());
        return;
    }
    call.success(task, result);
}

// Returns whether the reply states a time, even if the session is already gone and nobody is told.
bool RestService::reportSessionTime(const CallKey &key, const QVariant &reply)
{
    const QJsonValue seconds = member(reply, remainingSecondsKey);
    if (seconds.isUndefined())
        return false;
    if (const std::shared_ptr<SessionFields> session = key.session().lock())
        session->sessionTimeReported(key.token(), NullAdditions::integerValue(seconds));
    return true;
}

Quillon::Coding RestService::coding() const
{
    return {requestSerializationType(), serviceSerializationType(), m_timeoutMilliseconds};
}

// Every failure of a run ends here, refusals and failed hand-overs with a null task. The field
// labels are added before CallFailure::told receives the error. An error body may state the
// session time as well, which is passed on even when there is no failure handler.
void RestService::handleFailure(const Call &call, DataTask *task, const Error &replyError)
{
    Error error = replyError;
    if (!m_descriptor.fieldLabels.isEmpty())
        error.setUserInfoValue(fieldLabelsKeyName, m_descriptor.fieldLabels);
    reportSessionTime(call.key, error.responseObject());

    if (call.failure)
        call.failure(task, CallFailure::told(*this, error, call.startedUnreachable));
}

void RestService::cancelRequest()
{
    if (m_currentTask)
        m_currentTask->cancel();
}

// To be called before execute, which copies the image as it starts. A null image is stored too,
// but refusal then reports the upload's part as missing.
void RestService::setUploadImage(const QImage &image)
{
    m_uploadImage = std::make_unique<QImage>(image);
}
