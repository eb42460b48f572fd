/*
 * Translates between JSON and the game's stored values, guided by the table in StoredValues, whose
 * entries carry a name, a kind and the matching read and write functions. Read and Restore walk
 * the whole table, while Write looks up one name and checks the value before storing it. Restore
 * makes no such checks and expects the object Read produced. Both writers end by dropping
 * Registry's decoded lists where raw text was written, since those would otherwise keep the old
 * contents.
 */
#include "app/StoredProgress.h"

#include <algorithm>
#include <array>
#include <charconv>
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

// What the game itself writes into a stored list: how many numbers (0 for any) and the least one.
struct ListShape {
    std::string_view name;
    std::size_t count;
    std::int32_t least;
    std::string_view means;
};
// Write checks a text entry against this table only if its name is listed; other text entries take
// any string. `means` completes the error message, so it has to be kept in step with the count and
// the least value.
constexpr std::array kLists{
    ListShape{"MergeSlots", Registry::MergeSlotCount, -2,
              "8 slots, each -2 (locked), -1 (empty) or a pop level"},
    ListShape{"IncrementalLevels", Registry::IncrementalButtonCount, 1, "a level of 1 or more per upgrade"},
    ListShape{"RandomLevels", 0, 0, "level indexes of 0 or more"},
};

// Reads the text number by number. For a least value of -2, "3,-1,-2" yields three good numbers
// and then passes only if the count is 3 or free. An empty text holds no numbers, so it fits only
// a list of any length.
bool FitsShape(std::string_view text, const ListShape& shape) {
    std::size_t count = 0;
    while (!text.empty()) {
        // Without a further comma the number runs to the end of the text.
        const std::size_t comma = std::min(text.find(','), text.size());
        std::int32_t number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + comma, number);
        // The parse must stop exactly at the comma, which refuses "12a"; from_chars skips no
        // spaces and takes no plus sign, so " 3" and "+3" fail too, as does a number beyond 32
        // bits.
        if (comma == 0 || error != std::errc() || end != text.data() + comma || number < shape.least) {
            return false;
        }
        ++count;
        // Limited to the text's length, because the last number has no comma to remove. A comma at
        // the very end leaves nothing to read, so "1,2," counts as two numbers.
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    return shape.count == 0 || count == shape.count;
}

}  // namespace

nlohmann::json StoredProgress::Read() {
    // Made an object from the start, so that even an empty table gives {} and not null.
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

// Each check comes before the write of its kind, so an error text means this value was not stored.
std::string StoredProgress::Write(std::string_view name, const nlohmann::json& value) {
    const StoredValues::Entry* entry = StoredValues::Find(name);
    if (entry == nullptr) {
        return Problem(name, "is not the name of a stored value");
    }
    switch (entry->kind) {
        // An unsigned number too large for 64 signed bits turns negative in the conversion, so the
        // test against 0 refuses it.
        case Kind::Integer:
            // Every stored number is a count or a level the game only ever raises from 0.
            if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
                value.get<std::int64_t>() > INT32_MAX) {
                return Problem(name, "takes a whole number from 0 to 2147483647");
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
            if (const auto* shape = std::find_if(kLists.begin(), kLists.end(),
                                                 [name](const ListShape& list) { return list.name == name; });
                shape != kLists.end() && !FitsShape(value.get<std::string>(), *shape)) {
                return Problem(name, std::string("takes comma-separated numbers: ").append(shape->means));
            }
            entry->writeText(value.get<std::string>());
            // The raw text bypasses the decoded lists; read them again from it.
            Registry::DropCaches();
            break;
    }
    return {};
}

// Entries missing from `values` keep what is stored, and names the table does not know are passed
// over. A value of the wrong kind makes the JSON library throw, by which time earlier entries have
// been written.
void StoredProgress::Restore(const nlohmann::json& values) {
    for (const StoredValues::Entry& entry : StoredValues::All()) {
        const auto value = values.find(std::string(entry.name));
        if (value == values.end()) {
            continue;
        }
        switch (entry.kind) {
            case Kind::Integer:
                entry.writeInteger(value->get<std::int32_t>());
                break;
            case Kind::Flag:
                entry.writeFlag(value->get<bool>());
                break;
            case Kind::Text:
                entry.writeText(value->get<std::string>());
                break;
        }
    }
    // Once after the loop is enough, as nothing in it reads the decoded lists.
    Registry::DropCaches();
}
