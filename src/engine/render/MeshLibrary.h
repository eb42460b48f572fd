#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/MeshData.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshShape.h"

namespace engine {

// Every mesh a frame has asked for, built the first time it is named and kept;
// ids are dense and stable, so a GPU side can upload the ones it has not seen.
// A round shape that does not dent is built at every level of detail at once.
class MeshLibrary {
  public:
    MeshLibrary();

    // Tells this library from every other one, even one made where a freed one
    // lived: a GPU side that outlives an engine knows its ids name other meshes.
    [[nodiscard]] std::uint64_t serial() const { return serial_; }
    // The finest mesh of the shape.
    [[nodiscard]] int Id(const MeshShape& shape, const FaceLayout& layout = {});
    // The mesh to draw for `id` at this many pixels in radius.
    [[nodiscard]] int Detailed(int id, float pixel_radius) const;
    // The build of `id` at a level of detail (`id` itself when the shape has one level).
    [[nodiscard]] int Level(int id, int level) const {
        return entries_[static_cast<std::size_t>(id)].levels[static_cast<std::size_t>(level)];
    }
    [[nodiscard]] const MeshShape& shape(int id) const {
        return entries_[static_cast<std::size_t>(id)].shape;
    }
    [[nodiscard]] const MeshData& mesh(int id) const { return entries_[static_cast<std::size_t>(id)].data; }
    [[nodiscard]] int count() const { return static_cast<int>(entries_.size()); }

  private:
    struct Entry {
        MeshShape shape;
        FaceLayout layout;
        MeshData data;
        // Ids of the coarser builds, the entry itself at level 0; all of them
        // the entry itself for a shape with one level.
        std::array<int, MeshFactory::kDetailLevels> levels{};
    };
    std::vector<Entry> entries_;
    std::uint64_t serial_;
};

}  // namespace engine
