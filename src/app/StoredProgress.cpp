#include "app/StoredProgress.h"

#include <array>
#include <climits>
#include <cstdint>

#include "persistence/Registry.h"

namespace {

enum class Kind { Integer, Flag, Text };

struct Entry {
    std::string_view name;
    Kind kind;
    std::int32_t (*readInteger)() = nullptr;
    void (*writeInteger)(std::int32_t) = nullptr;
    bool (*readFlag)() = nullptr;
    void (*writeFlag)(bool) = nullptr;
    std::string (*readText)() = nullptr;
    void (*writeText)(std::string_view) = nullptr;
};

constexpr Entry Integer(std::string_view name, std::int32_t (*read)(), void (*write)(std::int32_t)) {
    return {name, Kind::Integer, read, write};
}
constexpr Entry Flag(std::string_view name, bool (*read)(), void (*write)(bool)) {
    return {name, Kind::Flag, nullptr, nullptr, read, write};
}
constexpr Entry Text(std::string_view name, std::string (*read)(), void (*write)(std::string_view)) {
    return {name, Kind::Text, nullptr, nullptr, nullptr, nullptr, read, write};
}

const std::array kEntries{
    Integer("CoinCount", &Registry::CoinCount, &Registry::CoinCount),
    Integer("LevelNo", &Registry::LevelNo, &Registry::LevelNo),
    Integer("MultiplierLevel", &Registry::MultiplierLevel, &Registry::MultiplierLevel),
    Integer("BallCountLevel", &Registry::BallCountLevel, &Registry::BallCountLevel),
    Integer("PopSizeLevel", &Registry::PopSizeLevel, &Registry::PopSizeLevel),
    Integer("PopTimeLevel", &Registry::PopTimeLevel, &Registry::PopTimeLevel),
    Integer("AddedBallCount", &Registry::AddedBallCount, &Registry::AddedBallCount),
    Integer("ScreenshotIndex", &Registry::ScreenshotIndex, &Registry::ScreenshotIndex),
    Text("MergeSlots", &Registry::MergeSlotsString, &Registry::MergeSlotsString),
    Text("RandomLevels", &Registry::RandomisedLevels, &Registry::RandomisedLevels),
    Flag("GameTutorial", &Registry::GameTutorial, &Registry::GameTutorial),
    Flag("AddTutorial", &Registry::AddTutorial, &Registry::AddTutorial),
    Flag("UpgradeTutorial", &Registry::UpgradeTutorial, &Registry::UpgradeTutorial),
    Flag("MergeTutorial", &Registry::MergeTutorial, &Registry::MergeTutorial),
    Flag("SoundOn", &Registry::SoundOn, &Registry::SoundOn),
    Flag("VibrationOn", &Registry::VibrationOn, &Registry::VibrationOn),
};

// Built by appending: GCC 12 warns wrongly on chains of string operator+.
std::string Problem(std::string_view name, std::string_view what) {
    std::string text = "\"";
    text.append(name).append("\" ").append(what);
    return text;
}

}  // namespace

nlohmann::json StoredProgress::Read() {
    nlohmann::json values = nlohmann::json::object();
    for (const Entry& entry : kEntries) {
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
    for (const Entry& entry : kEntries) {
        if (entry.name != name) {
            continue;
        }
        switch (entry.kind) {
            case Kind::Integer:
                if (!value.is_number_integer() || value.get<std::int64_t>() < INT32_MIN ||
                    value.get<std::int64_t>() > INT32_MAX) {
                    return Problem(name, "takes a 32-bit integer");
                }
                entry.writeInteger(value.get<std::int32_t>());
                return {};
            case Kind::Flag:
                if (!value.is_boolean()) {
                    return Problem(name, "takes true or false");
                }
                entry.writeFlag(value.get<bool>());
                return {};
            case Kind::Text:
                if (!value.is_string()) {
                    return Problem(name, "takes a text");
                }
                entry.writeText(value.get<std::string>());
                // The raw text bypasses the decoded lists; read them again from it.
                Registry::DropCaches();
                return {};
        }
    }
    return Problem(name, "is not the name of a stored value");
}
