/*
 * Registers callbacks that write current game state into the console's text whenever they run, so
 * nothing is cached here.
 */
#include "core/ConsoleReadouts.h"

#include <string>

#include "ecs/catalogue/Stage.h"
#include "engine/debug/DebugOptions.h"
#include "generated/Contexts.h"

void ConsoleReadouts::Register(engine::DebugOptions& options, Contexts& contexts) {
    for (ecs::ContextBase* context : contexts.allContexts()) {
        options.Add(engine::DebugOptions::Readout{
            std::string(context->contextInfo().name) + " entities",
            [context](std::string& text) { text = std::to_string(context->count()); }});
    }
    options.Add(engine::DebugOptions::Readout{
        "Stage", [&contexts](std::string& text) {
            LevelContext& level = contexts.level();
            // The stage is read only once it exists; its value indexes kStageNames, so the two
            // must stay in step.
            text = level.hasLevelStage() ? kStageNames[static_cast<std::size_t>(level.levelStage().Stage)]
                                         : "none yet";
        }});
}
