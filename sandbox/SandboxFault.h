#pragma once

#include <QByteArray>
#include <QMetaType>

#include <optional>

// A fault injected into one route. When status, content type or body is set, the fault's reply replaces the
// route's and the route's handler does not run; a delay holds back whichever reply goes out. A dropped
// connection ends the call without a reply, as a network failure would; a dropped reply does so once the route
// has done its work (after the delay, if any), as when the network fails while the bank answers. A held reply waits
// until the test releases it (a check the app keeps waiting for). Every member has an initialiser, so that a fault is
// written naming only what it sets ({.status = 500}).
struct SandboxFault
{
    std::optional<int> status = {}; // 200 when only the content type or the body is set
    std::optional<QByteArray> contentType = {};
    std::optional<QByteArray> body = {};
    int delayMs = 0;
    bool dropConnection = false; // closes the connection without any reply
    bool dropReply = false;      // runs the route, then (after the delay) closes the connection instead of answering
    bool hold = false;           // runs the route, then holds its reply until the server releases it

    bool replacesReply() const { return status || contentType || body; }
};

Q_DECLARE_METATYPE(SandboxFault)
