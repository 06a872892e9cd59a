#pragma once

#include <memory>

// The storage of a decoded reply's lists: growing one leaves its new elements unset, as the reader sizes a list
// for the largest reply its text can hold and then writes every element it keeps, so that sizing it writes (and
// faults in) nothing.
template <class T>
class NumberFreeAllocator : public std::allocator<T>
{
public:
    NumberFreeAllocator() = default;
    template <class U>
    NumberFreeAllocator(const NumberFreeAllocator<U> &) noexcept
    {
    }

    // Default-initialised: nothing written for a trivial type.
    template <class U>
    void construct(U *at) noexcept
    {
        ::new (static_cast<void *>(at)) U;
    }
    template <class U, class... Args>
    void construct(U *at, Args &&...args)
    {
        ::new (static_cast<void *>(at)) U(std::forward<Args>(args)...);
    }
};
