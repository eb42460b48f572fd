#include "config/ConfigLoader.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "config/GameFormulas.h"
#include "config/Layers.h"
#include "engine/platform/BoundedJson.h"
#include "engine/platform/TextFile.h"
#include "engine/services/Browser.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr std::array<std::string_view, 5> ObstacleTypeNames = {"Rectangle", "Cylinder", "Hexagon", "Pentagon",
                                                               "Line"};
constexpr std::size_t ColourIndexCount = 6;
constexpr std::size_t IncrementalButtonCount = 4;

// Reads every element of the array member `key` with `read`; an absent or wrong array is reported.
template <typename Read>
void EachElement(JsonFields& fields, const json& object, std::string_view path, std::string_view key,
                 std::size_t min_size, Read read) {
    const auto* array = fields.Array(object, path, key, min_size);
    if (array == nullptr) {
        return;
    }
    const auto array_path = JsonFields::Member(path, key);
    for (std::size_t i = 0; i < array->size(); ++i) {
        read((*array)[i], JsonFields::Element(array_path, i));
    }
}

std::uint32_t ReadMask(JsonFields& fields, const json& object, std::string_view path, std::string_view key) {
    std::uint32_t mask = 0;
    EachElement(fields, object, path, key, 1, [&](const json& name, const std::string& at) {
        if (const auto index = fields.Choice(name, at, Layers::Names)) {
            mask |= Layers::Mask(static_cast<Layer>(*index));
        }
    });
    return mask;
}

std::vector<Material> ReadMaterials(JsonFields& fields, const json& object, std::string_view path,
                                    std::string_view key) {
    std::vector<Material> materials;
    EachElement(fields, object, path, key, ColourIndexCount, [&](const json& element, const std::string& at) {
        if (!fields.Object(element, at, {"color", "specular", "shininess", "emission"})) {
            return;
        }
        Material material;
        material.Color = fields.Color(element, at, "color").value_or(material.Color);
        material.Specular = fields.Float(element, at, "specular", 0.0F, 1.0F).value_or(material.Specular);
        material.Shininess = fields.Float(element, at, "shininess", 1.0F).value_or(material.Shininess);
        material.Emission = fields.Float(element, at, "emission", 0.0F, 1.0F).value_or(material.Emission);
        materials.push_back(material);
    });
    return materials;
}

std::vector<CurveKey> ReadCurve(JsonFields& fields, const json& object, std::string_view path,
                                std::string_view key) {
    std::vector<CurveKey> keys;
    EachElement(fields, object, path, key, 1, [&](const json& element, const std::string& at) {
        if (!fields.Object(element, at, {"time", "value", "inTangent", "outTangent"})) {
            return;
        }
        CurveKey curve_key;
        const auto time = fields.Float(element, at, "time", 0.0F, 1.0F);
        curve_key.Value = fields.Float(element, at, "value").value_or(0.0F);
        curve_key.InTangent = fields.Float(element, at, "inTangent").value_or(0.0F);
        curve_key.OutTangent = fields.Float(element, at, "outTangent").value_or(0.0F);
        if (!time) {
            return;
        }
        curve_key.Time = *time;
        // Evaluation finds the segment by time, so keys must come in strictly rising order.
        if (!keys.empty() && curve_key.Time <= keys.back().Time) {
            std::ostringstream expected;
            expected << "a time greater than the previous key's " << keys.back().Time;
            fields.Mismatch(JsonFields::Member(at, "time"), expected.str(), element["time"]);
            return;
        }
        keys.push_back(curve_key);
    });
    return keys;
}

