#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/PlayTest.h"
#include "core/GameData.h"
#include "editor/DifficultyReadout.h"
#include "editor/LayoutEditor.h"
#include "editor/view/EditorView.h"
#include "engine/input/Input.h"
#include "engine/platform/Status.h"

namespace engine {
class SdlBackend;
}

// `popcascade edit`: the level editor in the game's window. It edits until the window
// closes; a play-test takes the window for a while, in the game's own portrait shape,
// and hands it back on Escape with the layout as it was.
class EditorSession {
  public:
    // The editor's window size in screen points: room for the panels beside the board.
    static constexpr int Width = 1280;
    static constexpr int Height = 900;

    struct Places {
        std::filesystem::path executable;  // our own, for the difficulty command
        std::filesystem::path workFolder;  // the difficulty run's files
    };

    // Opens `file` (what can be read of it) or a new layout; `data` is the game's
    // configuration, whose level set play-tests replace. The window and `data` outlive
    // the session.
    EditorSession(engine::SdlBackend& window, GameData& data,
                  const std::optional<std::filesystem::path>& file, const Places& places, std::uint32_t seed);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // Runs frames until the window closes or `frameLimit` frames have passed; answers
    // the program's exit status.
    int Run(std::optional<std::int64_t> frameLimit);
    // One frame of editing or of the play-test; false once the platform asked to quit.
    bool StepFrame();
    // Runs one frame and saves it as drawn, panels and all, as a PNG picture.
    [[nodiscard]] engine::Status SavePicture(const std::filesystem::path& file);

    [[nodiscard]] LayoutEditor& editor() { return editor_; }
    [[nodiscard]] EditorView& view() { return view_; }
    [[nodiscard]] PlayTest* playTest() { return play_.get(); }

  private:
    void StartPlay();
    void EndPlay();

    engine::SdlBackend& window_;
    GameData& data_;
    engine::Input input_;
    LayoutEditor editor_;
    DifficultyReadout difficulty_;
    EditorView view_;
    std::unique_ptr<PlayTest> play_;
    std::uint32_t seed_;
};
