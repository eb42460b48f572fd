/*
 * Owns the atlas, the text layout, both batchers and the draw list, and refills that one list for
 * each frame. The returned reference therefore shows the latest build only.
 */
#include "engine/render/detail/FrameBuilder.h"

#include <iostream>

#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Behind everything, seen only where no ground is drawn.
constexpr glm::vec4 kBackdrop{0.16F, 0.18F, 0.30F, 1.0F};
}  // namespace

// The batchers keep references to members declared before them, so the declaration order in the
// class matters.
FrameBuilder::FrameBuilder(const MaterialLibrary& materials)
    : text_(atlas_), scene_(meshes_, text_, materials), canvas_(atlas_, text_) {
    if (const Status loaded = atlas_.Load(FontAtlas::DefaultFontPath()); !loaded.ok()) {
        std::cerr << "popcascade: " << loaded.message() << "\n";
    }
    list_.atlas = &atlas_;
    list_.clearColor = kBackdrop;
}

const DrawList& FrameBuilder::Build(const Scene& scene, const Camera& camera, const Canvas& canvas) {
    list_.screenSize = camera.screenSize();
    scene_.Build(scene, camera, list_);
    canvas_.Build(canvas, list_);
    return list_;
}

}  // namespace engine
