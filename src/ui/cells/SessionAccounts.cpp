/*
 * Keeps one replaceable function for the whole process and calls it anew on each request, so no
 * list is cached here.
 */
#include "ui/cells/SessionAccounts.h"

namespace {

SessionAccounts::Source &source()
{
    static SessionAccounts::Source source;
    return source;
}

} // namespace

void SessionAccounts::setSource(Source replacement)
{
    source() = std::move(replacement);
}

QList<std::shared_ptr<BankAccountWrapper>> SessionAccounts::current()
{
    return source() ? source()() : QList<std::shared_ptr<BankAccountWrapper>>();
}