GameConfigData ReadGameConfig(JsonFields& fields, const json& root) {
    GameConfigData data;
    if (!fields.Object(root, "", {"cameraSpeed",        "incrementalButtonSprites",
                                  "activeTextColor",    "inactiveTextColor",
                                  "positiveTextColor",  "negativeTextColor",
                                  "wallLayerMask",      "popLayerMask",
                                  "ballLayerMask",      "groundLayerMask",
                                  "popCarryLayerMask",  "obstacleLayerMask",
                                  "bandLayerMask",      "mergeSlotMask",
                                  "mergeGroundMask",    "ballSpeed",
                                  "ballSize",           "ballMaterials",
                                  "popMaterials",       "trailMaterials",
                                  "baseBallCount",      "ballCountPerLevel",
                                  "ballCountMaxLevel",  "baseMultiplier",
                                  "multiplierPerLevel", "multiplierMaxLevel",
                                  "basePopSize",        "popSizePerLevel",
                                  "popSizeMaxLevel",    "basePopTime",
                                  "popTimePerLevel",    "popTimeMaxLevel",
                                  "blendKeyEase",       "blendDuration",
                                  "nextLevelPrices",    "privacyPolicyUrl"})) {
        return data;
    }
    const std::string_view at;
    data.cameraSpeed = fields.Float(root, at, "cameraSpeed", 0.0F).value_or(0.0F);
    EachElement(fields, root, at, "incrementalButtonSprites", IncrementalButtonCount,
                [&](const json& element, const std::string& path) {
                    if (!element.is_string() || element.get_ref<const std::string&>().empty()) {
                        fields.Mismatch(path, "a sprite name", element);
                        return;
                    }
                    data.incrementalButtonSprites.push_back(element.get<std::string>());
                });
    const glm::vec4 white{1.0F};
    data.activeTextColor = fields.Color(root, at, "activeTextColor").value_or(white);
    data.inactiveTextColor = fields.Color(root, at, "inactiveTextColor").value_or(white);
    data.positiveTextColor = fields.Color(root, at, "positiveTextColor").value_or(white);
    data.negativeTextColor = fields.Color(root, at, "negativeTextColor").value_or(white);
    data.wallLayerMask = ReadMask(fields, root, at, "wallLayerMask");
    data.popLayerMask = ReadMask(fields, root, at, "popLayerMask");
    data.ballLayerMask = ReadMask(fields, root, at, "ballLayerMask");
    data.groundLayerMask = ReadMask(fields, root, at, "groundLayerMask");
    data.popCarryLayerMask = ReadMask(fields, root, at, "popCarryLayerMask");
    data.obstacleLayerMask = ReadMask(fields, root, at, "obstacleLayerMask");
    data.bandLayerMask = ReadMask(fields, root, at, "bandLayerMask");
    data.mergeSlotMask = ReadMask(fields, root, at, "mergeSlotMask");
    data.mergeGroundMask = ReadMask(fields, root, at, "mergeGroundMask");
    data.ballSpeed = fields.Float(root, at, "ballSpeed", 0.0F, JsonFields::Unbounded, true).value_or(0.0F);
    data.ballSize = fields.Float(root, at, "ballSize", 0.0F, JsonFields::Unbounded, true).value_or(0.0F);
    data.ballMaterials = ReadMaterials(fields, root, at, "ballMaterials");
    data.popMaterials = ReadMaterials(fields, root, at, "popMaterials");
    EachElement(fields, root, at, "trailMaterials", ColourIndexCount,
                [&](const json& element, const std::string& path) {
                    if (const auto colour = fields.ColorValue(element, path)) {
                        data.trailMaterials.push_back(*colour);
                    }
                });
    constexpr auto max_balls = static_cast<float>(GameFormulas::MaxBallCount);
    data.baseBallCount = fields.Float(root, at, "baseBallCount", 0.0F, max_balls).value_or(0.0F);
    data.ballCountPerLevel = fields.Float(root, at, "ballCountPerLevel", 0.0F, max_balls).value_or(0.0F);
    data.ballCountMaxLevel =
        fields.Int(root, at, "ballCountMaxLevel", 1, ConfigLoader::MaxUpgradeLevels).value_or(1);
    // The top upgrade (max level - 1) must still be a level the game can build and play.
    if (GameFormulas::UpgradeValue(data.baseBallCount, data.ballCountPerLevel, data.ballCountMaxLevel - 1) >
        max_balls) {
        std::ostringstream expected;
        expected << "baseBallCount + ballCountPerLevel x (ballCountMaxLevel - 1) <= "
                 << GameFormulas::MaxBallCount;
        fields.Mismatch(JsonFields::Member(at, "ballCountPerLevel"), expected.str(),
                        root["ballCountPerLevel"]);
    }
    data.baseMultiplier =
        fields.Float(root, at, "baseMultiplier", 0.0F, JsonFields::Unbounded, true).value_or(1.0F);
    data.multiplierPerLevel = fields.Float(root, at, "multiplierPerLevel", 0.0F).value_or(0.0F);
    data.multiplierMaxLevel =
        fields.Int(root, at, "multiplierMaxLevel", 1, ConfigLoader::MaxUpgradeLevels).value_or(1);
    data.basePopSize =
        fields.Float(root, at, "basePopSize", 0.0F, JsonFields::Unbounded, true).value_or(0.0F);
    data.popSizePerLevel = fields.Float(root, at, "popSizePerLevel", 0.0F).value_or(0.0F);
    data.popSizeMaxLevel =
        fields.Int(root, at, "popSizeMaxLevel", 1, ConfigLoader::MaxUpgradeLevels).value_or(1);
    data.basePopTime =
        fields.Float(root, at, "basePopTime", 0.0F, JsonFields::Unbounded, true).value_or(0.0F);
    data.popTimePerLevel = fields.Float(root, at, "popTimePerLevel", 0.0F).value_or(0.0F);
    data.popTimeMaxLevel =
        fields.Int(root, at, "popTimeMaxLevel", 1, ConfigLoader::MaxUpgradeLevels).value_or(1);
    data.blendKeyEase = ReadCurve(fields, root, at, "blendKeyEase");
    data.blendDuration =
        fields.Float(root, at, "blendDuration", 0.0F, JsonFields::Unbounded, true).value_or(0.0F);
    EachElement(fields, root, at, "nextLevelPrices", 1, [&](const json& element, const std::string& path) {
        if (!element.is_number_integer() || element.get<std::int64_t>() < 0 ||
            element.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
            fields.Mismatch(path, "a price, an integer from 0 to 2147483647", element);
            return;
        }
        data.nextLevelPrices.push_back(element.get<std::int32_t>());
    });
    // The settings panel hands it to the system browser: nothing but a web page may open.
    if (const auto url = fields.Text(root, at, "privacyPolicyUrl")) {
        if (engine::Browser::IsWebAddress(*url)) {
            data.privacyPolicyUrl = *url;
        } else {
            fields.Mismatch(JsonFields::Member(at, "privacyPolicyUrl"), "an http or https address",
                            root["privacyPolicyUrl"]);
        }
    }
    return data;
}

