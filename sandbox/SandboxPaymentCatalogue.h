#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// What the stand-in bank's payments offer, read once from the demo data's payments folder: the tree of payment
// operators (payments/operators.json), the catalogue files that the read-only routes serve too, and the
// references that the payment checks know (payments/references.json).
class SandboxPaymentCatalogue
{
public:
    // The networks the operators pay through are the country's: every payee bills in meticais.
    static inline const QString payeeCurrency = QStringLiteral("MZN");

    explicit SandboxPaymentCatalogue(const QString &dataDirectory);

    // The tree, its logo addresses below logoBase (the stand-in's own logo route, which depends on its port).
    QJsonArray operators(const QString &logoBase) const;
    // The operator's node with its children; null for an unknown identifier.
    std::optional<QJsonObject> operatorNode(const QString &operatorId, const QString &logoBase) const;
    // Whether an operator of one of the EMIS flows pays the entity.
    bool isEmisEntity(const QString &entity) const;

    // The value of payments/<file>.json that every customer sees, followed down the keys; undefined when a key is
    // not there.
    QJsonValue lookup(const QString &file, const QStringList &keys = {}) const;
    // The element of the list whose key holds value; null when none does.
    static std::optional<QJsonObject> find(const QJsonValue &list, const QString &key, const QString &value);

private:
    QHash<QString, QJsonObject> m_files; // by name without ".json"
    QJsonArray m_operators;
};
