#pragma once

#include "engine/render/detail/CanvasBatcher.h"
#include "engine/render/DrawList.h"
#include "engine/render/detail/FontAtlas.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/detail/SceneBatcher.h"
#include "engine/render/detail/TextLayout.h"

namespace engine {

class Camera;
class Canvas;
class MaterialLibrary;
class Scene;

// Everything a renderer needs for one frame, gathered from the scene and the
// canvas into kept storage: once warm, building a frame allocates nothing.
class FrameBuilder {
  public:
    // Bakes the font atlas (a note on stderr when the font is missing).
    explicit FrameBuilder(const MaterialLibrary& materials);
    FrameBuilder(const FrameBuilder&) = delete;
    FrameBuilder& operator=(const FrameBuilder&) = delete;

    const DrawList& Build(const Scene& scene, const Camera& camera, const Canvas& canvas);

  private:
    MeshLibrary meshes_;
    FontAtlas atlas_;
    TextLayout text_;
    SceneBatcher scene_;
    CanvasBatcher canvas_;
    DrawList list_;
};

}  // namespace engine