// Position of a piece; off the board is reported, since such a piece could never be seen or met.
glm::vec3 ReadBoardPosition(JsonFields& fields, const json& object, std::string_view path,
                            float margin = 0.0F) {
    const auto position = fields.Vec3(object, path, "position");
    if (!position) {
        return glm::vec3{0.0F};
    }
    const float half_width = ConfigLoader::BoardHalfWidth - margin;
    const float half_length = ConfigLoader::BoardHalfLength - margin;
    if (std::abs(position->x) > half_width || std::abs(position->z) > half_length) {
        std::ostringstream expected;
        expected << (margin > 0.0F ? "a centre that keeps the ring on the board" : "a position on the board")
                 << " (|x| <= " << half_width << ", |z| <= " << half_length << ")";
        fields.Mismatch(JsonFields::Member(path, "position"), expected.str(), object["position"]);
    }
    return *position;
}

std::optional<ObstacleType> ReadObstacleType(JsonFields& fields, const json& value, std::string_view path) {
    const auto index = fields.Choice(value, path, ObstacleTypeNames);
    return index ? std::optional(static_cast<ObstacleType>(*index)) : std::nullopt;
}

glm::vec3 ReadScale(JsonFields& fields, const json& object, std::string_view path) {
    const auto scale = fields.Vec3(object, path, "scale");
    if (!scale) {
        return glm::vec3{1.0F};
    }
    if (scale->x <= 0.0F || scale->y <= 0.0F || scale->z <= 0.0F) {
        fields.Mismatch(JsonFields::Member(path, "scale"), "three numbers > 0", object["scale"]);
    }
    return *scale;
}

