/*
 * Reads typed values out of parsed JSON and collects what is wrong as text instead of throwing. A
 * member reader first builds the wording of what it expects, looks the member up through Find,
 * which reports a missing one, then checks type and range and reports a mismatch under the
 * member's path. An empty optional or null pointer therefore means that a problem has already been
 * recorded, and callers need not report it again. Problems and warnings pile up in two separate
 * lists until they are taken.
 */
#include "config/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Gives the JSON type followed by the value's text, such as: string "fast". The text is cut to 40
// characters, the last three being dots, so that a large array or object cannot flood a message;
// the type name is not counted.
std::string Describe(const nlohmann::json& value) {
    constexpr std::size_t Longest = 40;
    std::string text = value.dump();
    if (text.size() > Longest) {
        text = text.substr(0, Longest - 3) + "...";
    }
    return std::string(value.type_name()) + " " + text;
}

}  // namespace

// The name only labels messages; nothing here opens the file.
JsonFields::JsonFields(std::string file) : file_(std::move(file)) {}

std::string JsonFields::Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// An infinite end means no bound and is left out of the text: a minimum of 0, exclusive and
// without a maximum, gives "a number > 0", and two infinite ends leave just "a number".
std::string JsonFields::Range(std::string_view what, double min, double max, bool min_exclusive) {
    const bool has_min = std::isfinite(min);
    const bool has_max = std::isfinite(max);
    std::string text(what);
    if (has_min && has_max) {
        text += " from " + Number(min) + " to " + Number(max);
    } else if (has_min) {
        text += (min_exclusive ? " > " : " >= ") + Number(min);
    } else if (has_max) {
        text += " <= " + Number(max);
    }
    return text;
}

void JsonFields::Problem(std::string_view path, std::string_view expected, std::string_view found) {
    // The document's root has an empty path, which would be invisible in a message, so it is
    // written as "/".
    problems_.push_back(file_ + ": " + std::string(path.empty() ? "/" : path) + ": expected " +
                        std::string(expected) + ", found " + std::string(found));
}

void JsonFields::Mismatch(std::string_view path, std::string_view expected, const nlohmann::json& found) {
    Problem(path, expected, Describe(found));
}

void JsonFields::Warning(std::string_view path, std::string_view what, const nlohmann::json& found) {
    warnings_.push_back(file_ + ": " + std::string(path.empty() ? "/" : path) +
                        ": warning: " + std::string(what) + ", found " + Describe(found));
}

// Only the key is escaped, since the path was escaped when it was built: "/a" with key "b/c" gives
// "/a/b~1c". Escaping the path again would corrupt it.
std::string JsonFields::Member(std::string_view path, std::string_view key) {
    std::string result(path);
    result += '/';
    // JSON pointer escapes, so that a member name with '/' or '~' still names one place.
    for (const char c : key) {
        if (c == '~') {
            result += "~0";
        } else if (c == '/') {
            result += "~1";
        } else {
            result += c;
        }
    }
    return result;
}

std::string JsonFields::Element(std::string_view path, std::size_t index) {
    return std::string(path) + "/" + std::to_string(index);
}

bool JsonFields::Object(const nlohmann::json& value, std::string_view path,
                        std::initializer_list<std::string_view> members) {
    return Object(value, path, std::span<const std::string_view>(members.begin(), members.size()));
}

// Unknown members are recorded but do not make the result false, so the caller can still read the
// known ones. Missing members are not noticed here; Find reports them when they are read.
bool JsonFields::Object(const nlohmann::json& value, std::string_view path,
                        std::span<const std::string_view> members) {
    if (!value.is_object()) {
        Mismatch(path, "an object", value);
        return false;
    }
    for (const auto& [key, member] : value.items()) {
        if (std::find(members.begin(), members.end(), key) == members.end()) {
            std::string known;
            for (const auto name : members) {
                known += known.empty() ? "" : ", ";
                known += name;
            }
            Problem(Member(path, key), "only the members " + known, "unknown member \"" + key + "\"");
        }
    }
    return true;
}

