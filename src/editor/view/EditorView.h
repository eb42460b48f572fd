#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "editor/DifficultyReadout.h"
#include "editor/LayoutEditor.h"
#include "editor/LayoutValidation.h"
#include "editor/view/BoardCanvas.h"
#include "engine/debug/IToolPanel.h"

class IGameConfig;

namespace engine {
class Input;
}

// The level editor in a window: the board seen from above with the outlines of a 9:16
// and of the widest screen, the palette, the tools, the selected piece's members, the
// layout's findings beside their pieces, the file, the play-test settings and the
// difficulty readout. It only draws and forwards: every change goes through the model.
class EditorView final : public engine::IToolPanel {
  public:
    // Upgrade levels and tray pops (merge levels, -1 for none) a play-test starts with.
    struct PlayTest {
        std::array<std::int32_t, 4> upgrades{};  // multiplier, ball count, pop size, pop lifetime
        std::array<std::int32_t, 3> tray{0, 0, 0};
    };
    // Where the difficulty command is and where its files go.
    struct DifficultyPlaces {
        std::filesystem::path executable;
        std::filesystem::path folder;
    };

    // All of them outlive the view; `input` holds the keys of the frame being drawn.
    EditorView(LayoutEditor& editor, DifficultyReadout& difficulty, const IGameConfig& config,
               const engine::Input& input, DifficultyPlaces places);

    void Draw() override;

    // Whether the designer asked to play the layout since the last call.
    [[nodiscard]] bool TakePlayRequest();
    [[nodiscard]] const PlayTest& playTest() const { return playTest_; }
    [[nodiscard]] const DifficultyReadout& difficulty() const { return difficulty_; }
    // A line for the status bar.
    void status(std::string text) { status_ = std::move(text); }
    // Findings of the file as it was opened (a damaged file's, which editing may not show again).
    void openedFindings(std::vector<LayoutValidation::Finding> findings) {
        openedFindings_ = std::move(findings);
    }

    // Whether a save waits for the designer to agree to write a layout the game refuses.
    [[nodiscard]] bool askingConsent() const { return !consentQuestion_.empty(); }

    // Where the last frame drew things, in window points: a board point, and the middle
    // of a palette entry's button.
    [[nodiscard]] glm::vec2 WindowPointOf(glm::vec2 boardPoint) const {
        return canvas_.WindowPointOf(boardPoint);
    }
    [[nodiscard]] glm::vec2 PaletteButton(std::size_t entry) const { return paletteButtons_.at(entry); }

  private:
    void FollowKeys();
    void DrawTools();
    void DrawBoard();
    void DrawPanel();
    void DrawFile();
    void DrawLayoutMembers();
    void DrawProperties();
    void DrawFindings();
    void DrawPlayTest();
    void DrawDifficulty();
    void FindDifficulty();
    void Save(bool despiteProblems);
    void Open();

    BoardCanvas canvas_;
    std::vector<glm::vec2> paletteButtons_;
    std::filesystem::path shownFile_;  // the editor's file when path_ was last set from it
    LayoutEditor& editor_;
    DifficultyReadout& difficulty_;
    const IGameConfig& config_;
    const engine::Input& input_;
    DifficultyPlaces places_;
    PlayTest playTest_;
    bool playRequested_ = false;
    std::optional<std::size_t> placing_;  // the palette entry the next board click places
    LayoutDocument::Gesture propertyGesture_ = 0;
    std::string path_;
    std::string status_;
    std::string consentQuestion_;  // set while a save waits for the designer's consent
    std::vector<LayoutValidation::Finding> openedFindings_;
    std::string tiers_ = "1,3,5";
    int seeds_ = 4;
};
