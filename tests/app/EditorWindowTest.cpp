#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "app/EditorSession.h"
#include "config/AssetValidator.h"
#include "config/ConfigLoader.h"
#include "editor/Palette.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "generated/Contexts.h"
#include "generated/GameMatcher.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

namespace {

namespace fs = std::filesystem;

std::size_t PaletteIndex(std::string_view name) {
    const auto entries = Palette::Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name == name) {
            return i;
        }
    }
    ADD_FAILURE() << "no palette entry " << name;
    return 0;
}

std::size_t Walls(GameWorld& world) {
    return world.contexts().game().GetGroup(GameMatcher::Wall()).count();
}

// The editor in a real window under a virtual display, worked with the mouse and keys
// as a designer works it. Pictures of it go to PC_EDITOR_PICTURES when that names a folder.
class EditorWindow : public testing::Test {
  protected:
    void SetUp() override {
        if (!engine::SdlBackend::DisplayAvailable()) {
            GTEST_SKIP() << "no display: these run under xvfb-run as ctest's app.editor_window";
        }
        const engine::Status opened = engine::SdlBackend::Open(window_, false);
        ASSERT_TRUE(opened.ok()) << opened.message();
        data_ = TestData::Load(TestData::kShipped);
        file_ = folder_.path() / "mine.json";
    }

    void Open(const std::optional<fs::path>& file) {
        session_ = std::make_unique<EditorSession>(
            *window_, data_, file, EditorSession::Places{PC_GAME_EXECUTABLE, folder_.path()}, 5);
        Frames(3);
    }

    void TearDown() override {
        session_.reset();
        window_.reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(session_->StepFrame());
        }
    }

    void Push(SDL_Event event) { SDL_PushEvent(&event); }

    // The pointer is warped for real and its events waited for, so that on a loaded display
    // server none of them (an entry at the pointer's old place) lands after the test's own.
    void MouseTo(glm::vec2 point) {
        const int x = static_cast<int>(point.x);
        const int y = static_cast<int>(point.y);
        SDL_WarpMouseInWindow(nullptr, x, y);
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        int at_x = -1;
        int at_y = -1;
        while (std::chrono::steady_clock::now() < give_up) {
            SDL_PumpEvents();
            SDL_GetMouseState(&at_x, &at_y);
            if (SDL_GetMouseFocus() != nullptr && at_x == x && at_y == y) {
                break;
            }
            SDL_Delay(1);
        }
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = static_cast<Sint32>(point.x);
        motion.motion.y = static_cast<Sint32>(point.y);
        Push(motion);
    }

    // The button goes down for a frame at each point in turn, then up.
    void Press(std::initializer_list<glm::vec2> path) {
        for (const glm::vec2 point : path) {
            MouseTo(point);
            SDL_Event down{};
            down.type = SDL_MOUSEBUTTONDOWN;
            down.button.button = SDL_BUTTON_LEFT;
            down.button.x = static_cast<Sint32>(point.x);
            down.button.y = static_cast<Sint32>(point.y);
            Push(down);
            Frames(1);
        }
        SDL_Event up{};
        up.type = SDL_MOUSEBUTTONUP;
        up.button.button = SDL_BUTTON_LEFT;
        Push(up);
        Frames(2);
    }

    // Pressed for a frame, as the keyboard sends it (the tools' UI reads the scancode).
    void Key(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        Push(event);
        Frames(1);
        event.type = SDL_KEYUP;
        Push(event);
        Frames(1);
    }

    glm::vec2 Board(glm::vec2 point) const { return session_->view().WindowPointOf(point); }

    void Picture(const char* name) {
        const char* pictures = std::getenv("PC_EDITOR_PICTURES");
        const fs::path folder = pictures != nullptr ? fs::path(pictures) : folder_.path();
        const engine::Status saved = session_->SavePicture(folder / name);
        EXPECT_TRUE(saved.ok()) << saved.message();
    }

    TempFolder folder_;
    std::unique_ptr<engine::SdlBackend> window_;
    GameData data_;
    fs::path file_;
    std::unique_ptr<EditorSession> session_;
};

}  // namespace