// The pointer refers into the object itself, so it holds only while that JSON stays alive and
// unchanged.
const nlohmann::json* JsonFields::Find(const nlohmann::json& object, std::string_view path,
                                       std::string_view key, std::string_view expected) {
    const auto found = object.find(key);
    if (found == object.end()) {
        Problem(Member(path, key), expected, "nothing (missing member)");
        return nullptr;
    }
    return &*found;
}

std::optional<float> JsonFields::Float(const nlohmann::json& object, std::string_view path,
                                       std::string_view key, float min, float max, bool min_exclusive) {
    const auto expected = Range("a number", min, max, min_exclusive);
    const auto* value = Find(object, path, key, expected);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_number()) {
        Mismatch(Member(path, key), expected, *value);
        return std::nullopt;
    }
    // The checks run on the double, before narrowing, so a value slightly outside a bound cannot
    // be rounded onto it and pass.
    const auto number = value->get<double>();
    const bool below = min_exclusive ? number <= static_cast<double>(min) : number < static_cast<double>(min);
    // With an unbounded maximum the range test alone would let 1e39 through, which no float can
    // hold; the last condition refuses it.
    if (!std::isfinite(number) || below || number > static_cast<double>(max) ||
        std::abs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        Mismatch(Member(path, key), expected, *value);
        return std::nullopt;
    }
    return static_cast<float>(number);
}

std::optional<std::int32_t> JsonFields::Int(const nlohmann::json& object, std::string_view path,
                                            std::string_view key, std::int32_t min, std::int32_t max) {
    // The largest 32-bit value stands for no upper limit, so the message reads "an integer >= 1"
    // instead of naming that number. The check further down still applies it.
    const auto expected =
        Range("an integer", min,
              max == std::numeric_limits<std::int32_t>::max() ? static_cast<double>(Unbounded) : max, false);
    const auto* value = Find(object, path, key, expected);
    if (value == nullptr) {
        return std::nullopt;
    }
    // A number written with a fraction or an exponent is stored as floating point, so 2.0 is
    // refused here even though its value is whole.
    if (!value->is_number_integer()) {
        Mismatch(Member(path, key), expected, *value);
        return std::nullopt;
    }
    // Huge unsigned values do not fit a signed 64-bit integer either; they fail the bounds.
    const bool huge =
        value->is_number_unsigned() &&
        value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // Converting such a value directly could turn it negative and let it pass as small. The
    // largest 64-bit number takes its place, which exceeds every 32-bit maximum and so fails the
    // test below.
    const auto number = huge ? std::numeric_limits<std::int64_t>::max() : value->get<std::int64_t>();
    if (number < min || number > max) {
        Mismatch(Member(path, key), expected, *value);
        return std::nullopt;
    }
    return static_cast<std::int32_t>(number);
}

std::optional<bool> JsonFields::Bool(const nlohmann::json& object, std::string_view path,
                                     std::string_view key) {
    const auto* value = Find(object, path, key, "true or false");
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_boolean()) {
        Mismatch(Member(path, key), "true or false", *value);
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<std::string> JsonFields::Text(const nlohmann::json& object, std::string_view path,
                                            std::string_view key) {
    const auto* value = Find(object, path, key, "a non-empty string");
    if (value == nullptr) {
        return std::nullopt;
    }
    // The type test must come first, because get_ref throws when the value is not a string.
    if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
        Mismatch(Member(path, key), "a non-empty string", *value);
        return std::nullopt;
    }
    return value->get<std::string>();
}

