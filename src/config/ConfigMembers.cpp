/*
 * Defines, as compile-time tables, which JSON member fills which field of each configuration
 * record and what values it may hold. Of picks a table by its record type, and the spans it
 * returns point into constant arrays that last as long as the program. Upgrades adds which game
 * members belong together as base, step and level count, so their combined value can be checked
 * after the single ones. The two are tied by field pointers: a field listed as part of an upgrade
 * needs its own row in the game table, or ConfigMembers::Filling fails its assertion.
 */
#include "config/ConfigMembers.h"

#include <array>
#include <limits>
#include <tuple>

#include "config/ConfigLoader.h"
#include "config/GameFormulas.h"

namespace {

using G = GameConfigData;

// One colour, material and trail per ball colour; one sprite per incremental button.
constexpr std::size_t ColourIndexCount = 6;
constexpr std::size_t IncrementalButtonCount = 4;

// Positive and AtLeastZero differ only at 0 itself, which Positive refuses.
constexpr MemberBounds Positive{.min = 0.0, .minExclusive = true};
constexpr MemberBounds AtLeastZero{.min = 0.0};
constexpr MemberBounds UnitRange{.min = 0.0, .max = 1.0};
// Limits more than the base count: the upgrade check holds the value at the top level to the same
// bounds, so the steps cannot carry the count past the maximum.
constexpr MemberBounds BallCount{.min = 0.0, .max = GameFormulas::MaxBallCount};
// The minimum of 1 keeps maxLevel - 1, the top level in the upgrade check, from falling below 0.
constexpr MemberBounds UpgradeLevels{.min = 1.0, .max = ConfigLoader::MaxUpgradeLevels};
// Limits the length of a list, not the numbers in it. OnePerColour does the same with a minimum of
// six, so a longer list is still accepted.
constexpr MemberBounds AtLeastOne{.minCount = 1};
constexpr MemberBounds OnePerColour{.minCount = ColourIndexCount};

// The type of the field pointer selects the variant alternative, and with it how the member is
// written in the file. The PerLevel steps have no bounds because they may be negative; the upgrade
// check judges them by the value they lead to. Keep the array size equal to the number of rows:
// too small does not compile, but too large adds rows with an empty name and a null field pointer.
// A row is required unless its last value is true, as for privacyPolicyUrl.
constexpr std::array<ConfigMember<G>, 36> GameMembers{{
    {"cameraSpeed", &G::cameraSpeed},
    {"incrementalButtonSprites", &G::incrementalButtonSprites, {.minCount = IncrementalButtonCount}},
    {"activeTextColor", &G::activeTextColor},
    {"inactiveTextColor", &G::inactiveTextColor},
    {"positiveTextColor", &G::positiveTextColor},
    {"negativeTextColor", &G::negativeTextColor},
    {"wallLayerMask", &G::wallLayerMask},
    {"popLayerMask", &G::popLayerMask},
    {"ballLayerMask", &G::ballLayerMask},
    {"groundLayerMask", &G::groundLayerMask},
    {"popCarryLayerMask", &G::popCarryLayerMask},
    {"obstacleLayerMask", &G::obstacleLayerMask},
    {"bandLayerMask", &G::bandLayerMask},
    {"mergeSlotMask", &G::mergeSlotMask},
    {"mergeGroundMask", &G::mergeGroundMask},
    {"ballSpeed", &G::ballSpeed, Positive},
    {"ballSize", &G::ballSize, Positive},
    {"ballMaterials", &G::ballMaterials, OnePerColour},
    {"popMaterials", &G::popMaterials, OnePerColour},
    {"trailMaterials", &G::trailMaterials, OnePerColour},
    {"baseBallCount", &G::baseBallCount, BallCount},
    {"ballCountPerLevel", &G::ballCountPerLevel},
    {"ballCountMaxLevel", &G::ballCountMaxLevel, UpgradeLevels},
    {"baseMultiplier", &G::baseMultiplier, Positive},
    {"multiplierPerLevel", &G::multiplierPerLevel},
    {"multiplierMaxLevel", &G::multiplierMaxLevel, UpgradeLevels},
    {"basePopSize", &G::basePopSize, Positive},
    {"popSizePerLevel", &G::popSizePerLevel},
    {"popSizeMaxLevel", &G::popSizeMaxLevel, UpgradeLevels},
    {"basePopTime", &G::basePopTime, Positive},
    {"popTimePerLevel", &G::popTimePerLevel},
    {"popTimeMaxLevel", &G::popTimeMaxLevel, UpgradeLevels},
    {"blendKeyEase", &G::blendKeyEase, AtLeastOne},
    {"blendDuration", &G::blendDuration, Positive},
    {"nextLevelPrices",
     &G::nextLevelPrices,
     {.min = 0.0, .max = std::numeric_limits<std::int32_t>::max(), .minCount = 1}},
    {"privacyPolicyUrl", &G::privacyPolicyUrl, {}, true},
}};

// Each row is in the order base, step, level count. A baseBallCount of 10 with ballCountPerLevel 2
// and ballCountMaxLevel 5 is checked at 10 + 2 x 4 = 18 against the bounds of baseBallCount.
constexpr std::array<ConfigMembers::Upgrade, 4> UpgradeMembers{{
    {&G::baseBallCount, &G::ballCountPerLevel, &G::ballCountMaxLevel},
    {&G::baseMultiplier, &G::multiplierPerLevel, &G::multiplierMaxLevel},
    {&G::basePopSize, &G::popSizePerLevel, &G::popSizeMaxLevel},
    {&G::basePopTime, &G::popTimePerLevel, &G::popTimeMaxLevel},
}};

// Shininess has a floor of 1 but no ceiling, unlike specular and emission, which stay within 0 to
// 1.
constexpr std::array<ConfigMember<Material>, 4> MaterialMembers{{
    {"color", &Material::Color},
    {"specular", &Material::Specular, UnitRange},
    {"shininess", &Material::Shininess, {.min = 1.0}},
    {"emission", &Material::Emission, UnitRange},
}};

// Only the time is limited, to 0 to 1; values and tangents may be negative or go beyond 1.
constexpr std::array<ConfigMember<CurveKey>, 4> CurveKeyMembers{{
    {"time", &CurveKey::Time, UnitRange},
    {"value", &CurveKey::Value},
    {"inTangent", &CurveKey::InTangent},
    {"outTangent", &CurveKey::OutTangent},
}};

constexpr std::array<ConfigMember<Obstacles>, 3> ObstacleMembers{{
    {"position", &Obstacles::Position},
    {"rotation", &Obstacles::Rotation},
    {"type", &Obstacles::Type},
}};

// A scale of 0 is allowed: the piece is there, as small as it gets.
constexpr std::array<ConfigMember<Fan>, 4> FanMembers{{
    {"position", &Fan::Position},
    {"rotation", &Fan::Rotation},
    {"scale", &Fan::Scale, AtLeastZero},
    {"speed", &Fan::Speed},
}};

constexpr std::array<ConfigMember<Band>, 4> BandMembers{{
    {"position", &Band::Position},
    {"rotation", &Band::Rotation},
    {"scale", &Band::Scale, AtLeastZero},
    {"fast", &Band::Fast},
}};

// A breakable wall at 0 breaks at its first bounce.
constexpr std::array<ConfigMember<Wall>, 4> WallMembers{{
    {"position", &Wall::Position},
    {"rotation", &Wall::Rotation},
    {"breakable", &Wall::Breakable},
    {"breakCount", &Wall::BreakCount, AtLeastZero},
}};

// A radius of 0 stacks the ring's obstacles on its centre.
constexpr std::array<ConfigMember<Circle>, 5> CircleMembers{{
    {"position", &Circle::Position},
    {"radius", &Circle::Radius, AtLeastZero},
    {"angle", &Circle::Angle},
    {"obstacles", &Circle::CircleObstacles, {.maxCount = ConfigLoader::MaxCircleObstacles}},
    {"speed", &Circle::Speed},
}};

// Each record's table, found by its type.
constexpr auto Tables = std::make_tuple(
    std::span<const ConfigMember<G>>(GameMembers), std::span<const ConfigMember<Material>>(MaterialMembers),
    std::span<const ConfigMember<CurveKey>>(CurveKeyMembers),
    std::span<const ConfigMember<Obstacles>>(ObstacleMembers), std::span<const ConfigMember<Fan>>(FanMembers),
    std::span<const ConfigMember<Band>>(BandMembers), std::span<const ConfigMember<Wall>>(WallMembers),
    std::span<const ConfigMember<Circle>>(CircleMembers));

}  // namespace

// The lookup is by type at compile time, so each span type must be in Tables exactly once; a
// record without a table there does not compile.
template <typename Record>
std::span<const ConfigMember<Record>> ConfigMembers::Of() {
    return std::get<std::span<const ConfigMember<Record>>>(Tables);
}

// The template's body is visible only in this file, so other files link against these
// instantiations. A new record type needs its table, its entry in Tables and a line here.
template std::span<const ConfigMember<G>> ConfigMembers::Of<G>();
template std::span<const ConfigMember<Material>> ConfigMembers::Of<Material>();
template std::span<const ConfigMember<CurveKey>> ConfigMembers::Of<CurveKey>();
template std::span<const ConfigMember<Obstacles>> ConfigMembers::Of<Obstacles>();
template std::span<const ConfigMember<Fan>> ConfigMembers::Of<Fan>();
template std::span<const ConfigMember<Band>> ConfigMembers::Of<Band>();
template std::span<const ConfigMember<Wall>> ConfigMembers::Of<Wall>();
template std::span<const ConfigMember<Circle>> ConfigMembers::Of<Circle>();

std::span<const ConfigMembers::Upgrade> ConfigMembers::Upgrades() {
    return UpgradeMembers;
}
