// The shipped game data, loaded once for a benchmark program.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "core/GameData.h"

namespace bench {

// Nothing runs without it: a file that does not load ends the program.
inline const GameData& ShippedData() {
    static const GameData data = [] {
        GameData loaded;
        if (const engine::Status status = loaded.Load(PC_ASSETS_DIR); !status.ok()) {
            std::fprintf(stderr, "%s\n", status.message().c_str());
            std::exit(1);
        }
        return loaded;
    }();
    return data;
}

}  // namespace bench
