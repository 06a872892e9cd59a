/*
 * Fills a document's fields from a reply, through one template that both parse entry points share.
 * The description and type prefer the nested file type and fall back to the document itself, while
 * the title has no such fallback.
 */
#include "client/models/cards/CardLirraDocumentWrapper.h"

void CardLirraDocumentWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void CardLirraDocumentWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void CardLirraDocumentWrapper::read(const Object &object)
{
    // The file type's own value when it has one, else the document's.
    const auto fileTypeOr = [&object](const QString &key) {
        const QString nested = QStringLiteral("lirraFileTypeView.") + key;
        const auto found = value(object, nested);
        // Only an undefined or null nested value triggers the fallback: for "type",
        // "lirraFileTypeView.type" is tried first and then "type".
        return text(object, found.isUndefined() || found.isNull() ? key : nested);
    };
    necessary = boolean(object, QStringLiteral("obligatory"));
    title = text(object, QStringLiteral("lirraFileTypeView.title"));
    documentDescription = fileTypeOr(QStringLiteral("description"));
    type = fileTypeOr(QStringLiteral("type"));
}