TEST_F(EditorWindow, PlaceMoveUndoPlayTestReturnAndSaveAFileTheGamePlays) {
    Open(std::nullopt);
    Picture("editor-new.png");
    LayoutEditor& editor = session_->editor();
    editor.file(file_);

    Press({session_->view().PaletteButton(PaletteIndex("Breakable wall"))});
    Press({Board({0.6F, 1.1F})});
    ASSERT_EQ(editor.layout().walls.size(), 1U);
    EXPECT_EQ(editor.layout().walls[0].Position, glm::vec3(0.5F, 0.0F, 1.0F));
    EXPECT_TRUE(editor.layout().walls[0].Breakable);

    Press({Board({0.5F, 1.0F}), Board({0.8F, 1.0F}), Board({1.2F, 1.0F}), Board({1.5F, -1.0F})});
    EXPECT_EQ(editor.layout().walls[0].Position, glm::vec3(1.5F, 0.0F, -1.0F));
    Key(SDLK_z);
    EXPECT_EQ(editor.layout().walls[0].Position, glm::vec3(0.5F, 0.0F, 1.0F));
    Press({session_->view().PaletteButton(PaletteIndex("Fast band"))});
    Press({Board({0.0F, -2.0F})});
    ASSERT_EQ(editor.layout().bands.size(), 1U);

    // Played in the same window, as the player plays it; Escape brings the layout back untouched.
    const Layout edited = editor.layout();
    Key(SDLK_p);
    ASSERT_NE(session_->playTest(), nullptr);
    Frames(90);
    ASSERT_NE(session_->playTest(), nullptr);
    Picture("editor-play-test.png");
    EXPECT_EQ(Walls(session_->playTest()->world()), 1U);
    Key(SDLK_ESCAPE);
    EXPECT_EQ(session_->playTest(), nullptr);
    EXPECT_EQ(session_->editor().layout(), edited);

    Key(SDLK_s);
    const auto saved = ConfigLoader::LoadLevelConfig(file_);
    ASSERT_TRUE(saved.ok()) << saved.message();
    EXPECT_EQ(Layout::From(saved.value()), edited);
    EXPECT_FALSE(session_->editor().document().modified());
    std::ostringstream validated;
    EXPECT_EQ(AssetValidator::Run({file_}, folder_.path(), validated), AssetValidator::Valid)
        << validated.str();

    // The saved file played headless builds its pieces.
    engine::HeadlessBackend headless;
    PlayTest played(headless, data_, Layout::From(saved.value()), {}, 3);
    for (int frame = 0; frame < 10; ++frame) {
        ASSERT_TRUE(played.StepFrame());
    }
    EXPECT_EQ(Walls(played.world()), 1U);
    EXPECT_EQ(played.world().contexts().game().GetGroup(GameMatcher::Band()).count(), 1U);
}

// A damaged file opens with what could be read and its problems shown; saving it as it is
// asks first and leaves the file alone until the designer agrees.
TEST_F(EditorWindow, ADamagedFileOpensWhatCanBeReadAndIsNotSavedWithoutConsent) {
    std::ofstream(file_) << R"({"obstacles": [], "fans": [], "walls": [], "circles": [],
        "bands": [{"position": [0, 0, 1], "rotation": [0, 0, 0], "scale": [-1, 1, 1], "fast": true}, "x"]})";
    Open(file_);
    LayoutEditor& editor = session_->editor();
    ASSERT_EQ(editor.layout().bands.size(), 1U);
    EXPECT_TRUE(editor.hasProblems());
    const auto as_opened = ConfigLoader::LoadLevelConfig(file_).problems();
    ASSERT_EQ(as_opened.size(), 2U);
    Key(SDLK_s);
    EXPECT_TRUE(session_->view().askingConsent());
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(session_->view().askingConsent());
    EXPECT_EQ(ConfigLoader::LoadLevelConfig(file_).problems(), as_opened);  // nothing written
    // Picked on the board and given a scale the game takes, the band is a layout it plays.
    Press({Board({0.0F, 1.0F})});
    ASSERT_EQ(editor.selection(), (PieceRef{PieceKind::Band, 0}));
    Band fixed = editor.layout().bands[0];
    fixed.Scale.x = 2.0F;
    editor.Edit(fixed);
    EXPECT_FALSE(editor.hasProblems());
    Key(SDLK_s);
    EXPECT_TRUE(ConfigLoader::LoadLevelConfig(file_).ok());
}

// The game's difficulty command runs beside the editor, which goes on drawing frames and
// taking edits, shows its progress and then the bots' win rates.
TEST_F(EditorWindow, TheDifficultyReadoutShowsProgressWithoutHoldingTheEditorUp) {
    session_ =
        std::make_unique<EditorSession>(*window_, data_, TestData::Assets() / "levels" / "level19.json",
                                        EditorSession::Places{PC_GAME_EXECUTABLE, folder_.path()}, 5);
    Frames(3);
    Press({Board({-1.4F, -0.9F})});  // the fast band on the left
    ASSERT_EQ(session_->editor().selection(), (PieceRef{PieceKind::Band, 0}));
    EXPECT_FALSE(session_->editor().document().modified());  // a click picks without moving
    Picture("editor-level.png");

    const DifficultyReadout& readout = session_->view().difficulty();
    Key(SDLK_f);
    ASSERT_EQ(readout.state(), DifficultyReadout::State::Running) << readout.message();
    const auto started = std::chrono::steady_clock::now();
    bool part_way = false;
    while (readout.state() == DifficultyReadout::State::Running &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(60)) {
        part_way = part_way || (readout.done() > 0 && readout.done() < readout.total());
        Key(SDLK_RIGHT);  // editing goes on meanwhile
    }
    ASSERT_EQ(readout.state(), DifficultyReadout::State::Done) << readout.message();
    EXPECT_TRUE(part_way);
    EXPECT_NE(session_->editor().layout().bands[0].Rotation.y, 0.0F);
    ASSERT_EQ(readout.tiers().size(), 3U);  // the view's 1, 3 and 5
    EXPECT_EQ(readout.tiers()[2].levels, (std::array<std::int32_t, 4>{5, 5, 5, 5}));
    for (const auto& tier : readout.tiers()) {
        for (const auto& skill : tier.skills) {
            EXPECT_GE(skill.winRate, 0.0);
            EXPECT_LE(skill.winRate, 1.0);
        }
    }
    // Back to the band as it was, for the picture of the readout.
    while (session_->editor().document().canUndo()) {
        Key(SDLK_z);
    }
    Picture("editor-difficulty.png");
}
