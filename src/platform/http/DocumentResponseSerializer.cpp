/*
 * Takes a reply as a document only if it passes validation and its bytes start with the PDF
 * signature; any other reply yields an error and its decoded JSON body, if any.
 */
#include "platform/http/DocumentResponseSerializer.h"

#include "platform/Error.h"

QVariant DocumentResponseSerializer::responseObject(const HttpResponse &response, const QByteArray &data,
                                                    Error *error) const
{
    Error failure;
    if (validateResponse(response, data, &failure) && data.startsWith("%PDF-"))
        return data;
    // A failed validation keeps its own error.
    if (failure.isNull())
        failure = Error(errorDomain, NotADocument, QStringLiteral("The reply is not a PDF document."));
    if (error)
        *error = failure;
    return errorBody(response, data);
}
