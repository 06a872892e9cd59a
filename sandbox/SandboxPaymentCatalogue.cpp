/*
 * Reads each JSON file of the payments folder once, at construction, and answers from memory
 * afterwards. The operator tree is taken from those files through lookup(), so they must be loaded
 * first. Logo addresses are filled in on a copy at each call, and the stored tree keeps its
 * placeholders.
 */
#include "sandbox/SandboxPaymentCatalogue.h"

#include "sandbox/SandboxDemoData.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString sandboxPaymentCatalogueEveryCustomer = QStringLiteral("*");

// The nodes with "{logos}" in their logo addresses replaced.
QJsonArray withLogos(const QJsonArray &nodes, const QString &logoBase)
{
    QJsonArray result;
    for (const QJsonValue &value : nodes) {
        QJsonObject node = value.toObject();
        // A node without an imageURL leaves here with an empty one, because a missing value reads
        // as an empty string.
        node.insert(u"imageURL"_qs, node.value(u"imageURL").toString().replace(u"{logos}"_qs, logoBase));
        if (node.contains(u"children"))
            node.insert(u"children"_qs, withLogos(node.value(u"children").toArray(), logoBase));
        result.append(node);
    }
    return result;
}

// Depth first, a node before its children, and the first match wins. A node without children reads
// as an empty array, which ends the recursion.
std::optional<QJsonObject> findNode(const QJsonArray &nodes, const std::function<bool(const QJsonObject &)> &matches)
{
    for (const QJsonValue &value : nodes) {
        const QJsonObject node = value.toObject();
        if (matches(node))
            return node;
        if (auto found = findNode(node.value(u"children").toArray(), matches))
            return found;
    }
    return std::nullopt;
}

} // namespace

SandboxPaymentCatalogue::SandboxPaymentCatalogue(const QString &dataDirectory)
{
    const QDir folder(QDir(dataDirectory).filePath(QStringLiteral("payments")));
    for (const QFileInfo &file : folder.entryInfoList({QStringLiteral("*.json")}, QDir::Files))
        m_files.insert(file.completeBaseName(), SandboxDemoData::readObject(file.absolutePath(), file.fileName()));
    m_operators = lookup(QStringLiteral("operators")).toArray();
}

QJsonArray SandboxPaymentCatalogue::operators(const QString &logoBase) const
{
    return withLogos(m_operators, logoBase);
}

std::optional<QJsonObject> SandboxPaymentCatalogue::operatorNode(const QString &operatorId,
                                                                 const QString &logoBase) const
{
    // Searches the copy with logos, so the node found and its children already carry full
    // addresses.
    return findNode(operators(logoBase), [&](const QJsonObject &node) { return node.value(u"id") == operatorId; });
}

bool SandboxPaymentCatalogue::isEmisEntity(const QString &entity) const
{
    return findNode(m_operators,
                    [&](const QJsonObject &node) {
                        return node.value(u"flow").toString().startsWith(u"emis_")
                            && node.value(u"data").toObject().value(u"entity") == entity;
                    })
        .has_value();
}

QJsonValue SandboxPaymentCatalogue::lookup(const QString &file, const QStringList &keys) const
{
    // A missing file or key, or a step into something that is no object, ends as undefined instead
    // of failing. With no keys the whole "*" value comes back.
    QJsonValue value = m_files.value(file).value(sandboxPaymentCatalogueEveryCustomer);
    for (const QString &key : keys)
        value = value.toObject().value(key);
    return value;
}

std::optional<QJsonObject> SandboxPaymentCatalogue::find(const QJsonValue &list, const QString &key,
                                                         const QString &value)
{
    for (const QJsonValue &element : list.toArray()) {
        // Compares as JSON text: a number 5 does not match "5".
        if (element.toObject().value(key) == value)
            return element.toObject();
    }
    return std::nullopt;
}
