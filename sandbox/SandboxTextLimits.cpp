#include "sandbox/SandboxTextLimits.h"

#include "sandbox/SandboxFields.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxMultipart.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

namespace {

const QHash<QString, qsizetype> &limits()
{
    static const QHash<QString, qsizetype> table{
        {QStringLiteral("name"), 70},           {QStringLiteral("beneficiaryName"), 70},
        {QStringLiteral("cardHolderName"), 70}, {QStringLiteral("email"), 254},
        {QStringLiteral("phoneNumber"), 20},    {QStringLiteral("mobileNumber"), 20},
        {QStringLiteral("msisdn"), 20},         {QStringLiteral("description"), 140},
        {QStringLiteral("note"), 140},          {QStringLiteral("comments"), 500},
        {QStringLiteral("subject"), 100},       {QStringLiteral("text"), 4000},
    };
    return table;
}

// Texts written over several lines.
bool isMultiLine(const QString &key)
{
    return key == u"text" || key == u"comments";
}

// Not text at all: a code point that Unicode keeps out of interchange.
bool isNoncharacter(char32_t c)
{
    return (c >= 0xfdd0 && c <= 0xfdef) || (c & 0xfffe) == 0xfffe;
}

bool isRefused(char32_t c, bool multiLine)
{
    if (multiLine && (c == u'\n' || c == u'\r' || c == u'\t'))
        return false;
    if (c < 0x20 || (c >= 0x7f && c <= 0x9f) || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069)
        || isNoncharacter(c))
        return true;
    // On one line, invisible marks and breaks of another kind would make the text read other than it is stored.
    // A letter or message keeps them: joiners build emoji and scripts written right to left need their marks.
    return !multiLine && (c == 0x2028 || c == 0x2029 || (c >= 0x200b && c <= 0x200f) || c == 0x061c || c == 0xfeff);
}

// The characters of the text; -1 when it holds one that is refused.
qsizetype acceptedCharacters(const QString &text, bool multiLine)
{
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        // A surrogate left over stands for no character.
        if (QChar::isSurrogate(c) || isRefused(c, multiLine))
            return -1;
        ++characters;
    }
    return characters;
}

QString textProblem(const QString &key, const QString &text)
{
    const qsizetype limit = SandboxTextLimits::limit(key);
    const qsizetype characters = acceptedCharacters(text, isMultiLine(key));
    if (characters < 0)
        return QStringLiteral("O campo %1 tem caracteres que não são aceites.").arg(key.left(64));
    if (characters > limit)
        return QStringLiteral("O campo %1 não pode passar de %2 caracteres.").arg(key.left(64)).arg(limit);
    return {};
}

// The bytes a UTF-8 sequence that begins with lead takes; 0 when no sequence begins with it.
qsizetype sequenceLength(uchar lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xe0) == 0xc0)
        return 2;
    if ((lead & 0xf0) == 0xe0)
        return 3;
    if ((lead & 0xf8) == 0xf0)
        return 4;
    return 0;
}

QString problemIn(const QString &key, const QJsonValue &value);

QString problemIn(const QJsonObject &object)
{
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (const QString problem = problemIn(it.key(), it.value()); !problem.isEmpty())
            return problem;
    }
    return {};
}

// The items of a list take the limit of the list's key.
QString problemIn(const QString &key, const QJsonValue &value)
{
    if (value.isString())
        return textProblem(key, value.toString());
    if (value.isObject())
        return problemIn(value.toObject());
    if (value.isArray()) {
        for (const QJsonValue &item : value.toArray()) {
            if (const QString problem = problemIn(key, item); !problem.isEmpty())
                return problem;
        }
    }
    return {};
}

} // namespace

qsizetype SandboxTextLimits::limit(const QString &key)
{
    return limits().value(key, SandboxLimits::maxTextLength);
}

QString SandboxTextLimits::fromPercentEncoding(const QByteArray &encoded)
{
    const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
    if (QByteArrayView(bytes).isValidUtf8())
        return QString::fromUtf8(bytes);
    QString text;
    for (QByteArrayView rest(bytes); !rest.isEmpty();) {
        const qsizetype length = sequenceLength(uchar(rest.front()));
        if (length > 0 && length <= rest.size() && rest.first(length).isValidUtf8()) {
            text += QString::fromUtf8(rest.first(length));
            rest = rest.sliced(length);
        } else {
            text += QChar(0xdc00 + uchar(rest.front()));
            rest = rest.sliced(1);
        }
    }
    return text;
}

QString SandboxTextLimits::problem(const QJsonObject &fields)
{
    return problemIn(fields);
}

QString SandboxTextLimits::problem(const QList<SandboxPart> &parts)
{
    for (const SandboxPart &part : parts) {
        if (const QString problem = textProblem(QStringLiteral("fileName"), part.fileName); !problem.isEmpty())
            return problem;
    }
    return {};
}

QString SandboxTextLimits::problem(const QHash<QString, QString> &placeholders)
{
    for (auto it = placeholders.cbegin(); it != placeholders.cend(); ++it) {
        if (const QString problem = textProblem(it.key(), it.value()); !problem.isEmpty())
            return problem;
    }
    return {};
}

QString SandboxTextLimits::problem(const SandboxFields &fields)
{
    for (const auto &[key, value] : fields.pairs) {
        // A name is no text of the customer's, and has no length of its own, but it holds characters as one does.
        if (acceptedCharacters(key, false) < 0)
            return QStringLiteral("O nome de um campo tem caracteres que não são aceites.");
        if (const QString problem = textProblem(key, value); !problem.isEmpty())
            return problem;
    }
    return {};
}
