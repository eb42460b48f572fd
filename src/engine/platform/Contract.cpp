/*
 * Reports a broken invariant on stderr and ends the process.
 */
#include "engine/platform/Contract.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void Contract::Broken(const char* condition, std::string_view why, const char* file, int line) {
    // The explicit length is needed because a string_view may lack a terminating null.
    std::fprintf(stderr, "%s:%d: broken invariant (%s): %.*s\n", file, line, condition,
                 static_cast<int>(why.size()), why.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
