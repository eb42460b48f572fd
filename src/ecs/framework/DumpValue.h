#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace ecs {

// Component fields as JSON for state dumps. References to engine objects are
// shown by their kind only, never by address, so that two runs dump the same text.
inline nlohmann::json DumpValue(std::int32_t value, std::string_view) {
    return value;
}
inline nlohmann::json DumpValue(float value, std::string_view) {
    return value;
}
inline nlohmann::json DumpValue(bool value, std::string_view) {
    return value;
}
inline nlohmann::json DumpValue(const std::string& value, std::string_view) {
    return value;
}
inline nlohmann::json DumpValue(const glm::vec2& value, std::string_view) {
    return {value.x, value.y};
}
inline nlohmann::json DumpValue(const glm::vec3& value, std::string_view) {
    return {value.x, value.y, value.z};
}
inline nlohmann::json DumpValue(const glm::vec4& value, std::string_view) {
    return {value.x, value.y, value.z, value.w};
}
inline nlohmann::json DumpValue(const std::function<void()>& value, std::string_view kind) {
    return value ? nlohmann::json(std::string(kind)) : nlohmann::json(nullptr);
}

template <class TEnum>
requires std::is_enum_v<TEnum> nlohmann::json DumpValue(TEnum value, std::string_view) {
    return static_cast<std::underlying_type_t<TEnum>>(value);
}

template <class TObject>
nlohmann::json DumpValue(TObject* value, std::string_view kind) {
    return value != nullptr ? nlohmann::json(std::string(kind)) : nlohmann::json(nullptr);
}

}  // namespace ecs
