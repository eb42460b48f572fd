/*
 * Builds the editing widgets for a piece from the member table of whichever record it holds. Draw
 * visits the record, Members walks its table, and overload resolution picks the Widget for each
 * member's type. Changes are written straight into the caller's piece, and the answers are
 * gathered into one changed and one activated flag.
 */
#include "editor/view/MemberWidgets.h"

#include <imgui.h>

#include <cmath>
#include <string>

#include "config/ConfigMembers.h"

namespace {

// The index is both the place in ObstacleTypeNames and the enum's value, so the two must keep the
// same order. ImGui reads each name up to a null character.
bool Shape(const char* label, int& index) {
    return ImGui::Combo(
        label, &index,
        [](void* /*data*/, int at, const char** text) {
            *text = ObstacleTypeNames[static_cast<std::size_t>(at)].data();
            return true;
        },
        nullptr, static_cast<int>(ObstacleTypeNames.size()));
}

// The range a drag offers: the member's bounds, or far past the board where it has none.
float Low(const MemberBounds& bounds) {
    return std::isfinite(bounds.min) ? static_cast<float>(bounds.min) : -1000.0F;
}
float High(const MemberBounds& bounds) {
    return std::isfinite(bounds.max) ? static_cast<float>(bounds.max) : 1000.0F;
}
bool Widget(const std::string& label, float& value, const MemberBounds& bounds) {
    return ImGui::DragFloat(label.c_str(), &value, 0.05F, Low(bounds), High(bounds), "%.3f",
                            ImGuiSliderFlags_AlwaysClamp);
}
bool Widget(const std::string& label, std::int32_t& value, const MemberBounds& bounds) {
    return ImGui::DragInt(label.c_str(), &value, 0.2F, static_cast<int>(Low(bounds)), 100000, "%d",
                          ImGuiSliderFlags_AlwaysClamp);
}
bool Widget(const std::string& label, bool& value, const MemberBounds& /*bounds*/) {
    return ImGui::Checkbox(label.c_str(), &value);
}
bool Widget(const std::string& label, glm::vec3& value, const MemberBounds& bounds) {
    // ImGui writes three floats from this address on, relying on x, y and z lying side by side.
    return ImGui::DragFloat3(label.c_str(), &value.x, 0.05F, Low(bounds), High(bounds), "%.3f",
                             ImGuiSliderFlags_AlwaysClamp);
}
bool Widget(const std::string& label, ObstacleType& value, const MemberBounds& /*bounds*/) {
    int index = static_cast<int>(value);
    if (!Shape(label.c_str(), index)) {
        return false;
    }
    value = static_cast<ObstacleType>(index);
    return true;
}
bool Widget(const std::string& label, std::vector<Obstacles>& ring, const MemberBounds& bounds) {
    bool changed = false;
    ImGui::Text("%s (%zu of at most %zu)", label.c_str(), ring.size(), bounds.maxCount);
    for (std::size_t i = 0; i < ring.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        int index = static_cast<int>(ring[i].Type);
        if (Shape("##shape", index)) {
            ring[i].Type = static_cast<ObstacleType>(index);
            changed = true;
        }
        ImGui::SameLine();
        if (ImGui::SmallButton("remove")) {
            // Erasing shifts the later obstacles down, so the loop stops here and the next frame
            // draws them all. The ID is popped first, as the break skips the pop below.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
            ImGui::PopID();
            break;
        }
        ImGui::PopID();
    }
    if (ring.size() < bounds.maxCount && ImGui::SmallButton("add an obstacle")) {
        // A new obstacle repeats the last one; an empty ring gets a default one.
        ring.push_back(ring.empty() ? Obstacles{} : ring.back());
        changed = true;
    }
    return changed;
}
// Members only the game configuration holds.
template <typename Other>
bool Widget(const std::string& /*label*/, Other& /*value*/, const MemberBounds& /*bounds*/) {
    return false;
}

// Every type in the table's field variant needs a Widget to compile. An exact overload wins over
// the template above, which draws nothing.
template <typename Record>
bool Members(Record& record, bool& activated) {
    bool changed = false;
    for (const ConfigMember<Record>& member : ConfigMembers::Of<Record>()) {
        ImGui::PushID(member.name.data(), member.name.data() + member.name.size());
        const std::string label(member.name);
        // The |= always calls Widget; a short-circuiting || would stop drawing members after the
        // first change.
        std::visit([&](auto field) { changed |= Widget(label, record.*field, member.bounds); }, member.field);
        activated = activated || ImGui::IsItemActivated();
        ImGui::PopID();
    }
    return changed;
}

}  // namespace

// The caller sets activated to false beforehand, as it is only ever raised here.
bool MemberWidgets::Draw(Piece& piece, bool& activated) {
    return std::visit([&](auto& record) { return Members(record, activated); }, piece);
}
