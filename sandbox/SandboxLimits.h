#pragma once

#include <QtGlobal>

// Every bound of the stand-in bank in one table: what a client, a customer or all clients together can make the
// server hold or wait for. Each rule reads its bound from here; a test that tries a bound names it from here too.
namespace SandboxLimits {

// Connections.
// How long a connection may take over its TLS handshake: a client that connects and never speaks holds its socket
// only that long.
constexpr int defaultHandshakeTimeoutMs = 5000;
// How long a connection may wait between requests, or for its answer to be read, before it is closed: a few
// seconds keep a client's connection for the calls of one screen, and a client that keeps many connections open
// by a call now and then holds each only that long.
constexpr int defaultIdleTimeoutMs = 5000;
// How long a request's head may take from its first byte to its end, however steadily it trickles in.
constexpr int defaultHeadTimeoutMs = 10000;
// How long a body may take from the end of its head: this, and a second more for every bodyFloorBytesPerSecond
// that have arrived, so that the largest body a customer sends has its time on the slowest line and a body sent a
// byte now and then does not hold its connection.
constexpr int defaultBodyTimeoutMs = 10000;
constexpr qint64 bodyFloorBytesPerSecond = 64 * 1024;
// How long a body may go without a byte, whatever it has announced: a line that stops that long has dropped the
// request, and a body sent all but its last byte gives its share of the budget back within seconds (408), not
// after the time its size earned it.
constexpr int bodyStallTimeoutMs = 5000;
// Connections open at once, clients of every address together. A slow connection costs a socket and its buffer
// (at most a head), so thousands fit; past them, the one that has sent or been sent nothing for longest is
// closed, between requests or inside one, so that a new client is served; one waiting for the bank's answer is
// never chosen.
constexpr int maxConnections = 4096;
// How long a connection closed after its answer, a refusal for one, still has what its client sends read and
// dropped: closing with unread bytes would reset the connection and lose the answer.
constexpr int lingerMs = 1000;
// Once at least this many connections have closed since the last time, and the open ones have fallen to a quarter
// of the most open since then, the allocator gives the memory they freed back to the system: each I/O thread's
// allocator keeps what its connections' TLS and buffers freed (some 100 kB a connection), so that a flood of
// thousands would hold hundreds of MB long after it ended. Not while connections come and go at a steady count,
// which take that memory again; and not for fewer, whose memory is not worth the system's time.
constexpr int closedConnectionsToTrim = 128;

// Requests.
// A request's head, far more than any client's headers and cookies.
constexpr qint64 maxHeaderBytes = 64 * 1024;
// Any body, by its announced length or once a chunked body passes it: an upload of the largest document with
// room to spare.
constexpr qint64 maxBodyBytes = 16 * 1024 * 1024;
// The body bytes of uploads (every body but the small ones) that all connections together may hold while they
// arrive, until their request is whole and handed to the bank: four of the largest bodies. A body is charged as
// its bytes come, not by the length it announces, so that slow uploads hold only what they have sent. Clients
// share it by address (SandboxBodyRoom): one alone may fill it, as a team's load test from one machine does; once
// another needs room, each holds at most the budget over the clients with a body under way (never less than
// uploadShareFloorBytes), the longest stalled bodies of those above the rest's share cut to make room.
constexpr qint64 bodyBudgetBytes = 64 * 1024 * 1024;
// The least a client may hold of the uploads' budget however many others send at once: one top-up document and
// the form around it. The room for it comes from cutting the bodies idle longest of clients above an even share.
constexpr qint64 uploadShareFloorBytes = 4 * 1024 * 1024 + 64 * 1024;
// A body whose announced length is at most this, or a chunked one until it passes it, is small: a login, a
// transfer, a payment, every form or JSON body the app sends (a message of 4000 characters escaped among them).
// It draws on a room of its own, never on the uploads' budget, so that uploads that fill theirs, stalled or not,
// never turn a login away.
constexpr qint64 smallBodyBytes = 64 * 1024;
// The room kept for small bodies, apart from the uploads' budget: 256 of the largest at once, and thousands of
// logins. Shared by address as the uploads' budget is, so that one client's stalled bodies never turn another's
// login or transfer away.
constexpr qint64 smallBodiesBudgetBytes = 16 * 1024 * 1024;
// A form or JSON body: its fields, whatever their names, fit well within it.
constexpr qsizetype maxFieldsBodyBytes = 256 * 1024;
// A text field without a length of its own in SandboxTextLimits: the common length of a bank's text columns, more
// than any identifier, date, amount or token the app sends.
constexpr qsizetype maxTextLength = 255;
// A multipart upload's parts: a photo or document each, and a few of them.
constexpr qsizetype maxPartSize = 8 * 1024 * 1024;
constexpr qsizetype maxParts = 16;
// The longest page a list gives at once.
constexpr int maxPageSize = 100;

// The journal keeps the last journalLimit requests, each body, query and header value cut to its first
// journalBodyLimit bytes, and only as many of them as hold journalByteLimit bytes together: room for a thousand
// ordinary requests, and for a few hundred of the largest a client without a session can send.
constexpr qsizetype journalLimit = 1000;
constexpr qsizetype journalBodyLimit = 64 * 1024;
constexpr qsizetype journalByteLimit = 16 * 1024 * 1024;

// Logins.
// Sessions one customer may have open: a phone, a tablet and a few logins left behind. A new login ends the one
// idle longest, so that logging in again and again holds no more; the bank remembers as many ended so, to tell
// their calls why.
constexpr int maxSessionsPerCustomer = 5;
// Challenges one customer may have waiting: a new one replaces the oldest, which is then not found. A few rather
// than one let a challenge opened on one device survive a login on another.
constexpr int maxWaitingChallenges = 3;
// Devices one customer may have remembered: a phone, a tablet and a few replaced ones.
constexpr qsizetype maxDevices = 5;
// The last nonces a device's logins used that are kept to refuse a repeat.
constexpr qsizetype maxNonces = 1000;
// The threads that compute password and PIN digests (SandboxSecret, some 5 to 10 ms each), off the bank's thread:
// what a flood of logins costs the bank's other clients is two cores at most, and its tries wait their turn there.
constexpr int secretCheckers = 2;
// The password and PIN tries a second the bank checks, well above what its checkers manage (a few hundred): the
// password locks keep as many names as tries come in a lock's time, customers' and others alike, so that a flood
// of made-up names drops no lock before its end (some 30 MB at the worst).
constexpr qint64 checkedTriesPerSecond = 500;

// What one customer may have the bank keep.
// A company group's operations waiting for signatures, and money operations of one access group in a day (far
// beyond a person's or a small company's day).
constexpr qsizetype maxPendingOperations = 100;
constexpr qsizetype maxOperationsPerDay = 500;
// Payees and favourites, more than a person uses, and transfers waiting for their day (per access group), more
// than a year of monthly orders.
constexpr qsizetype maxBeneficiaries = 100;
constexpr qsizetype maxFavorites = 50;
constexpr qsizetype maxScheduled = 50;
// Deposits one access group may hold: far more than a customer keeps at once.
constexpr qsizetype maxDeposits = 20;
// Conversations, and messages in one conversation, far more than a customer writes to his bank.
constexpr qsizetype maxConversations = 100;
constexpr qsizetype maxMessages = 200;
// The texts of one customer's conversations together (subjects and messages, in UTF-8 bytes): some five hundred
// letters of a page, far more than a customer writes, where the counts alone would let him keep hundreds of MB.
constexpr qsizetype maxConversationBytes = 2 * 1024 * 1024;
// The attachments one message may cite, each once: a message's documents, not a way to repeat one. A
// conversation's messages then answer with at most maxMessages texts of 4000 characters and as many citations
// each: under 3 MB.
constexpr qsizetype maxCitations = 10;
// Meetings booked: more than a customer has waiting with his manager.
constexpr qsizetype maxMeetings = 10;
// Cheque books on one order: what a branch hands out at once.
constexpr int maxChequeBooks = 10;
// The pixels of a picture a customer uploads (a profile photo, a top-up document), read from its header before
// any decoding: 1920 x 1080 and a page at 150 dots an inch fit; a picture over them is refused from its header.
// Decoding one takes some 12 MB and tens of milliseconds, spent on the picture readers' threads
// (SandboxPictureReader), never on the bank's.
constexpr qint64 maxPicturePixels = 3000 * 1000;
// The threads that decode uploaded pictures: pictures that many clients send at once wait for them, and what
// they cost the bank's other clients is two cores at most.
constexpr int pictureReaders = 2;
// The readings of one customer's requests under way at once: his further pictures wait their turn behind other
// customers', so that a customer who sends many cannot hold the readers another's photo needs.
constexpr int pictureReadingsPerCustomer = 1;
// The requests one customer may have with the picture readers, being read or waiting their turn, by their bytes:
// ten of the largest documents sent at once fit; past it the customer's next is refused (503), and no other's.
// A request waiting here holds nothing of the bodies' budgets, which are for bytes still arriving.
constexpr qint64 maxPictureBytesPerCustomer = 3 * maxBodyBytes;
// The work a picture's decoding may take, in pixels decoded: each of its scans (a progressive JPEG's, read one
// after another over the whole picture) counts its pixels, and at least a small tile's for what a scan costs
// whatever its size. A photo of the largest size in a dozen scans fits; a picture past it is refused from its
// header and markers, before any decoding.
constexpr qint64 maxPictureWork = 12 * maxPicturePixels;
constexpr qint64 pictureScanFloorPixels = 64 * 64;
// A profile photo.
constexpr qsizetype maxPhotoBytes = 2 * 1024 * 1024;
constexpr int maxPhotoSide = 2048;
// Top-up documents: pictures the size of a phone's photo of a paper, and enough of them for a few requests at
// once (a reason asks two at most).
constexpr qsizetype maxTopUpFileBytes = 4 * 1024 * 1024;
static_assert(uploadShareFloorBytes >= maxTopUpFileBytes + smallBodyBytes);
constexpr int maxTopUpFileSide = 4096;
constexpr qsizetype maxTopUpFiles = 10;
// Top-up requests: years of a customer's top-ups.
constexpr qsizetype maxTopUpRequests = 100;

} // namespace SandboxLimits
