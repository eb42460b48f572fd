#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/ConfigMembers.h"
#include "config/JsonFields.h"

// Reads a configuration record member by member from its table (ConfigMembers), each
// member as its field's type says, reporting every problem through JsonFields.
class MemberReader {
  public:
    MemberReader() = delete;

    // Fills `record` from `object`; false, with the problem reported, when it is no object.
    // A member that is missing (unless optional) or wrong is reported and its field keeps its value.
    template <typename Record>
    static bool Read(JsonFields& fields, const nlohmann::json& object, std::string_view path,
                     Record& record) {
        const auto members = ConfigMembers::Of<Record>();
        std::vector<std::string_view> names;
        names.reserve(members.size());
        for (const ConfigMember<Record>& member : members) {
            names.push_back(member.name);
        }
        if (!fields.Object(object, path, names)) {
            return false;
        }
        for (const ConfigMember<Record>& member : members) {
            if (member.optional && !object.contains(member.name)) {
                continue;
            }
            const Place place{fields, object, path, member.name, member.bounds};
            std::visit([&](auto field) { ReadMember(place, record.*field); }, member.field);
        }
        return true;
    }

  private:
    // The member being read: its object, the object's path, its name and its bounds.
    struct Place {
        JsonFields& fields;
        const nlohmann::json& object;
        std::string_view path;
        std::string_view key;
        const MemberBounds& bounds;
    };

    static void ReadMember(const Place& at, float& value);
    static void ReadMember(const Place& at, std::int32_t& value);
    static void ReadMember(const Place& at, bool& value);
    static void ReadMember(const Place& at, glm::vec3& value);
    static void ReadMember(const Place& at, glm::vec4& value);
    static void ReadMember(const Place& at, std::uint32_t& value);
    static void ReadMember(const Place& at, std::string& value);
    static void ReadMember(const Place& at, std::vector<std::string>& value);
    static void ReadMember(const Place& at, std::vector<std::int32_t>& value);
    static void ReadMember(const Place& at, std::vector<glm::vec4>& value);
    static void ReadMember(const Place& at, std::vector<Material>& value);
    static void ReadMember(const Place& at, std::vector<CurveKey>& value);
    static void ReadMember(const Place& at, ObstacleType& value);
    static void ReadMember(const Place& at, std::vector<Obstacles>& value);

    // Calls read(element, path) for every element of the member's array, of the bounds' length.
    template <typename Visit>
    static void EachElement(const Place& at, Visit visit) {
        at.fields.EachElement(at.object, at.path, at.key, at.bounds.minCount, at.bounds.maxCount, visit);
    }
};
