#include "client/core/ErrorCodes.h"

#include "platform/Error.h"

bool ErrorCode::matches(const Error &error) const
{
    return error.domain() == domain && error.code() == code;
}
