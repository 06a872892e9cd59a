#pragma once

#include "client/core/FieldValue.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

// The fields of one call, as a request's constructor sets them from its arguments by a rule: the query's and the
// body's, the required ones that were not given, and the identifiers of its path.
class RequestFields
{
public:
    // How an argument becomes a field (FieldValue says what is null and what is empty).
    enum FieldRule {
        Optional, // null leaves the field out
        NonEmpty, // null or empty ("", 0, no elements) leaves it out
        Always,   // always sent, null as ""
        Required, // null, or a list without elements, fails the call before anything is sent
    };

    QVariantMap &queryParameters() { return m_queryParameters; }
    const QVariantMap &queryParameters() const { return m_queryParameters; }
    QVariantMap &bodyParameters() { return m_bodyParameters; }
    const QVariantMap &bodyParameters() const { return m_bodyParameters; }

    // The path followed by the query fields: "?k=v" then "&k=v", an array as repeated pairs without brackets.
    QString addQueryParamsToServiceName(const QString &serviceName) const;

    // One identifier as one path segment: "/", "?" and "#" stay inside it, and "." or ".." cannot move the
    // path (URL normalisation would remove them, so their dots are escaped twice: the server reads an
    // identifier that names nothing).
    static QString pathSegment(const QString &identifier);
    // The pattern's %1, %2, ... filled with the identifiers, each as one path segment: u"accounts/%1/generic".
    template <class... Identifiers>
    static QString path(QStringView pattern, const Identifiers &...identifiers)
    {
        return pattern.arg(pathSegment(identifiers)...);
    }

protected:
    // Sets a field of the query or of the body from a constructor's argument, by the rule.
    void setQueryField(const QString &key, const FieldValue &value, FieldRule rule = Optional);
    void setBodyField(const QString &key, const FieldValue &value, FieldRule rule = Optional);
    // An amount typed as text, as it stands when the whole text is one unsigned number with digits at both ends
    // (either separator); otherwise null, so that a Required field refuses the call before anything is sent.
    static FieldValue typedAmount(const QString &text);
    // The Required fields that were not given.
    const QStringList &missingFields() const { return m_missingFields; }

private:
    void setField(QVariantMap &fields, const QString &key, const FieldValue &value, FieldRule rule);

    QVariantMap m_queryParameters;
    QVariantMap m_bodyParameters;
    QStringList m_missingFields;
};
