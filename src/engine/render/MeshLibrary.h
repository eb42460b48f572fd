#pragma once

#include <vector>

#include "engine/render/MeshData.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshShape.h"

namespace engine {

// Every mesh a frame has asked for, built the first time it is named and kept;
// ids are dense and stable, so a GPU side can upload the ones it has not seen.
class MeshLibrary {
  public:
    [[nodiscard]] int Id(const MeshShape& shape, const FaceLayout& layout = {});
    [[nodiscard]] const MeshData& mesh(int id) const { return entries_[static_cast<std::size_t>(id)].data; }
    [[nodiscard]] int count() const { return static_cast<int>(entries_.size()); }

  private:
    struct Entry {
        MeshShape shape;
        FaceLayout layout;
        MeshData data;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
