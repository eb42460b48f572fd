// The render benchmark's board drawn by the browser on WebGL 2, one timed frame
// at a time, for bench/web/page_speed.py. pc_bench_board(balls, pops) builds and
// warms the board; each pc_bench_frame() runs one game frame, then draws it and
// waits until the picture is done (a one-pixel read), as the native WholeFrame
// waits for the swap, and answers the milliseconds the drawing took;
// pc_bench_update_ms() answers those of that frame's game update, the part of a
// frame that is the game's own code alone.
#include <cstdint>
#include <cstdio>
#include <memory>

#include <GLES3/gl3.h>
#include <emscripten.h>

#include "engine/backends/web/WebCanvas.h"
#include "support/Level19Board.h"

namespace {

std::unique_ptr<engine::WebCanvas> canvas;
std::unique_ptr<bench::Level19Board> board;
double lastUpdateMs = 0.0;

void DrawAndWait(engine::Engine& engine) {
    engine.Render(canvas->renderer());
    std::uint8_t pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

}  // namespace

// The draw calls of the warmed board's frame.
extern "C" EMSCRIPTEN_KEEPALIVE int pc_bench_board(int balls, int pops) {
    board.reset();
    canvas->Fit();
    board = std::make_unique<bench::Level19Board>(balls, pops, DrawAndWait);
    return canvas->renderer().drawCalls();
}

extern "C" EMSCRIPTEN_KEEPALIVE double pc_bench_frame() {
    const double start = emscripten_get_now();
    board->engine().RunFrame(bench::Level19Board::FrameSeconds);
    const double updated = emscripten_get_now();
    lastUpdateMs = updated - start;
    DrawAndWait(board->engine());
    return emscripten_get_now() - updated;
}

extern "C" EMSCRIPTEN_KEEPALIVE double pc_bench_update_ms() {
    return lastUpdateMs;
}

int main() {
    if (const engine::Status opened = engine::WebCanvas::Open("#canvas", canvas); !opened.ok()) {
        std::fprintf(stderr, "frames: %s\n", opened.message().c_str());
        return 1;
    }
    return 0;
}