// Every piece the level would put on the board, circle obstacles included.
std::size_t PieceCount(const json& root) {
    const auto length = [](const json& object, const char* key) -> std::size_t {
        const auto found = object.find(key);
        return found != object.end() && found->is_array() ? found->size() : 0;
    };
    std::size_t pieces =
        length(root, "obstacles") + length(root, "fans") + length(root, "bands") + length(root, "walls");
    if (const auto circles = root.find("circles"); circles != root.end() && circles->is_array()) {
        pieces += circles->size();
        for (const json& circle : *circles) {
            pieces += circle.is_object() ? length(circle, "obstacles") : 0;
        }
    }
    return pieces;
}

std::unique_ptr<ScriptableLevelConfig> ReadLevel(JsonFields& fields, const json& root) {
    auto level = std::make_unique<ScriptableLevelConfig>();
    if (!fields.Object(root, "", {"obstacles", "fans", "bands", "walls", "circles"})) {
        return level;
    }
    // Counted before anything is read, so that a level far too large costs nothing.
    if (const std::size_t pieces = PieceCount(root); pieces > ConfigLoader::MaxPieces) {
        fields.Problem("/",
                       "at most " + std::to_string(ConfigLoader::MaxPieces) +
                           " pieces (obstacles, fans, bands, walls and circle obstacles)",
                       std::to_string(pieces));
        return level;
    }
    std::vector<Obstacles> obstacles;
    EachElement(fields, root, "", "obstacles", 0, [&](const json& element, const std::string& at) {
        if (!fields.Object(element, at, {"position", "rotation", "type"})) {
            return;
        }
        Obstacles obstacle;
        obstacle.Position = ReadBoardPosition(fields, element, at);
        obstacle.Rotation = fields.Vec3(element, at, "rotation").value_or(glm::vec3{0.0F});
        if (const auto* type = element.contains("type") ? &element["type"] : nullptr) {
            obstacle.Type =
                ReadObstacleType(fields, *type, JsonFields::Member(at, "type")).value_or(obstacle.Type);
        } else {
            fields.Problem(JsonFields::Member(at, "type"), "an obstacle type", "nothing (missing member)");
        }
        obstacles.push_back(obstacle);
    });
    std::vector<Fan> fans;
    EachElement(fields, root, "", "fans", 0, [&](const json& element, const std::string& at) {
        if (!fields.Object(element, at, {"position", "rotation", "scale", "speed"})) {
            return;
        }
        Fan fan;
        fan.Position = ReadBoardPosition(fields, element, at);
        fan.Rotation = fields.Vec3(element, at, "rotation").value_or(glm::vec3{0.0F});
        fan.Scale = ReadScale(fields, element, at);
        fan.Speed = fields.Float(element, at, "speed").value_or(0.0F);
        fans.push_back(fan);
    });
    std::vector<Band> bands;
    EachElement(fields, root, "", "bands", 0, [&](const json& element, const std::string& at) {
        if (!fields.Object(element, at, {"position", "rotation", "scale", "fast"})) {
            return;
        }
        Band band;
        band.Position = ReadBoardPosition(fields, element, at);
        band.Rotation = fields.Vec3(element, at, "rotation").value_or(glm::vec3{0.0F});
        band.Scale = ReadScale(fields, element, at);
        band.Fast = fields.Bool(element, at, "fast").value_or(false);
        bands.push_back(band);
    });
    std::vector<Wall> walls;
    EachElement(fields, root, "", "walls", 0, [&](const json& element, const std::string& at) {
        if (!fields.Object(element, at, {"position", "rotation", "breakable", "breakCount"})) {
            return;
        }
        Wall wall;
        wall.Position = ReadBoardPosition(fields, element, at);
        wall.Rotation = fields.Vec3(element, at, "rotation").value_or(glm::vec3{0.0F});
        wall.Breakable = fields.Bool(element, at, "breakable").value_or(false);
        // A breakable wall at 0 would be broken before the first bounce.
        wall.BreakCount = fields.Int(element, at, "breakCount", wall.Breakable ? 1 : 0).value_or(0);
        walls.push_back(wall);
    });
    std::vector<Circle> circles;
    EachElement(fields, root, "", "circles", 0, [&](const json& element, const std::string& at) {
        if (!fields.Object(element, at, {"position", "radius", "angle", "obstacles", "speed"})) {
            return;
        }
        Circle circle;
        circle.Radius = fields.Float(element, at, "radius", 0.0F, JsonFields::Unbounded, true).value_or(1.0F);
        circle.Position = ReadBoardPosition(fields, element, at, circle.Radius);
        circle.Angle = fields.Float(element, at, "angle").value_or(0.0F);
        if (const auto* ring = element.contains("obstacles") ? &element["obstacles"] : nullptr;
            ring != nullptr && ring->is_array() && ring->size() > ConfigLoader::MaxCircleObstacles) {
            fields.Problem(
                JsonFields::Member(at, "obstacles"),
                "at most " + std::to_string(ConfigLoader::MaxCircleObstacles) + " obstacles on a circle",
                std::to_string(ring->size()));
            return;
        }
        EachElement(fields, element, at, "obstacles", 0, [&](const json& type, const std::string& type_at) {
            if (const auto obstacle_type = ReadObstacleType(fields, type, type_at)) {
                Obstacles obstacle;
                obstacle.Type = *obstacle_type;
                circle.CircleObstacles.push_back(obstacle);
            }
        });
        circle.Speed = fields.Float(element, at, "speed").value_or(0.0F);
        circles.push_back(std::move(circle));
    });
    level->ObstacleList(std::move(obstacles));
    level->FanList(std::move(fans));
    level->BandList(std::move(bands));
    level->WallList(std::move(walls));
    level->CircleList(std::move(circles));
    return level;
}

