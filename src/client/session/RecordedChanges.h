#pragma once

#include <QString>
#include <memory>

class RestService;

// The recorded changes whose check a restart can run again: from what the store keeps of one (its change name and
// the fields of its identity, ChangeIdentity::key), the request its check needs, made anew. Only rows whose check
// reads nothing but their identity are here; any other stays a digest, checked when an identical one is pressed: a
// scheduled transfer (its check reads the orders around its day), a deposit's reinforcement or mobilisation (the
// balance known before), a message (the conversation's messages known before).
namespace RecordedChanges {

// What the request is made again for: its check, or only its key (ChangeIdentity::key), as the guard compares it
// (a scheduled transfer's too).
enum Purpose { ToCheck, ToKey };

// The request of the change; null for a change this list cannot make again for the purpose.
std::shared_ptr<RestService> rebuild(const QString &changeName, const QString &identity, Purpose purpose = ToCheck);

} // namespace RecordedChanges
