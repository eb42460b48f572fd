#pragma once

#include <string_view>

// What goes wrong is told apart by whose fault it is, one rule for the whole game:
// - A broken invariant, or a caller breaking what a function asks of it, is a fault
//   in our code. PC_ASSERT stops the program on the spot with the file, line,
//   condition and why, in every build (the release build the tests run included),
//   so the fault is seen where it happens. No code throws a std exception for one.
// - The entity framework reports misuse with its own exception and exact texts, as
//   the game's design asks; the frame loop reports those and goes on.
// - Bad input from outside (configuration and level files, the command line, script
//   lines, the store, a missing device) is never a fault: it comes back as a
//   [[nodiscard]] Status or LoadResult whose one line says what to fix.
namespace engine {

class Contract {
  public:
    Contract() = delete;

    // Prints "file:line: broken invariant (condition): why" on stderr and aborts.
    [[noreturn]] static void Broken(const char* condition, std::string_view why, const char* file, int line);
};

}  // namespace engine

// `why` is evaluated only when the condition fails, so it may build a text.
#define PC_ASSERT(condition, why)                                              \
    do {                                                                       \
        if (!(condition)) [[unlikely]] {                                       \
            ::engine::Contract::Broken(#condition, (why), __FILE__, __LINE__); \
        }                                                                      \
    } while (false)