// The file named by a level set, when it lies inside the assets folder.
std::optional<fs::path> ResolveInside(JsonFields& fields, const json& name, const std::string& at,
                                      const fs::path& folder, const fs::path& root) {
    if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
        fields.Mismatch(at, "a level file name", name);
        return std::nullopt;
    }
    const fs::path relative(name.get<std::string>());
    if (relative.has_root_name() || relative.has_root_directory()) {
        fields.Problem(at, "a path relative to the level set's folder", "absolute path " + name.dump());
        return std::nullopt;
    }
    std::error_code error;
    const auto resolved = fs::weakly_canonical(folder / relative, error);
    const auto canonical_root = fs::weakly_canonical(root, error);
    if (error) {
        fields.Problem(at, "a path that can be resolved", name.dump() + " (" + error.message() + ")");
        return std::nullopt;
    }
    // Compared after resolving "..", "." and symlinks, so no spelling leads outside.
    const auto [root_end, unused] =
        std::mismatch(canonical_root.begin(), canonical_root.end(), resolved.begin(), resolved.end());
    if (root_end != canonical_root.end()) {
        fields.Problem(at, "a file inside the assets folder " + canonical_root.string(),
                       name.dump() + " resolving to " + resolved.string());
        return std::nullopt;
    }
    if (!fs::is_regular_file(resolved, error)) {
        fields.Problem(at, "an existing level file", name.dump() + " (no file at " + resolved.string() + ")");
        return std::nullopt;
    }
    return resolved;
}

template <typename T, typename Read>
LoadResult<T> LoadWith(const fs::path& file, Read read) {
    JsonFields fields(file.string());
    if (const auto document = ConfigLoader::ReadJson(file, fields)) {
        auto value = read(fields, *document);
        if (fields.problems().empty()) {
            return LoadResult<T>::Success(std::move(value));
        }
    }
    return LoadResult<T>::Failure(fields.TakeProblems());
}

}  // namespace

