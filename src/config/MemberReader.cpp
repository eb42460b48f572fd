/*
 * Fills one typed field from one JSON member, with a ReadMember overload for each field type,
 * chosen by the visitor in Read. Most scalars take what JsonFields returns or keep the value they
 * had, while arrays go through EachElement, which passes every element with its own path for
 * messages. Material and CurveKey elements go back into Read with their own member tables.
 * Problems are recorded and reading goes on, so one pass can gather several.
 */
#include "config/MemberReader.h"

#include <array>
#include <cmath>
#include <sstream>

#include "config/Layers.h"

namespace {

using nlohmann::json;

float FloatBound(double bound) {
    return static_cast<float>(bound);
}

// Clamps before it casts, because casting a double outside the target's range is undefined. A
// bound of 1e12 becomes 2147483647, and 2.5 is cut to 2.
std::int32_t IntBound(double bound) {
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    if (bound <= lowest) {
        return lowest;
    }
    return bound >= highest ? highest : static_cast<std::int32_t>(bound);
}

}  // namespace

void MemberReader::ReadMember(const Place& at, float& value) {
    value = at.fields
                .Float(at.object, at.path, at.key, FloatBound(at.bounds.min), FloatBound(at.bounds.max),
                       at.bounds.minExclusive)
                .value_or(value);
}

void MemberReader::ReadMember(const Place& at, std::int32_t& value) {
    value = at.fields.Int(at.object, at.path, at.key, IntBound(at.bounds.min), IntBound(at.bounds.max))
                .value_or(value);
}

void MemberReader::ReadMember(const Place& at, bool& value) {
    value = at.fields.Bool(at.object, at.path, at.key).value_or(value);
}

void MemberReader::ReadMember(const Place& at, glm::vec3& value) {
    const auto read = at.fields.Vec3(at.object, at.path, at.key);
    if (!read) {
        return;
    }
    value = *read;
    const auto min = FloatBound(at.bounds.min);
    if (value.x < min || value.y < min || value.z < min) {
        std::ostringstream expected;
        expected << "three numbers >= " << min;
        at.fields.Mismatch(JsonFields::Member(at.path, at.key), expected.str(), at.object[at.key]);
    }
}

void MemberReader::ReadMember(const Place& at, glm::vec4& value) {
    value = at.fields.Color(at.object, at.path, at.key).value_or(value);
}

void MemberReader::ReadMember(const Place& at, std::uint32_t& value) {
    // Starts from no layers, so the mask holds just the names listed and not the field's earlier
    // bits. A name listed twice sets the same bit again.
    value = 0;
    EachElement(at, [&](const json& name, const std::string& path) {
        if (const auto index = at.fields.Choice(name, path, Layers::Names)) {
            value |= Layers::Mask(static_cast<Layer>(*index));
        }
    });
}

void MemberReader::ReadMember(const Place& at, std::string& value) {
    value = at.fields.Text(at.object, at.path, at.key).value_or(value);
}

void MemberReader::ReadMember(const Place& at, std::vector<std::string>& value) {
    EachElement(at, [&](const json& element, const std::string& path) {
        if (!element.is_string() || element.get_ref<const std::string&>().empty()) {
            at.fields.Mismatch(path, "a name", element);
            return;
        }
        value.push_back(element.get<std::string>());
    });
}

void MemberReader::ReadMember(const Place& at, std::vector<std::int32_t>& value) {
    const std::int32_t min = IntBound(at.bounds.min);
    const std::int32_t max = IntBound(at.bounds.max);
    EachElement(at, [&](const json& element, const std::string& path) {
        // The unsigned test must come before the signed ones: 18446744073709551615 would turn into
        // -1 as an int64 and could pass a minimum of -1. A number written as 3.0 is refused, since
        // it is held as a float.
        if (!element.is_number_integer() ||
            (element.is_number_unsigned() &&
             element.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) ||
            element.get<std::int64_t>() < min || element.get<std::int64_t>() > max) {
            at.fields.Mismatch(path, "an integer from " + std::to_string(min) + " to " + std::to_string(max),
                               element);
            return;
        }
        value.push_back(element.get<std::int32_t>());
    });
}

void MemberReader::ReadMember(const Place& at, std::vector<glm::vec4>& value) {
    EachElement(at, [&](const json& element, const std::string& path) {
        if (const auto colour = at.fields.ColorValue(element, path)) {
            value.push_back(*colour);
        }
    });
}

void MemberReader::ReadMember(const Place& at, std::vector<Material>& value) {
    EachElement(at, [&](const json& element, const std::string& path) {
        Material material;
        // Read can return true with a member wrong; the material is still added, that member keeps
        // its default and the problem is already recorded.
        if (Read(at.fields, element, path, material)) {
            value.push_back(material);
        }
    });
}

void MemberReader::ReadMember(const Place& at, std::vector<CurveKey>& value) {
    EachElement(at, [&](const json& element, const std::string& path) {
        CurveKey key;
        // Read's result alone doesn't show a wrong member, so the problem count from before the
        // call tells whether this key is whole.
        const std::size_t problems = at.fields.problems().size();
        if (!Read(at.fields, element, path, key) || at.fields.problems().size() != problems) {
            return;
        }
        // Evaluation finds the segment by time, so keys must come in strictly rising order.
        if (!value.empty() && key.Time <= value.back().Time) {
            // The previous key is the last one accepted, so a refused key doesn't move the limit:
            // times 0, 5, 3, 4 report both 3 and 4 against 5.
            std::ostringstream expected;
            expected << "a time greater than the previous key's " << value.back().Time;
            at.fields.Mismatch(JsonFields::Member(path, "time"), expected.str(), element["time"]);
            return;
        }
        value.push_back(key);
    });
}

void MemberReader::ReadMember(const Place& at, ObstacleType& value) {
    // Choice takes the value itself, not an object and key, so a missing member is caught here.
    const auto found = at.object.find(at.key);
    const auto path = JsonFields::Member(at.path, at.key);
    if (found == at.object.end()) {
        at.fields.Problem(path, "an obstacle type", "nothing (missing member)");
        return;
    }
    if (const auto index = at.fields.Choice(*found, path, ObstacleTypeNames)) {
        // The index becomes the enum value, so ObstacleTypeNames must keep the enum's order:
        // "Hexagon" sits at 2, the value of Hexagon.
        value = static_cast<ObstacleType>(*index);
    }
}

void MemberReader::ReadMember(const Place& at, std::vector<Obstacles>& value) {
    EachElement(at, [&](const json& type, const std::string& path) {
        if (const auto index = at.fields.Choice(type, path, ObstacleTypeNames)) {
            Obstacles obstacle;
            obstacle.Type = static_cast<ObstacleType>(*index);
            value.push_back(obstacle);
        }
    });
}
