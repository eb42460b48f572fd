/*
 * Maps a shape and layout to a stable index in a growing list, building geometry on first request,
 * then swaps that index for a coarser build by on-screen size.
 */
#include "engine/render/MeshLibrary.h"

#include <atomic>

namespace engine {

namespace {
// Atomic, so libraries made on different threads still get distinct serials; the first gets 1.
std::atomic<std::uint64_t> librariesMade{0};
}  // namespace

MeshLibrary::MeshLibrary() : serial_(++librariesMade) {}

int MeshLibrary::Id(const MeshShape& shape, const FaceLayout& layout) {
    // A handful of shapes: a scan beats hashing. Coarser builds are never named.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Coarser builds repeat the same shape and layout; entry 4 with levels {3, 4, 5} is
        // skipped here.
        if (entries_[i].levels[0] == static_cast<int>(i) && entries_[i].shape == shape &&
            entries_[i].layout == layout) {
            return static_cast<int>(i);
        }
    }
    const int id = static_cast<int>(entries_.size());
    // Dented faces need the full outline to bow smoothly.
    const bool levelled = MeshFactory::HasDetailLevels(shape.kind) && layout.faces == 0;
    std::array<int, MeshFactory::kDetailLevels> levels{};
    for (int level = 0; level < MeshFactory::kDetailLevels; ++level) {
        // Ids are fixed before the entries exist, so the pushes below must keep this order: with 5
        // entries, a plain sphere gets {5, 6, 7}, a box {5, 5, 5}.
        levels[static_cast<std::size_t>(level)] = levelled ? id + level : id;
    }
    for (int level = 0; level < (levelled ? MeshFactory::kDetailLevels : 1); ++level) {
        // Growth can move the entries, so references from mesh() or shape() may not outlive this
        // call.
        entries_.push_back({shape, layout, MeshFactory::Build(shape, layout, level), levels});
    }
    return id;
}

int MeshLibrary::Detailed(int id, float pixel_radius) const {
    const Entry& entry = entries_[static_cast<std::size_t>(id)];
    // DetailFor sees only the kind and may pick level 2 for a dented cylinder; its levels all lead
    // back to itself.
    return entry.levels[static_cast<std::size_t>(MeshFactory::DetailFor(entry.shape.kind, pixel_radius))];
}

}  // namespace engine
