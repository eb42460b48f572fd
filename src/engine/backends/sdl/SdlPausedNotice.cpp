/*
 * Builds the notice anew each frame from the display size and returns the click found while laying
 * out its buttons, keeping no state between calls.
 */
#include "engine/backends/sdl/SdlPausedNotice.h"

#include <imgui.h>

namespace engine {

SdlPausedNotice::Choice SdlPausedNotice::Draw(ImFont* title) {
    const ImGuiIO& io = ImGui::GetIO();
    // The background list lies behind every ImGui window, so the game is dimmed but the box is
    // not; alpha 150 of 255 covers it by about 59%.
    ImGui::GetBackgroundDrawList()->AddRectFilled({0.0f, 0.0f}, io.DisplaySize, IM_COL32(10, 12, 20, 150));

    // The pivot of 0.5 puts the box's middle, not its corner, at the display's centre, whatever
    // size the box takes.
    ImGui::SetNextWindowPos({io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f}, ImGuiCond_Always,
                            {0.5f, 0.5f});
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
    Choice choice = Choice::None;
    if (ImGui::Begin("Paused", nullptr, kFlags)) {
        if (title != nullptr) {
            ImGui::PushFont(title);
        } else {
            ImGui::SetWindowFontScale(2.5f);
        }
        ImGui::TextUnformatted("Paused");
        if (title != nullptr) {
            ImGui::PopFont();
        } else {
            ImGui::SetWindowFontScale(1.0f);
        }
        ImGui::TextDisabled("Escape to play on");
        ImGui::Spacing();
        const ImVec2 button{150.0f, 44.0f};
        if (ImGui::Button("Resume", button)) {
            choice = Choice::Resume;
        }
        ImGui::SameLine();
        if (ImGui::Button("Quit", button)) {
            choice = Choice::Quit;
        }
    }
    // ImGui requires End even when Begin returned false.
    ImGui::End();
    return choice;
}

}  // namespace engine