// Shared by the vector and colour readers. count must not exceed 4, the size of the result;
// components past count stay 0. A wrong length is reported against the whole array, a bad element
// against its own path, such as "/color/2", and reading stops at the first bad element, so one
// array yields at most one problem.
std::optional<glm::vec4> JsonFields::Numbers4(const nlohmann::json& value, std::string_view path,
                                              std::size_t count, bool unit_range) {
    const std::string expected =
        "an array of " + std::to_string(count) + (unit_range ? " numbers from 0 to 1" : " numbers");
    if (!value.is_array() || value.size() != count) {
        Mismatch(path, expected, value);
        return std::nullopt;
    }
    glm::vec4 result{0.0F};
    for (std::size_t i = 0; i < count; ++i) {
        const auto& element = value[i];
        // Beyond a float's range the number would be read as an infinity.
        constexpr auto largest = static_cast<double>(std::numeric_limits<float>::max());
        const bool usable = element.is_number() && std::isfinite(element.get<double>()) &&
                            std::abs(element.get<double>()) <= largest &&
                            (!unit_range || (element.get<double>() >= 0.0 && element.get<double>() <= 1.0));
        if (!usable) {
            Mismatch(Element(path, i), unit_range ? "a number from 0 to 1" : "a number", element);
            return std::nullopt;
        }
        result[static_cast<glm::length_t>(i)] = element.get<float>();
    }
    return result;
}

std::optional<glm::vec3> JsonFields::Vec3(const nlohmann::json& object, std::string_view path,
                                          std::string_view key) {
    const auto* value = Find(object, path, key, "an array of 3 numbers");
    if (value == nullptr) {
        return std::nullopt;
    }
    const auto numbers = Numbers4(*value, Member(path, key), 3, false);
    // The fourth component, left at 0, is dropped here.
    return numbers ? std::optional<glm::vec3>(glm::vec3(*numbers)) : std::nullopt;
}

std::optional<glm::vec4> JsonFields::Color(const nlohmann::json& object, std::string_view path,
                                           std::string_view key) {
    const auto* value = Find(object, path, key, "an array of 4 numbers from 0 to 1");
    if (value == nullptr) {
        return std::nullopt;
    }
    return Numbers4(*value, Member(path, key), 4, true);
}

// Takes the value and its finished path rather than a key, which suits colours that are elements
// of an array, as EachElement hands them out.
std::optional<glm::vec4> JsonFields::ColorValue(const nlohmann::json& value, std::string_view path) {
    return Numbers4(value, path, 4, true);
}

// Returns a pointer into the object, or null once the problem is recorded; EachElement relies on
// that to skip its loop. An empty array is accepted when min_size is 0.
const nlohmann::json* JsonFields::Array(const nlohmann::json& object, std::string_view path,
                                        std::string_view key, std::size_t min_size, std::size_t max_size) {
    const auto elements = [](std::size_t count) { return count == 1 ? " element" : " elements"; };
    std::string expected = "an array";
    if (max_size != std::numeric_limits<std::size_t>::max()) {
        expected += " of at most " + std::to_string(max_size) + elements(max_size);
    } else if (min_size > 0) {
        expected += " of at least " + std::to_string(min_size) + elements(min_size);
    }
    const auto* value = Find(object, path, key, expected);
    if (value == nullptr) {
        return nullptr;
    }
    // An array that is too long is reported by its element count, as its shortened text would not
    // show how many there are.
    if (value->is_array() && value->size() > max_size) {
        Problem(Member(path, key), expected, std::to_string(value->size()) + elements(value->size()));
        return nullptr;
    }
    if (!value->is_array() || value->size() < min_size) {
        Mismatch(Member(path, key), expected, *value);
        return nullptr;
    }
    return value;
}

// Matching is exact, including case, and the index follows the order of names, so that order must
// agree with whatever the caller maps it to. A value that is not a string gets the same report as
// an unknown name, listing the choices as: one of "Ground", "Wall".
std::optional<std::size_t> JsonFields::Choice(const nlohmann::json& value, std::string_view path,
                                              std::span<const std::string_view> names) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == text) {
                return i;
            }
        }
    }
    std::string expected = "one of";
    for (std::size_t i = 0; i < names.size(); ++i) {
        expected += (i == 0 ? " \"" : ", \"") + std::string(names[i]) + "\"";
    }
    Mismatch(path, expected, value);
    return std::nullopt;
}
