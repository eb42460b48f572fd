#pragma once

#include "engine/services/IKeyValueStore.h"

namespace engine {

// Everything written to the store while it lives is committed together when it
// ends: a frame's writes, or the values of one scripted command.
class WriteBatch {
  public:
    explicit WriteBatch(IKeyValueStore& store) : store_(store) { store_.BeginFrame(); }
    ~WriteBatch() { store_.EndFrame(); }
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

  private:
    IKeyValueStore& store_;
};

}  // namespace engine
