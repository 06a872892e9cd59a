/*
 * Lists the reader builds this CPU can run, checking the vector ones through simdjson, with the
 * fallback last so that fastest() never meets an empty list.
 */
#include "client/core/NumberFreeKernel.h"

#include <simdjson.h>

template class std::vector<NumberFreeValue::Node, NumberFreeAllocator<NumberFreeValue::Node>>;
template class std::vector<char, NumberFreeAllocator<char>>;

const std::vector<NumberFreeKernel> &NumberFreeKernel::available()
{
    static const std::vector<NumberFreeKernel> kernels = [] {
        // Order matters: a CPU that supports both gets haswell from fastest(), which takes the
        // front.
        const NumberFreeKernel vector[] = {{"haswell", NumberFreeKernels::haswell::readList},
                                           {"westmere", NumberFreeKernels::westmere::readList}};
        std::vector<NumberFreeKernel> runnable;
        for (const NumberFreeKernel &kernel : vector) {
            // Looked up by simdjson's own kernel names; null when the library was built without
            // that kernel.
            const simdjson::implementation *implementation = simdjson::get_available_implementations()[kernel.name];
            if (implementation && implementation->supported_by_runtime_system())
                runnable.push_back(kernel);
        }
        // Runs on any CPU.
        runnable.push_back({"fallback", NumberFreeKernels::fallback::readList});
        return runnable;
    }();
    return kernels;
}
