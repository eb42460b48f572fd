/*
 * Plays a recorded script from a recorded seed and compares the hash of the dump it ends with to a
 * committed one. The hash decides the result; the committed dump itself is parsed only after a
 * mismatch, when both are walked together to name the first value that differs. A second test
 * checks that walk on small documents, since a passing comparison never runs it.
 */
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/HeadlessGame.h"

// The same fixed script, seed and level in every build and run must leave the same
// dump, to the last bit of every float: a committed hash of the whole dump is the
// reference. scripts/regenerate-determinism records a new one when play is meant
// to change.
namespace {

// Holds four files that belong together: seed, script.jsonl, dump.json and dump.fnv1a.
// PC_TEST_DATA_DIR is set by the build.
const std::filesystem::path kFolder = std::filesystem::path(PC_TEST_DATA_DIR) / "determinism";

// Reads bytes unchanged, as the hash needs. A file that cannot be opened gives empty text, not an
// error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Files usually end in a newline that is no part of the dump; left in, it would change the hash.
std::string WithoutTrailingNewline(std::string text) {
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

// FNV-1a, 64 bits, as hex: the same on every platform, unlike std::hash.
std::string Fnv1a(const std::string& text) {
    // The standard 64-bit starting value; the multiplier below is the standard prime, and the
    // product wraps modulo 2^64 by design.
    std::uint64_t value = 0xcbf29ce484222325ULL;
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would widen to a negative number and flip the
        // upper bits too. The cast keeps the hash the same on every platform.
        value = (value ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    // Sixteen digits and the terminating NUL. The format pads with zeros, so the length never
    // varies.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(value));
    return hex;
}

// Where two dumps first differ, as "contexts.Game[id 12].Position.Value[0]: 1.5 here, 1.25 committed";
// entities are named by their id, not their place in the list.
std::optional<std::string> FirstDifference(const nlohmann::json& here, const nlohmann::json& committed,
                                           const std::string& path) {
    // Types are compared first, and the JSON library keeps integers and floats apart, so 1 against
    // 1.0 is a difference. Two objects or two arrays go on to be compared piece by piece.
    if (here.type() != committed.type() || (!here.is_structured() && here != committed)) {
        return path + ": " + here.dump() + " here, " + committed.dump() + " committed";
    }
    if (here.is_object()) {
        for (auto it = committed.begin(); it != committed.end(); ++it) {
            if (!here.contains(it.key())) {
                return path + "." + it.key() + ": missing here, " + it.value().dump() + " committed";
            }
            // Indexing a const object by a key it lacks is undefined, so the check above must come
            // first.
            if (auto found = FirstDifference(here[it.key()], it.value(), path + "." + it.key())) {
                return found;
            }
        }
        // The first loop went through the committed members only; this one finds members that
        // exist only here.
        for (auto it = here.begin(); it != here.end(); ++it) {
            if (!committed.contains(it.key())) {
                return path + "." + it.key() + ": " + it.value().dump() + " here, missing committed";
            }
        }
    } else if (here.is_array()) {
        // The entries both sides have come before the lengths, so a changed entry is named rather
        // than just a count.
        for (std::size_t i = 0; i < std::min(here.size(), committed.size()); ++i) {
            // Entries are still paired by position; the id, taken from this run, only labels them.
            // An entity 9 where 7 was committed reads "[id 9].id: 9 here, 7 committed".
            const bool entity = here[i].is_object() && here[i].contains("id");
            const std::string item =
                entity ? path + "[id " + here[i]["id"].dump() + "]" : path + "[" + std::to_string(i) + "]";
            if (auto found = FirstDifference(here[i], committed[i], item)) {
                return found;
            }
        }
        if (here.size() != committed.size()) {
            return path + ": " + std::to_string(here.size()) + " entries here, " +
                   std::to_string(committed.size()) + " committed";
        }
    }
    return std::nullopt;
}

TEST(Determinism, TheFixedScriptLeavesTheCommittedDump) {
    const std::string committed_dump = WithoutTrailingNewline(ReadFile(kFolder / "dump.json"));
    const std::string committed_hash = WithoutTrailingNewline(ReadFile(kFolder / "dump.fnv1a"));
    // Checked before the game is played, so that a badly recorded pair is not blamed on the game.
    ASSERT_EQ(Fnv1a(committed_dump), committed_hash) << "dump.json and dump.fnv1a were not recorded together";

    // stoul stops at the first character that is no digit, so a newline after the seed does no
    // harm.
    HeadlessGame game(static_cast<std::uint32_t>(std::stoul(ReadFile(kFolder / "seed"))));
    ASSERT_EQ(game.Play(ReadFile(kFolder / "script.jsonl")), 0) << game.errors();
    const std::string replies = WithoutTrailingNewline(game.replies());
    // The dump is the last reply line, so the script must end by asking for it. With a single line
    // rfind gives npos, and npos + 1 is 0, which takes the whole text.
    const std::string dump = replies.substr(replies.rfind('\n') + 1);

    if (Fnv1a(dump) != committed_hash) {
        const auto difference =
            FirstDifference(nlohmann::json::parse(dump), nlohmann::json::parse(committed_dump), "dump");
        FAIL() << "the dump's hash is " << Fnv1a(dump) << ", committed " << committed_hash
               << "; first difference: "
               << difference.value_or("none in the values, only in how they are written")
               << " (scripts/regenerate-determinism records a new dump when the change is meant)";
    }
}

TEST(Determinism, TheFirstDifferenceNamesTheEntityAndTheField) {
    const nlohmann::json committed = nlohmann::json::parse(
        R"({"contexts": {"Game": [{"id": 3, "Position": {"Value": [1.0, 2.0, 3.0]}}, {"id": 9}]}, "frame": 5})");
    struct Case {
        const char* here = nullptr;
        std::optional<std::string> expected;
    };
    // In order: equal documents, a changed number, a missing entity, a missing component and an
    // added one.
    const Case cases[] = {
        {R"({"contexts": {"Game": [{"id": 3, "Position": {"Value": [1.0, 2.0, 3.0]}}, {"id": 9}]}, "frame": 5})",
         std::nullopt},
        {R"({"contexts": {"Game": [{"id": 3, "Position": {"Value": [1.0, 2.5, 3.0]}}, {"id": 9}]}, "frame": 5})",
         "dump.contexts.Game[id 3].Position.Value[1]: 2.5 here, 2.0 committed"},
        {R"({"contexts": {"Game": [{"id": 3, "Position": {"Value": [1.0, 2.0, 3.0]}}]}, "frame": 5})",
         "dump.contexts.Game: 1 entries here, 2 committed"},
        {R"({"contexts": {"Game": [{"id": 3}, {"id": 9}]}, "frame": 5})",
         R"(dump.contexts.Game[id 3].Position: missing here, {"Value":[1.0,2.0,3.0]} committed)"},
        {R"({"contexts": {"Game": [{"id": 3, "Position": {"Value": [1.0, 2.0, 3.0]}}, {"id": 9, "Ball": {}}]}, "frame": 5})",
         "dump.contexts.Game[id 9].Ball: {} here, missing committed"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstDifference(nlohmann::json::parse(c.here), committed, "dump"), c.expected) << c.here;
    }
}

}  // namespace
