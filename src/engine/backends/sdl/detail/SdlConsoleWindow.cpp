/*
 * Draws the debug console's window: frame figures and graph, readouts, then options grouped by
 * category. Draw() reads the console afresh on each call, while DrawOptions() edits drafts_,
 * numbers that persist between frames, and hands a draft to DebugOptions::Write() to change the
 * property. Drafts and properties are matched by index.
 */
#include "engine/backends/sdl/detail/SdlConsoleWindow.h"

#include <imgui.h>

#include <algorithm>

#include "engine/debug/DebugConsole.h"

namespace engine {

namespace {

// PlotLines has already applied the offset it was given, so `index` addresses the stored times
// directly; 0.016 s plots as 16 ms.
float FrameMilliseconds(void* times, int index) {
    const auto& frames = *static_cast<const FrameTimes*>(times);
    return 1000.0f * frames.data()[static_cast<std::size_t>(index)];
}

// Twice the average frame, and never below two frames at 60 per second: a steady
// game draws its line at half height or below, a stall shoots past the top.
float GraphTop(const FrameTimes& frames) {
    // An average of 0 is kept out of the division and leaves the 33.3 floor; at 30 frames per
    // second the top is 2 * 33.3 = 66.7 ms.
    const float average_ms = frames.averageFps() > 0.0f ? 1000.0f / frames.averageFps() : 0.0f;
    return std::max(2.0f * average_ms, 33.3f);
}

}  // namespace

void SdlConsoleWindow::Draw(const DebugConsole& console) {
    ImGui::SetNextWindowPos({8.0f, 8.0f}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({380.0f, 640.0f}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.94f);
    if (!ImGui::Begin("Debug console (` or F1)")) {
        // ImGui needs End() even when Begin() answers false, as for a collapsed window.
        ImGui::End();
        return;
    }
    const FrameTimes& frames = console.frameTimes();
    ImGui::Text("Frames per second: %.0f  (average %.0f)", static_cast<double>(frames.currentFps()),
                static_cast<double>(frames.averageFps()));
    ImGui::Text("Longest frame of the last %zu: %.1f ms", frames.count(),
                static_cast<double>(1000.0f * frames.longest()));
    ImGui::PlotLines("##frames", &FrameMilliseconds, const_cast<FrameTimes*>(&frames),
                     static_cast<int>(frames.count()), static_cast<int>(frames.offset()), "frame time (ms)",
                     0.0f, GraphTop(frames), {-1.0f, 80.0f});
    ImGui::Separator();
    for (const DebugOptions::Readout& readout : console.options().readouts()) {
        readout.text(text_);
        ImGui::Text("%s: %s", readout.label.c_str(), text_.c_str());
    }
    ImGui::Separator();
    DrawOptions(console);
    ImGui::End();
}

void SdlConsoleWindow::DrawOptions(const DebugConsole& console) {
    const DebugOptions& options = console.options();
    const auto& properties = options.properties();
    // Only a change in the number of properties refills the drafts; otherwise a field keeps its
    // number even if the game changes the property.
    if (drafts_.size() != properties.size()) {
        drafts_.resize(properties.size());
        for (std::size_t i = 0; i < properties.size(); ++i) {
            drafts_[i] = properties[i].read();
        }
    }
    for (const std::string& category : options.categories()) {
        // The empty category gets no header, so its entries cannot be folded away.
        if (!category.empty() && !ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            continue;
        }
        for (std::size_t i = 0; i < properties.size(); ++i) {
            const DebugOptions::IntProperty& property = properties[i];
            if (property.category != category) {
                continue;
            }
            // Each row reuses the labels ##value and Set; the property's name keeps their ImGui
            // IDs apart.
            ImGui::PushID(property.name.c_str());
            ImGui::Text("%s: %d", property.displayName.c_str(), property.read());
            if (property.minimum && property.maximum) {
                ImGui::SameLine();
                ImGui::TextDisabled("(%d to %d)", *property.minimum, *property.maximum);
            }
            ImGui::SetNextItemWidth(140.0f);
            const bool entered =
                ImGui::InputInt("##value", &drafts_[i], 1, 10, ImGuiInputTextFlags_EnterReturnsTrue);
            ImGui::SameLine();
            // The button is tested first so that it is drawn even in the frame where `entered` is
            // true.
            if (ImGui::Button("Set") || entered) {
                DebugOptions::Write(property, drafts_[i]);
            }
            ImGui::PopID();
        }
        for (const DebugOptions::Action& action : options.actions()) {
            if (action.category == category && ImGui::Button(action.displayName.c_str())) {
                action.run();
            }
        }
    }
}

}  // namespace engine
