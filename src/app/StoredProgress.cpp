#include "app/StoredProgress.h"

#include <climits>
#include <cstdint>

#include "persistence/Registry.h"
#include "persistence/StoredValues.h"

namespace {

using Kind = StoredValues::Kind;

// Built by appending: GCC 12 warns wrongly on chains of string operator+.
std::string Problem(std::string_view name, std::string_view what) {
    std::string text = "\"";
    text.append(name).append("\" ").append(what);
    return text;
}

}  // namespace

nlohmann::json StoredProgress::Read() {
    nlohmann::json values = nlohmann::json::object();
    for (const StoredValues::Entry& entry : StoredValues::All()) {
        auto& value = values[std::string(entry.name)];
        switch (entry.kind) {
            case Kind::Integer:
                value = entry.readInteger();
                break;
            case Kind::Flag:
                value = entry.readFlag();
                break;
            case Kind::Text:
                value = entry.readText();
                break;
        }
    }
    return values;
}

std::string StoredProgress::Write(std::string_view name, const nlohmann::json& value) {
    const StoredValues::Entry* entry = StoredValues::Find(name);
    if (entry == nullptr) {
        return Problem(name, "is not the name of a stored value");
    }
    switch (entry->kind) {
        case Kind::Integer:
            if (!value.is_number_integer() || value.get<std::int64_t>() < INT32_MIN ||
                value.get<std::int64_t>() > INT32_MAX) {
                return Problem(name, "takes a 32-bit integer");
            }
            entry->writeInteger(value.get<std::int32_t>());
            break;
        case Kind::Flag:
            if (!value.is_boolean()) {
                return Problem(name, "takes true or false");
            }
            entry->writeFlag(value.get<bool>());
            break;
        case Kind::Text:
            if (!value.is_string()) {
                return Problem(name, "takes a text");
            }
            entry->writeText(value.get<std::string>());
            // The raw text bypasses the decoded lists; read them again from it.
            Registry::DropCaches();
            break;
    }
    return {};
}
