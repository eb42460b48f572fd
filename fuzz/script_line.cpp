// Any bytes as one line of a script: the driver's parser must answer a value or
// a one-line reason, and what it answers must be safe to print again (an unknown
// command is echoed in the error).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/BoundedJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json command;
    const auto parsed =
        engine::BoundedJson::Parse(std::string_view(reinterpret_cast<const char*>(data), size), command);
    if (parsed.error.empty()) {
        (void)command.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } else if (parsed.offset > size || parsed.error.find('\n') != std::string::npos) {
        __builtin_trap();  // a place outside the line, or a reason of more than one line
    }
    return 0;
}
