/*
 * Checks raw text in one linear pass and hands it to nlohmann::json only when nesting and number
 * sizes are within bounds. Both stages report a failure the same way, as an error text with a byte
 * offset, and the library's JSON exceptions are turned into that form here. The caller's value is
 * assigned only when parsing succeeds.
 */
#include "engine/platform/BoundedJson.h"

#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Looks for what the parser would choke on, before it runs: nesting deeper than
// the limit and numbers that overflow a double. Text inside strings is skipped.
BoundedJson::Result Scan(std::string_view text) {
    int depth = 0;
    bool in_string = false;
    std::string number;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') {
                // Steps over the escaped character, so the quote in \" does not end the string.
                ++i;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '{' || c == '[') {
            if (++depth > BoundedJson::kMaxDepth) {
                return {"nesting deeper than " + std::to_string(BoundedJson::kMaxDepth) + " levels", i};
            }
        } else if (c == '}' || c == ']') {
            --depth;
        } else if ((c >= '0' && c <= '9') || c == '-') {
            std::size_t end = i;
            while (end < text.size() && IsNumberChar(text[end])) {
                ++end;
            }
            number.assign(text.substr(i, end - i));
            // strtod gives infinity on overflow, so 1e999 is refused here, while a number too
            // small to represent passes.
            if (std::isinf(std::strtod(number.c_str(), nullptr))) {
                std::string shown = number.size() > 24 ? number.substr(0, 21) + "..." : number;
                return {"the number " + shown + " is beyond the range of a double", i};
            }
            // The loop's own ++i then lands on end, the first character after the number.
            i = end - 1;
        }
    }
    return {};
}

}  // namespace

BoundedJson::Result BoundedJson::Parse(std::string_view text, nlohmann::json& value) {
    Result scanned = Scan(text);
    if (!scanned.error.empty()) {
        return scanned;
    }
    try {
        value = nlohmann::json::parse(text);
        return {};
    } catch (const nlohmann::json::parse_error& error) {
        // The library's text after its own position prefix says what it met.
        const std::string what = error.what();
        const auto detail = what.find(": ", what.find("column"));
        // The library counts bytes from one, so byte 5 becomes offset 4; 0 stays 0 instead of
        // wrapping around.
        return {detail == std::string::npos ? what : what.substr(detail + 2),
                error.byte == 0 ? 0 : error.byte - 1};
    } catch (const nlohmann::json::exception& error) {
        return {error.what(), 0};
    }
}

}  // namespace engine
