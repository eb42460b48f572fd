/*
 * Turns JSON files into configuration objects, with a JsonFields gathering the problems and
 * warnings of each document on the way. A load parses the text, reads members through the tables
 * of ConfigMembers, and then makes the checks that need several members or a whole piece at once.
 * Reading carries on past most problems so that one run reports many of them, and the decision
 * falls at the end: a single recorded problem turns the result into a failure, while warnings
 * travel with either outcome. A level set runs the level loader on each file it names and merges
 * those messages after its own.
 */
#include "config/ConfigLoader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "config/GameFormulas.h"
#include "config/MemberReader.h"
#include "engine/platform/BoundedJson.h"
#include "engine/platform/TextFile.h"
#include "engine/services/Browser.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Stands for "no upper limit" on a list's length. The pieces of a level are limited together by
// PieceCount instead, not list by list.
constexpr std::size_t AnyLength = std::numeric_limits<std::size_t>::max();

// The upper bound is always included; only the lower one can be excluded. With min 0 and
// minExclusive, 0 fails and 0.5 passes. NaN fails both comparisons, so it is outside even the
// unbounded defaults.
bool Within(double value, const MemberBounds& bounds) {
    const bool above_min = bounds.minExclusive ? value > bounds.min : value >= bounds.min;
    return above_min && value <= bounds.max;
}

// Steps may be negative, so an upgrade may lower its value; at every level from 0 to the
// top it must still be a value the base could hold. The value is linear in the level, so
// the two ends decide.
void CheckUpgrades(JsonFields& fields, const json& root, const GameConfigData& data) {
    // The rows are looked up by field pointer, so the bounds and the names in the message come
    // from the same table the file was read by.
    for (const ConfigMembers::Upgrade& upgrade : ConfigMembers::Upgrades()) {
        const auto& base = ConfigMembers::Filling(upgrade.base);
        const auto& step = ConfigMembers::Filling(upgrade.perLevel);
        const auto& levels = ConfigMembers::Filling(upgrade.maxLevel);
        // The top level is maxLevel - 1, because levels count from 0. A base of 5 with a step of
        // -1 and 6 levels ends at 5 - 1 x 5 = 0, which a base that must be above 0 refuses; with 5
        // levels it ends at 1 and passes.
        const float top = GameFormulas::UpgradeValue(data.*upgrade.base, data.*upgrade.perLevel,
                                                     data.*upgrade.maxLevel - 1);
        if (!Within(top, base.bounds)) {
            const std::string formula = std::string(base.name) + " + " + std::string(step.name) + " x (" +
                                        std::string(levels.name) + " - 1)";
            // The mismatch is reported on the step, though the base or the level count may be what
            // the designer wants to change; the formula in the message names all three. Indexing a
            // const document needs the member to exist, which holds here because the steps are not
            // optional and this runs only after a clean read.
            fields.Mismatch(
                JsonFields::Member("", step.name),
                JsonFields::Range(formula, base.bounds.min, base.bounds.max, base.bounds.minExclusive),
                root[step.name]);
        }
    }
}

// Hands back data even when problems were recorded, so the caller has to look at `fields` before
// using it. The problem count is taken first to tell this read's problems from any recorded
// earlier.
GameConfigData ReadGameConfig(JsonFields& fields, const json& root) {
    GameConfigData data;
    const std::size_t problems = fields.problems().size();
    if (!MemberReader::Read(fields, root, "", data)) {
        return data;
    }
    // Only members read without a problem can be weighed against each other.
    if (fields.problems().size() == problems) {
        CheckUpgrades(fields, root, data);
    }
    // The settings panel hands it to the system browser: nothing but a web page may open.
    if (!data.privacyPolicyUrl.empty() && !engine::Browser::IsWebAddress(data.privacyPolicyUrl)) {
        fields.Mismatch(JsonFields::Member("", "privacyPolicyUrl"), "an http or https address",
                        root["privacyPolicyUrl"]);
    }
    return data;
}

