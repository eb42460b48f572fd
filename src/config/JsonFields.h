#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

// Checked reading of one JSON file. Every reader looks at a member of an object, reports
// what is wrong with it as one line "file: /json/path: expected ..., found ..." and goes
// on, so that one pass finds every problem of the file. Warnings are kept apart: they
// name what the game plays but a designer may not mean, "file: /path: warning: ...".
class JsonFields {
  public:
    static constexpr float Unbounded = std::numeric_limits<float>::infinity();

    explicit JsonFields(std::string file);

    [[nodiscard]] const std::vector<std::string>& problems() const { return problems_; }
    [[nodiscard]] std::vector<std::string> TakeProblems() { return std::move(problems_); }
    [[nodiscard]] const std::vector<std::string>& warnings() const { return warnings_; }
    [[nodiscard]] std::vector<std::string> TakeWarnings() { return std::move(warnings_); }

    // Records one problem at `path`; `found` describes what stands there.
    void Problem(std::string_view path, std::string_view expected, std::string_view found);
    // The same, describing the JSON value found.
    void Mismatch(std::string_view path, std::string_view expected, const nlohmann::json& found);
    // Records one warning at `path` about the JSON value found there.
    void Warning(std::string_view path, std::string_view what, const nlohmann::json& found);

    // True when `value` is an object; reports every member that is not in `members`.
    bool Object(const nlohmann::json& value, std::string_view path,
                std::initializer_list<std::string_view> members);
    bool Object(const nlohmann::json& value, std::string_view path,
                std::span<const std::string_view> members);

    // Member readers of an object; nothing when the member is missing or wrong (reported).
    [[nodiscard]] std::optional<float> Float(const nlohmann::json& object, std::string_view path,
                                             std::string_view key, float min = -Unbounded,
                                             float max = Unbounded, bool min_exclusive = false);
    [[nodiscard]] std::optional<std::int32_t> Int(
        const nlohmann::json& object, std::string_view path, std::string_view key, std::int32_t min,
        std::int32_t max = std::numeric_limits<std::int32_t>::max());
    [[nodiscard]] std::optional<bool> Bool(const nlohmann::json& object, std::string_view path,
                                           std::string_view key);
    // A non-empty string.
    [[nodiscard]] std::optional<std::string> Text(const nlohmann::json& object, std::string_view path,
                                                  std::string_view key);
    [[nodiscard]] std::optional<glm::vec3> Vec3(const nlohmann::json& object, std::string_view path,
                                                std::string_view key);
    // [r, g, b, a], each 0..1.
    [[nodiscard]] std::optional<glm::vec4> Color(const nlohmann::json& object, std::string_view path,
                                                 std::string_view key);
    // The value itself as [r, g, b, a], each 0..1.
    [[nodiscard]] std::optional<glm::vec4> ColorValue(const nlohmann::json& value, std::string_view path);
    // An array of `min_size` to `max_size` elements.
    [[nodiscard]] const nlohmann::json* Array(const nlohmann::json& object, std::string_view path,
                                              std::string_view key, std::size_t min_size = 0,
                                              std::size_t max_size = std::numeric_limits<std::size_t>::max());
    // Calls read(element, path) for every element of the array member `key` of `object`,
    // which must hold `min_size` to `max_size` elements (reported otherwise).
    template <typename Read>
    void EachElement(const nlohmann::json& object, std::string_view path, std::string_view key,
                     std::size_t min_size, std::size_t max_size, Read read) {
        const auto* array = Array(object, path, key, min_size, max_size);
        if (array == nullptr) {
            return;
        }
        const auto array_path = Member(path, key);
        for (std::size_t i = 0; i < array->size(); ++i) {
            read((*array)[i], Element(array_path, i));
        }
    }
    // One of `names`; answers its index.
    [[nodiscard]] std::optional<std::size_t> Choice(const nlohmann::json& value, std::string_view path,
                                                    std::span<const std::string_view> names);

    // The path of a member or element below `path`.
    [[nodiscard]] static std::string Member(std::string_view path, std::string_view key);
    [[nodiscard]] static std::string Element(std::string_view path, std::size_t index);
    // A number as the messages write it, and `what` with the range min..max it must lie in.
    [[nodiscard]] static std::string Number(double value);
    [[nodiscard]] static std::string Range(std::string_view what, double min, double max, bool min_exclusive);

  private:
    // The member, or nothing with "missing" reported.
    [[nodiscard]] const nlohmann::json* Find(const nlohmann::json& object, std::string_view path,
                                             std::string_view key, std::string_view expected);
    [[nodiscard]] std::optional<glm::vec4> Numbers4(const nlohmann::json& value, std::string_view path,
                                                    std::size_t count, bool unit_range);

    std::string file_;
    std::vector<std::string> problems_;
    std::vector<std::string> warnings_;
};
