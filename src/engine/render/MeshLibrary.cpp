#include "engine/render/MeshLibrary.h"

namespace engine {

int MeshLibrary::Id(const MeshShape& shape, const FaceLayout& layout) {
    // A handful of shapes: a scan beats hashing.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].shape == shape && entries_[i].layout == layout) {
            return static_cast<int>(i);
        }
    }
    entries_.push_back({shape, layout, MeshFactory::Build(shape, layout)});
    return static_cast<int>(entries_.size() - 1);
}

}  // namespace engine
