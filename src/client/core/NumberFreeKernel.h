#pragma once

#include "client/core/NumberFreeValue.h"

#include <string_view>

// One build of the reply reader (NumberFreeJson) for a set of the CPU's instructions: the same code compiled once
// per kernel of the parser, so that the program runs on any x86-64 and reads with the widest vectors the CPU has.
class NumberFreeKernel
{
public:
    // Reads a padded text, given where the parser's structural pass found each of its structural characters and
    // values to start (count of them, at least one), into the reply's list and buffer of texts, whatever they
    // held; the parser's error code.
    using ReadList = int (*)(const char *text, size_t length, const quint32 *structurals, quint32 count,
                             NumberFreeValue::Nodes &nodes, NumberFreeValue::Texts &texts);

    // Replies up to the largest the client accepts are read with buffers kept for the next reply: the structural
    // pass's index with its decoding thread (the pool ends a thread idle for 30 s), one set of lists once its
    // reply is let go. A reply then maps no new memory and faults no page in again; a larger one gets its own,
    // freed with it.
    static constexpr qsizetype reusableReplyLimit = 16 * 1024 * 1024;
    // The longest text of a number: a sign, 64 whole digits and a carry into one more, the point and five decimals.
    static constexpr size_t maxNumberText = 1 + 64 + 1 + 1 + 5;

    const char *name;
    ReadList readList;

    // The kernels this CPU runs, the fastest first (chosen once, by the CPU's features).
    static const std::vector<NumberFreeKernel> &available();
    static const NumberFreeKernel &fastest() { return available().front(); }
};

// What every kernel calls, compiled once for any CPU (NumberFreeJson.cpp).
namespace NumberFreeJson {
// The text of a number or boolean token, written into buffer (maxNumberText bytes) unless it stands as it is;
// empty when the token is not a number or too large to write out.
std::string_view scalarText(std::string_view token, char *buffer);
// Whether Qt's JSON reads a string whose escapes the reader refuses (a surrogate that pairs with nothing, an
// unknown escape), given the bytes between its quotes: the reply then keeps its JSON text (Kind::QtText).
bool qtReadsText(std::string_view raw);
} // namespace NumberFreeJson

// The lists' code is compiled once, for any CPU (NumberFreeKernel.cpp), never with a kernel's instructions.
extern template class std::vector<NumberFreeValue::Node, NumberFreeAllocator<NumberFreeValue::Node>>;
extern template class std::vector<char, NumberFreeAllocator<char>>;

// Each kernel's build of the reader.
namespace NumberFreeKernels {
namespace haswell {
int readList(const char *text, size_t length, const quint32 *structurals, quint32 count, NumberFreeValue::Nodes &nodes,
             NumberFreeValue::Texts &texts);
}
namespace westmere {
int readList(const char *text, size_t length, const quint32 *structurals, quint32 count, NumberFreeValue::Nodes &nodes,
             NumberFreeValue::Texts &texts);
}
namespace fallback {
int readList(const char *text, size_t length, const quint32 *structurals, quint32 count, NumberFreeValue::Nodes &nodes,
             NumberFreeValue::Texts &texts);
}
} // namespace NumberFreeKernels
