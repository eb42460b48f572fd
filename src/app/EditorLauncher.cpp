/*
 * Starts the level editor as a separate process on the file behind a level of the running game.
 * The debug action looks up the current level when it is chosen and passes it to Open, which finds
 * the file and launches the program. The handles of started editors are kept until a later Open
 * finds them finished or the destructor releases them.
 */
#include "app/EditorLauncher.h"

#include <algorithm>
#include <iostream>

#include "core/GameData.h"
#include "engine/debug/DebugOptions.h"
#include "persistence/Registry.h"

EditorLauncher::EditorLauncher(std::filesystem::path executable, const GameData& data,
                               std::filesystem::path assetsDir, std::filesystem::path dataDir)
    : executable_(std::move(executable)),
      data_(data),
      assetsDir_(std::move(assetsDir)),
      dataDir_(std::move(dataDir)) {}

// Releases the editors still held, so that they run on after the game.
EditorLauncher::~EditorLauncher() {
    for (const auto& editor : editors_) {
        editor->Release();
    }
}

void EditorLauncher::AddTo(engine::DebugOptions& options) {
    // The action captures `this`, so the launcher must still exist whenever the action can be
    // chosen.
    options.Add(engine::DebugOptions::Action{"EditLevel", "Edit this level", "Level", [this] {
                                                 if (const engine::Status opened = Open(Registry::LevelNo());
                                                     !opened.ok()) {
                                                     std::cerr << "popcascade: " << opened.message() << "\n";
                                                 }
                                             }});
}

engine::Status EditorLauncher::Open(std::int32_t levelNo) {
    // Those that have closed are done with.
    std::erase_if(editors_, [](const auto& editor) { return editor->Finished().has_value(); });
    const auto& levels = data_.levelSet().LevelConfigs();
    // A level number need not be an index into the list, so the configuration it plays is looked
    // up by its address. Found at index 3, it belongs to levelFiles()[3]; the two lists must keep
    // the same order.
    const ILevelConfig* playing = &data_.levelSet().GetLevelConfig(levelNo);
    const auto found = std::find(levels.begin(), levels.end(), playing);
    const auto at = static_cast<std::size_t>(found - levels.begin());
    // There may be fewer files than levels, so the index is checked as well.
    if (found == levels.end() || at >= data_.levelFiles().size()) {
        return engine::Status::Error("the level being played has no file to edit");
    }
    std::unique_ptr<engine::ChildProcess> editor;
    engine::Status started =
        engine::ChildProcess::Start({executable_.string(), "edit", data_.levelFiles()[at].string(),
                                     "--assets-dir", assetsDir_.string(), "--data-dir", dataDir_.string()},
                                    editor, engine::ChildProcess::Errors::Shared);
    // A failed start leaves nothing to keep; its status goes back to the caller.
    if (started.ok()) {
        editors_.push_back(std::move(editor));
    }
    return started;
}