std::optional<json> ConfigLoader::ReadJson(const fs::path& file, JsonFields& fields) {
    std::string text;
    if (const engine::Status read = engine::TextFile::Read(file, MaxFileBytes, text); !read.ok()) {
        fields.Problem("", "a readable JSON file of at most " + std::to_string(MaxFileBytes) + " bytes",
                       read.message());
        return std::nullopt;
    }
    json document;
    const engine::BoundedJson::Result parsed = engine::BoundedJson::Parse(text, document);
    if (parsed.error.empty()) {
        return document;
    }
    // Point at the place as an editor shows it.
    const auto offset = std::min(parsed.offset, text.size());
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
    const auto line_start = offset == 0 ? std::string::npos : text.rfind('\n', offset - 1);
    const auto column = offset - (line_start == std::string::npos ? 0 : line_start + 1) + 1;
    fields.Problem("line " + std::to_string(line) + ", column " + std::to_string(column), "valid JSON",
                   parsed.error);
    return std::nullopt;
}

ConfigLoader::Kind ConfigLoader::KindOf(const json& document) {
    if (document.is_object() && document.contains("levels")) {
        return Kind::LevelSet;
    }
    if (document.is_object() && document.contains("ballSpeed")) {
        return Kind::Game;
    }
    return Kind::Level;
}

LoadResult<ScriptableGameConfig> ConfigLoader::LoadGameConfig(const fs::path& file) {
    return LoadWith<ScriptableGameConfig>(file, [](JsonFields& fields, const json& document) {
        auto data = ReadGameConfig(fields, document);
        // Only a sound configuration is built: the object relies on its lists being filled.
        return fields.problems().empty() ? std::make_unique<ScriptableGameConfig>(std::move(data)) : nullptr;
    });
}

LoadResult<ScriptableLevelConfig> ConfigLoader::LoadLevelConfig(const fs::path& file) {
    return LoadWith<ScriptableLevelConfig>(file, ReadLevel);
}

LoadResult<ScriptableLevelSetConfig> ConfigLoader::LoadLevelSetConfig(const fs::path& file,
                                                                      const fs::path& assetsRoot,
                                                                      std::vector<fs::path>* levelFiles) {
    JsonFields fields(file.string());
    std::vector<std::string> level_problems;
    std::vector<std::unique_ptr<ScriptableLevelConfig>> levels;
    std::int32_t random_start = 1;
    if (const auto document = ReadJson(file, fields);
        document && fields.Object(*document, "", {"randomStartLevel", "levels"})) {
        random_start = fields.Int(*document, "", "randomStartLevel", 1).value_or(1);
        EachElement(fields, *document, "", "levels", 1, [&](const json& element, const std::string& at) {
            if (!fields.Object(element, at, {"file", "purpose"})) {
                return;
            }
            (void)fields.Text(element, at, "purpose");
            if (!element.contains("file")) {
                fields.Problem(JsonFields::Member(at, "file"), "a level file name",
                               "nothing (missing member)");
                return;
            }
            const auto level_file = ResolveInside(fields, element["file"], JsonFields::Member(at, "file"),
                                                  file.parent_path(), assetsRoot);
            if (!level_file) {
                return;
            }
            if (levelFiles != nullptr) {
                levelFiles->push_back(*level_file);
            }
            auto level = LoadLevelConfig(*level_file);
            if (level.ok()) {
                levels.push_back(level.Take());
            } else {
                level_problems.insert(level_problems.end(), level.problems().begin(), level.problems().end());
            }
        });
    }
    auto problems = fields.TakeProblems();
    problems.insert(problems.end(), level_problems.begin(), level_problems.end());
    if (!problems.empty()) {
        return LoadResult<ScriptableLevelSetConfig>::Failure(std::move(problems));
    }
    return LoadResult<ScriptableLevelSetConfig>::Success(
        std::make_unique<ScriptableLevelSetConfig>(std::move(levels), random_start));
}
