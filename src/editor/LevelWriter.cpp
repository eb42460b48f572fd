/*
 * Turns a layout into the JSON the loader reads and into the text of a level file. ToJson walks
 * the configuration's member tables, and the Value overloads convert what each table entry points
 * at. ToText lays that document out by hand, because the library's own dump would not give one
 * piece to a line, and Write hands the finished text to the file replacement.
 */
#include "editor/LevelWriter.h"

#include <charconv>

#include "config/ConfigMembers.h"
#include "engine/platform/Contract.h"
#include "engine/platform/TextFile.h"

namespace {

using nlohmann::ordered_json;

// The shortest decimal that reads back as the same float, held as the double nearest to
// it, so the file says 0.85 rather than the float's full binary expansion.
ordered_json Number(float value) {
    // 0.85 as a float is really about 0.85000002. The shortest text for it is "0.85", and reading
    // that as a double makes the JSON library print 0.85 again; storing the float directly would
    // widen it and print the extra digits.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    PC_ASSERT(error == std::errc(), "a float always fits 32 characters");
    double shortest = 0.0;
    std::from_chars(text, end, shortest);
    return shortest;
}

ordered_json Value(float value) {
    return Number(value);
}
ordered_json Value(std::int32_t value) {
    return value;
}
ordered_json Value(bool value) {
    return value;
}
ordered_json Value(const glm::vec3& value) {
    return ordered_json::array({Number(value.x), Number(value.y), Number(value.z)});
}
ordered_json Value(ObstacleType type) {
    return ObstacleTypeNames.at(static_cast<std::size_t>(type));
}
// A ring's obstacles: their types alone count.
ordered_json Value(const std::vector<Obstacles>& ring) {
    ordered_json types = ordered_json::array();
    for (const Obstacles& obstacle : ring) {
        types.push_back(Value(obstacle.Type));
    }
    return types;
}
// Members of the game configuration only; no level record holds one.
template <typename Other>
ordered_json Value(const Other& /*value*/) {
    // The visit in RecordJson must compile for each kind of member in the table's variant, so this
    // overload has to exist. A kind without its own overload lands here instead of being silently
    // converted to a number.
    PC_ASSERT(false, "level records hold only numbers, flags, vectors, shapes and rings");
    return nullptr;
}

// The Value overloads must stand above this template: for plain types such as float, only
// functions already declared at this point are found.
template <typename Record>
ordered_json RecordJson(const Record& record) {
    ordered_json object = ordered_json::object();
    for (const ConfigMember<Record>& member : ConfigMembers::Of<Record>()) {
        std::visit([&](auto field) { object[std::string(member.name)] = Value(record.*field); },
                   member.field);
    }
    return object;
}

template <typename Record>
ordered_json ListJson(const std::vector<Record>& records) {
    // Starting from an explicit array makes an empty list come out as [] rather than null.
    ordered_json list = ordered_json::array();
    for (const Record& record : records) {
        list.push_back(RecordJson(record));
    }
    return list;
}

// A value on one line, with a space after each comma and colon.
void WriteInline(const ordered_json& value, std::string& out) {
    if (value.is_object()) {
        out += '{';
        const char* separator = "";
        for (const auto& [key, member] : value.items()) {
            // The separator is empty before the first member and a comma afterwards, so none
            // trails at the end.
            out += separator;
            // Dumping the key as a JSON string adds its quotes and any escapes.
            out += ordered_json(key).dump();
            out += ": ";
            WriteInline(member, out);
            separator = ", ";
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        const char* separator = "";
        for (const ordered_json& element : value) {
            out += separator;
            WriteInline(element, out);
            separator = ", ";
        }
        out += ']';
    } else {
        out += value.dump();
    }
}

}  // namespace

ordered_json LevelWriter::ToJson(const Layout& layout) {
    // The loader's order of the lists.
    return ordered_json{{"obstacles", ListJson(layout.obstacles)},
                        {"fans", ListJson(layout.fans)},
                        {"bands", ListJson(layout.bands)},
                        {"walls", ListJson(layout.walls)},
                        {"circles", ListJson(layout.circles)}};
}

std::string LevelWriter::ToText(const Layout& layout) {
    const ordered_json document = ToJson(layout);
    std::string out = "{\n";
    const char* list_separator = "";
    for (const auto& [key, list] : document.items()) {
        out += list_separator;
        out += "  " + ordered_json(key).dump() + ": ";
        // An empty list stays on its own line as []. Otherwise the pieces are indented by four
        // spaces, and the closing bracket by two, in line with the list's name.
        if (list.empty()) {
            out += "[]";
        } else {
            out += "[\n";
            const char* separator = "";
            for (const ordered_json& piece : list) {
                out += separator;
                out += "    ";
                WriteInline(piece, out);
                separator = ",\n";
            }
            out += "\n  ]";
        }
        list_separator = ",\n";
    }
    out += "\n}\n";
    return out;
}

engine::Status LevelWriter::Write(const Layout& layout, const std::filesystem::path& file) {
    // The text is complete before the replacement starts, and its status goes to the caller
    // unchanged.
    return engine::TextFile::Replace(file, ToText(layout));
}
