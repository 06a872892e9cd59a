#pragma once

#include <QObject>
#include <QPointer>

#include <concepts>

class FailureTeller;

// Whom a call is for, as the caller passes it: the object whose life bounds the call (its replies reach nothing once
// it is gone, and its loads are cancelled) and, for a context that tells (a screen), its teller of failures, of a
// check's answer and of the question before a repeat. Which one a context is, its type says where it is passed: a
// QObject bounds only (a cell, a picture, the entry itself), an object that is also a FailureTeller tells too.
class CallContext
{
public:
    CallContext(QObject *life) : m_life(life) {}
    template <class Teller>
    requires std::derived_from<Teller, QObject> && std::derived_from<Teller, FailureTeller> CallContext(Teller *teller)
        : m_life(teller),
          m_teller(teller)
    {
    }

    // Null once the context has gone.
    QObject *life() const { return m_life.data(); }
    // Null for a context that tells nothing, or once it has gone.
    FailureTeller *teller() const { return m_life ? m_teller : nullptr; }

private:
    QPointer<QObject> m_life;
    FailureTeller *m_teller = nullptr;
};
