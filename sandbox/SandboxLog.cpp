#include "sandbox/SandboxLog.h"

#include "sandbox/SandboxRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace {

const QString hidden = QStringLiteral("***");

QString cut(const QString &text, qsizetype limit = SandboxLog::valueLimit)
{
    return text.size() <= limit ? text : text.left(limit) + QStringLiteral("...<%1 characters>").arg(text.size());
}

QString escapedUnit(QChar unit)
{
    return QStringLiteral("\\u%1").arg(unit.unicode(), 4, 16, QChar(u'0'));
}

// Control characters, invisible format characters (bidi controls and marks among them), Unicode's own line breaks
// and lone surrogates as \uXXXX, so that no text of a request begins a line of the log, drives a terminal, shows
// other than it is (a bidi control turns what follows it around) or is lost in the writing. A backslash is
// doubled when backslashes are the text's own rather than its JSON escapes, so that the log's escapes are told
// from a client's.
QString escaped(const QString &text, bool ownBackslashes = true)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const QChar low = text.at(++i);
            const bool format = QChar::category(QChar::surrogateToUcs4(c, low)) == QChar::Other_Format;
            result += format ? escapedUnit(c) + escapedUnit(low) : QString(c) + low;
        } else if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || c.isSurrogate()
                   || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            result += escapedUnit(c);
        } else if (c == u'\\' && ownBackslashes) {
            result += QStringLiteral("\\\\");
        } else {
            result += c;
        }
    }
    return result;
}

QString fieldsText(const SandboxFields &fields)
{
    QStringList items;
    for (const auto &[key, value] : fields.pairs.first(qMin(fields.pairs.size(), qsizetype(SandboxLog::itemLimit))))
        items.append(escaped(cut(key)) + u'=' + (SandboxLog::isSecret(key) ? hidden : escaped(cut(value))));
    if (fields.pairs.size() > SandboxLog::itemLimit)
        items.append(QStringLiteral("...<%1 fields>").arg(fields.pairs.size()));
    return items.join(u'&');
}

QJsonValue redacted(const QJsonValue &value)
{
    if (value.isString())
        return cut(value.toString());
    if (value.isArray()) {
        const QJsonArray whole = value.toArray();
        QJsonArray array;
        for (qsizetype i = 0; i < qMin(whole.size(), qsizetype(SandboxLog::itemLimit)); ++i)
            array.append(redacted(whole.at(i)));
        if (whole.size() > SandboxLog::itemLimit)
            array.append(QStringLiteral("...<%1 items>").arg(whole.size()));
        return array;
    }
    if (value.isObject()) {
        const QJsonObject whole = value.toObject();
        QJsonObject object;
        for (auto it = whole.begin(); it != whole.end() && object.size() < SandboxLog::itemLimit; ++it)
            object.insert(cut(it.key()), SandboxLog::isSecret(it.key()) ? QJsonValue(hidden) : redacted(it.value()));
        if (whole.size() > SandboxLog::itemLimit)
            object.insert(QStringLiteral("..."), QStringLiteral("<%1 fields>").arg(whole.size()));
        return object;
    }
    return value;
}

} // namespace

bool SandboxLog::isSecret(const QString &key)
{
    return key.compare(u"pin", Qt::CaseInsensitive) == 0 || key.compare(u"challengeResponse", Qt::CaseInsensitive) == 0
        || key.endsWith(u"token", Qt::CaseInsensitive) || key.endsWith(u"password", Qt::CaseInsensitive);
}

QString SandboxLog::requestLine(const SandboxRequest &request)
{
    QString line = QString::fromLatin1(request.method) + u' ' + escaped(cut(request.path, 4 * SandboxLog::valueLimit));
    if (!request.query.pairs.isEmpty())
        line += u'?' + fieldsText(request.query);
    // JSON escapes the controls below U+0020 and the backslashes already.
    if (!request.json.isEmpty())
        line += u' '
            + escaped(
                    QString::fromUtf8(QJsonDocument(redacted(request.json).toObject()).toJson(QJsonDocument::Compact)),
                    false);
    else if (!request.form.pairs.isEmpty())
        line += u' ' + fieldsText(request.form);
    else if (!request.body.isEmpty())
        line += QStringLiteral(" <%1 bytes>").arg(request.body.size());
    return line;
}