// Pieces are laid out for the narrowest screen designed for (9:16 portrait); a wider
// screen shows more of the board across, none shows more of it along. A piece outside
// is played all the same, so it is a warning. `reach` is how far the piece spreads from
// its centre (a ring's radius).
void WarnOffBoard(JsonFields& fields, const json& object, std::string_view path, glm::vec3 position,
                  float reach) {
    // The reach only picks the wording here: a ring of radius 0 is described as a plain piece.
    const bool ring = reach > 0.0F;
    const std::string what = ring ? "a ring reaching" : "a piece";
    const std::string spread = ring ? " + radius" : "";
    const auto at = JsonFields::Member(path, "position");
    // The long side is tested first, so a piece off both ways gets one warning, the stronger one.
    // A ring at z = 4 with radius 1 reaches 5, past 4.6, and is off every screen. A ring at x = 2
    // with radius 0.6 reaches 2.6, past the half width of 2.53125, and shows whole only on wider
    // screens. Touching the edge exactly gives no warning.
    if (std::abs(position.z) + reach > ConfigLoader::BoardHalfLength) {
        fields.Warning(at,
                       what + " beyond the ends of the board (|z|" + spread +
                           " <= " + JsonFields::Number(ConfigLoader::BoardHalfLength) + ") on every screen",
                       object["position"]);
    } else if (std::abs(position.x) + reach > ConfigLoader::BoardHalfWidth) {
        fields.Warning(at,
                       what + " outside the board of a 9:16 screen (|x|" + spread + " <= " +
                           JsonFields::Number(ConfigLoader::BoardHalfWidth) + "); wider screens show more",
                       object["position"]);
    }
}

// Every piece the level would put on the board, circle obstacles included.
std::size_t PieceCount(const json& root) {
    // A missing list, or a member that is no list, counts as zero: this only measures size and
    // records no problem itself.
    const auto length = [](const json& object, const char* key) -> std::size_t {
        const auto found = object.find(key);
        return found != object.end() && found->is_array() ? found->size() : 0;
    };
    std::size_t pieces =
        length(root, "obstacles") + length(root, "fans") + length(root, "bands") + length(root, "walls");
    if (const auto circles = root.find("circles"); circles != root.end() && circles->is_array()) {
        // A circle counts once for itself and once for each of its obstacles: 3 walls and 2
        // circles of 8 obstacles make 3 + 2 + 16 = 21.
        pieces += circles->size();
        for (const json& circle : *circles) {
            pieces += circle.is_object() ? length(circle, "obstacles") : 0;
        }
    }
    return pieces;
}

// How far a piece spreads from its centre: a ring by its radius, the others not at all.
template <typename Record>
float Reach(const Record& /*piece*/) {
    return 0.0F;
}
// Overload resolution prefers this plain function to the template for a Circle, so ReadPieces
// needs no case of its own for rings.
float Reach(const Circle& circle) {
    return circle.Radius;
}

// The records of the list `key`, each read by its table and checked for the board.
template <typename Record>
std::vector<Record> ReadPieces(JsonFields& fields, const json& root, std::string_view key) {
    std::vector<Record> pieces;
    fields.EachElement(root, "", key, 0, AnyLength, [&](const json& element, const std::string& at) {
        Record piece;
        const std::size_t problems = fields.problems().size();
        // An element that cannot be read as a record is dropped. One with only some bad members is
        // still kept below, without the board check, which is how ReadLevelConfig can return a
        // partly sound level.
        if (!MemberReader::Read(fields, element, at, piece)) {
            return;
        }
        // Only a piece read whole has a place worth weighing.
        if (fields.problems().size() == problems) {
            WarnOffBoard(fields, element, at, piece.Position, Reach(piece));
        }
        pieces.push_back(std::move(piece));
    });
    return pieces;
}

// Never returns null: a refused document gives an empty level, and the recorded problems tell the
// difference.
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
        // Leaving here means that an oversized level reports its size alone, not the faults of its
        // pieces. The limit itself is allowed: 256 pieces are read, 257 are not.
        return level;
    }
    level->ObstacleList(ReadPieces<Obstacles>(fields, root, "obstacles"));
    level->FanList(ReadPieces<Fan>(fields, root, "fans"));
    level->BandList(ReadPieces<Band>(fields, root, "bands"));
    level->WallList(ReadPieces<Wall>(fields, root, "walls"));
    level->CircleList(ReadPieces<Circle>(fields, root, "circles"));
    return level;
}

// The file named by a level set, when it lies inside the assets folder.
std::optional<fs::path> ResolveInside(JsonFields& fields, const json& name, const std::string& at,
                                      const fs::path& folder, const fs::path& root) {
    // The type has to be tested first, because get_ref throws when the value is not a string.
    if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
        fields.Mismatch(at, "a level file name", name);
        return std::nullopt;
    }
    const fs::path relative(name.get<std::string>());
    // Both parts are tested because on Windows a path can have one without the other: "C:x" has a
    // root name only, "\x" a root directory only. Joining such a path to `folder` could drop the
    // folder.
    if (relative.has_root_name() || relative.has_root_directory()) {
        fields.Problem(at, "a path relative to the level set's folder", "absolute path " + name.dump());
        return std::nullopt;
    }
    std::error_code error;
    // Unlike canonical, weakly_canonical accepts a path whose last parts do not exist, so a
    // missing file can reach its own message further down.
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
    // A folder or other special file is refused as well as a missing one. The error_code form
    // returns false on failure instead of throwing.
    if (!fs::is_regular_file(resolved, error)) {
        fields.Problem(at, "an existing level file", name.dump() + " (no file at " + resolved.string() + ")");
        return std::nullopt;
    }
    return resolved;
}

