#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "config/CurveKey.h"
#include "config/LevelRecords.h"
#include "config/Material.h"

// What a member may hold: the range of a number (or of each number of a list) and the
// length of a list. Members without a limit keep the defaults.
struct MemberBounds {
    static constexpr double Unbounded = std::numeric_limits<double>::infinity();

    double min = -Unbounded;
    double max = Unbounded;
    bool minExclusive = false;
    std::size_t minCount = 0;
    std::size_t maxCount = std::numeric_limits<std::size_t>::max();
};

// One member of a configuration record as its file names it: the field it fills and
// what it may hold. The field's type says how the member is written:
//   float, int32: a number, an integer;  bool: true or false;  vec3: three numbers;
//   vec4: a colour [r, g, b, a] in 0..1;  uint32: a layer mask as a list of layer names;
//   string: a non-empty text;  vector<string>: names (sprites);  vector<int32>: integers;
//   vector<vec4>: colours;  vector<Material>, vector<CurveKey>: lists of those records;
//   ObstacleType: a shape name;  vector<Obstacles>: shape names (a ring's obstacles).
template <typename Record>
struct ConfigMember {
    using Field = std::variant<float Record::*, std::int32_t Record::*, bool Record::*, glm::vec3 Record::*,
                               glm::vec4 Record::*, std::uint32_t Record::*, std::string Record::*,
                               std::vector<std::string> Record::*, std::vector<std::int32_t> Record::*,
                               std::vector<glm::vec4> Record::*, std::vector<Material> Record::*,
                               std::vector<CurveKey> Record::*, ObstacleType Record::*,
                               std::vector<Obstacles> Record::*>;

    std::string_view name;
    Field field;
    MemberBounds bounds{};
    // A member this game adds to the common format may be left out, so that files written
    // to the format alone still load: its field then keeps the default in its record.
    bool optional = false;
};