// Shared frame of the single-file loaders: `read` gets the parsed document and returns the built
// object. The object is dropped if anything was recorded as a problem, even when `read` managed to
// build it. When parsing fails, ReadJson has already recorded why, so a failure does not come back
// without a reason.
template <typename T, typename Read>
LoadResult<T> LoadWith(const fs::path& file, Read read) {
    JsonFields fields(file.string());
    if (const auto document = ConfigLoader::ReadJson(file, fields)) {
        auto value = read(fields, *document);
        if (fields.problems().empty()) {
            return LoadResult<T>::Success(std::move(value), fields.TakeWarnings());
        }
    }
    return LoadResult<T>::Failure(fields.TakeProblems(), fields.TakeWarnings());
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

// "levels" is looked for first, so a document with both members is a level set. Everything else
// counts as a level, even a document that is not an object.
ConfigLoader::Kind ConfigLoader::KindOf(const json& document) {
    if (document.is_object() && document.contains("levels")) {
        return Kind::LevelSet;
    }
    if (document.is_object() && document.contains("ballSpeed")) {
        return Kind::Game;
    }
    return Kind::Level;
}

// The null from the lambda does not reach a caller as a success: it is returned only when there
// are problems, and LoadWith turns those into a failure.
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

// Differs from LoadLevelConfig in keeping the level beside its problems, where LoadWith would drop
// it.
ConfigLoader::LevelReading ConfigLoader::ReadLevelConfig(const json& document, const std::string& file) {
    JsonFields fields(file);
    auto level = ReadLevel(fields, document);
    return {std::move(level), fields.TakeProblems(), fields.TakeWarnings()};
}

LoadResult<ScriptableLevelSetConfig> ConfigLoader::LoadLevelSetConfig(const fs::path& file,
                                                                      const fs::path& assetsRoot,
                                                                      std::vector<fs::path>* levelFiles) {
    JsonFields fields(file.string());
    // Messages from the level files are held apart from the set's own, so the set's come first in
    // the result, followed by the levels' in list order.
    std::vector<std::string> level_problems;
    std::vector<std::string> level_warnings;
    std::vector<std::unique_ptr<ScriptableLevelConfig>> levels;
    std::int32_t random_start = 1;
    // A document that cannot be parsed skips the block and falls through to the common ending,
    // where its problem makes the failure.
    if (const auto document = ReadJson(file, fields);
        document && fields.Object(*document, "", {"randomStartLevel", "levels"})) {
        random_start = fields.Int(*document, "", "randomStartLevel", 1).value_or(1);
        fields.EachElement(
            *document, "", "levels", 1, AnyLength, [&](const json& element, const std::string& at) {
                if (!fields.Object(element, at, {"file", "purpose"})) {
                    return;
                }
                (void)fields.Text(element, at, "purpose");
                // Tested before the lookup below, since indexing a const document by a missing
                // member is undefined. Returning leaves only this element; the later ones are
                // still checked.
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
                // Added before the level is loaded, so the list also holds files whose level turns
                // out faulty, and a file named twice is in it twice.
                if (levelFiles != nullptr) {
                    levelFiles->push_back(*level_file);
                }
                auto level = LoadLevelConfig(*level_file);
                // Warnings are kept whether or not the level loads, and are copied before Take
                // gives the level away.
                level_warnings.insert(level_warnings.end(), level.warnings().begin(), level.warnings().end());
                if (level.ok()) {
                    levels.push_back(level.Take());
                } else {
                    level_problems.insert(level_problems.end(), level.problems().begin(),
                                          level.problems().end());
                }
            });
    }
    auto problems = fields.TakeProblems();
    problems.insert(problems.end(), level_problems.begin(), level_problems.end());
    auto warnings = fields.TakeWarnings();
    warnings.insert(warnings.end(), level_warnings.begin(), level_warnings.end());
    // One faulty level refuses the whole set, so the levels that did load are discarded with it.
    if (!problems.empty()) {
        return LoadResult<ScriptableLevelSetConfig>::Failure(std::move(problems), std::move(warnings));
    }
    return LoadResult<ScriptableLevelSetConfig>::Success(
        std::make_unique<ScriptableLevelSetConfig>(std::move(levels), random_start), std::move(warnings));
}
