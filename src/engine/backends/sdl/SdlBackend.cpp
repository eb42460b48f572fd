/*
 * Runs the game in an SDL window with an OpenGL context, sound, haptics and overlays. Open builds
 * these in order of dependence and the destructor takes them down so that GL users go before the
 * context. Each frame, PollEvents sorts SDL's events between the overlays, the input and the
 * returned flags, Present draws the overlays and swaps, and WaitForNextFrame paces and measures
 * the frame from lastFrame_. UpdateScreen keeps the screen, pointer and renderer agreed on the
 * window's size.
 */
#include "engine/backends/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/backends/sdl/detail/SdlAudioDevice.h"
#include "engine/backends/sdl/detail/SdlOverlays.h"
#include "engine/input/Input.h"
#include "engine/services/SilentAudioDevice.h"

namespace engine {

namespace {

// A stall (a debugger, a slow disk) must not hand the game one giant step.
constexpr float kLongestFrame = 0.25f;

// Letters and digits are mapped by offset, so SDLK_c becomes Key::A + 2. This needs Key to list A
// to Z and Digit0 to Digit9 without gaps and in order. Keys with no match give nullopt, and
// PollEvents drops them.
std::optional<Key> KeyOf(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    }
    switch (code) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_BACKQUOTE:
            return Key::Backquote;
        case SDLK_F1:
            return Key::F1;
        default:
            return std::nullopt;
    }
}

// Call this right after the failing SDL call, since a later one may replace the text SDL_GetError
// returns.
Status SdlError(const char* what) {
    return Status::Error(std::string(what) + ": " + SDL_GetError());
}

// SDL hands out paths it allocated; empty when it has none.
std::filesystem::path TakePath(char* path) {
    if (path == nullptr) {
        return {};
    }
    // The path copies the characters, so SDL's buffer can be freed before returning.
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

}  // namespace

bool SdlBackend::DisplayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
    // A variable that is set but empty counts as missing.
    const auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value != nullptr && *value != '\0';
    };
    return named("DISPLAY") || named("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

std::filesystem::path SdlBackend::PreferencePath() {
#if defined(__linux__) && !defined(__ANDROID__)
    // An empty XDG_DATA_HOME means the default folder (~/.local/share); SDL would
    // take it for the root of the file system instead.
    if (const char* data_home = std::getenv("XDG_DATA_HOME"); data_home != nullptr && *data_home == '\0') {
        unsetenv("XDG_DATA_HOME");
    }
#endif
    // SDL creates this folder if it does not exist yet.
    return TakePath(SDL_GetPrefPath("", "popcascade"));
}

std::filesystem::path SdlBackend::ExecutableDir() {
    return TakePath(SDL_GetBasePath());
}

// `out` is assigned only on full success. On an earlier return the half-built backend is destroyed
// here, which is why the destructor copes with a missing window or context.
Status SdlBackend::Open(std::unique_ptr<SdlBackend>& out, bool verbose, bool hidden) {
    // A mouse must not also show up as a finger; touches that SDL turns into
    // mouse events are dropped by SdlPointer.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return SdlError("cannot start the video system");
    }
    // Made only once SDL has started, because its destructor calls SDL_Quit.
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The renderer draws each ground pixel's outline shadow once through the stencil.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    backend->window_ = SDL_CreateWindow("Pop Cascade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kDefaultWidth, kDefaultHeight,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                            (hidden ? static_cast<std::uint32_t>(SDL_WINDOW_HIDDEN) : 0U));
    if (backend->window_ == nullptr) {
        return SdlError("cannot open the window");
    }
    // Creating the context also makes it current, which the version query and the renderer need.
    // Version 3.3 reads as 33, and the null test comes first so that the query never runs without
    // a context.
    backend->context_ = SDL_GL_CreateContext(backend->window_);
    // Drivers may hand out an older context than asked for; the game draws with 3.3.
    if (backend->context_ == nullptr || epoxy_gl_version() < 33) {
        return Status::Error(
            std::string("cannot draw: the graphics driver offers no OpenGL 3.3 core context (") +
            (backend->context_ == nullptr ? SDL_GetError() : "only an older one") +
            "). Update the graphics driver, or run without a window (--headless)");
    }
    backend->vsync(true);
    if (Status drawing = GlRenderer::Create(backend->renderer_); !drawing.ok()) {
        return drawing;
    }

    std::unique_ptr<SdlAudioDevice> card;
    // A hidden window only draws pictures: nobody hears it, so it takes no sound card.
    if (!hidden) {
        // Failing to open the sound card is only a warning; the silent device below takes its
        // place.
        if (const Status audio = SdlAudioDevice::Open(card, verbose); !audio.ok()) {
            std::cerr << "popcascade: " << audio.message() << "; the game runs without sound.\n";
        }
    }
    if (card) {
        backend->audio_ = std::move(card);
    } else {
        auto silent = std::make_unique<SilentAudioDevice>();
        // A second, non-owning pointer to the device that audio_ owns, taken before the move.
        // Being non-null, it tells WaitForNextFrame to advance the silent voices by hand.
        backend->silentAudio_ = silent.get();
        backend->audio_ = std::move(silent);
    }
    backend->haptics_ = std::make_unique<SdlHaptics>();
    backend->overlays_ = std::make_unique<SdlOverlays>(backend->window_, backend->context_);
    // Runs after the renderer exists, since UpdateScreen passes the size on only when there is
    // one.
    backend->UpdateScreen();
    // The first frame is timed from here, so the time spent starting up is not counted in it.
    backend->lastFrame_ = SDL_GetPerformanceCounter();
    out = std::move(backend);
    return Status::Ok();
}

SdlBackend::~SdlBackend() {
    // The overlays were built on the window and context, so they go before either.
    overlays_.reset();
    // GL objects go while their context is still there.
    renderer_.reset();
    audio_.reset();
    haptics_.reset();
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_Quit();
}

// SDL reports the window in points and its drawable in pixels, and on a high-density display these
// differ: 540 points may be 1080 pixels. The pointer gets both sizes, while the renderer gets
// pixels only.
void SdlBackend::UpdateScreen() {
    glm::ivec2 points(1);
    SDL_GetWindowSize(window_, &points.x, &points.y);
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) != 0) {
        // A display that cannot tell its density is passed on as 0.
        dpi = 0.0f;
    }
    screen_.Resize(width, height, dpi);
    pointer_.Resize(points, {screen_.width(), screen_.height()});
    if (renderer_) {
        renderer_->windowSize({screen_.width(), screen_.height()});
    }
}

void SdlBackend::vsync(bool on) {
    // vsync_ records what the driver accepted, not what was asked: a refused request leaves it
    // false and the swap interval as it was.
    vsync_ = on && SDL_GL_SetSwapInterval(1) == 0;
    if (!on) {
        (void)SDL_GL_SetSwapInterval(0);
    }
}

IBackend::Events SdlBackend::PollEvents(Input& input) {
    Events events;
    // Sets both flags together, so the last focus change in a batch wins: lost and then gained
    // within one poll reports only gained.
    const auto focus = [&events](bool gained) {
        events.focusGained = gained;
        events.focusLost = !gained;
    };
    pointer_.BeginEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // An event the overlays take goes no further, so neither the game's input nor the switch
        // below sees it.
        if (overlays_->Handle(event)) {
            continue;
        }
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                events.quit = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                focus(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                focus(true);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    // SDL sends this for resizes by the user and by the program alike, unlike
                    // SDL_WINDOWEVENT_RESIZED.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UpdateScreen();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        pointer_.FocusChanged(false);
                        focus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        focus(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        pointer_.FocusChanged(true);
                        focus(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        focus(true);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
                // Holding a key makes SDL repeat the event; only the first press counts.
                if (event.key.repeat == 0) {
                    if (const auto key = KeyOf(event.key.keysym.sym)) {
                        input.KeyPressed(*key);
                    }
                }
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
                haptics_->HandleEvent(event);
                break;
            default:
                pointer_.Handle(event, input);
                break;
        }
    }
    return events;
}

// A target of 0 or less skips the wait. At 60 a frame lasts 16.67 ms: with 10 ms gone, 6.67 ms are
// left, so it sleeps 5 ms (5.67 cut to whole milliseconds) and loops without sleeping once 2 ms or
// less remain.
float SdlBackend::WaitForNextFrame(int targetFrameRate) {
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto elapsed = [&] {
        return static_cast<double>(SDL_GetPerformanceCounter() - lastFrame_) / frequency;
    };
    if (targetFrameRate > 0) {
        const double frame = 1.0 / targetFrameRate;
        // Sleep for the bulk, then spin the last millisecond for an even rate.
        while (elapsed() < frame) {
            const double left = frame - elapsed();
            if (left > 0.002) {
                SDL_Delay(static_cast<std::uint32_t>((left - 0.001) * 1000.0));
            }
        }
    }
    const double seconds = elapsed();
    lastFrame_ = SDL_GetPerformanceCounter();
    // The silent voices get the full time, while the game's step is capped: after a stall of 2 s
    // they move on 2 s and the game 0.25 s.
    if (silentAudio_ != nullptr) {
        silentAudio_->Advance(static_cast<float>(seconds));
    }
    return std::min(static_cast<float>(seconds), kLongestFrame);
}

void SdlBackend::Present() {
    overlays_->Draw();
    // The picture is read after the overlays are drawn and before the swap, because the back
    // buffer's contents are undefined afterwards. Clearing capture_ limits each request to one
    // frame.
    if (capture_ != nullptr) {
        captured_ = renderer_->ReadDrawnFrame(*capture_);
        capture_ = nullptr;
    }
    SDL_GL_SwapWindow(window_);
}

void SdlBackend::CaptureNextFrame(RgbaImage& into) {
    // Only the address is kept, so `into` must live until the next Present. A second request
    // before then replaces the first.
    capture_ = &into;
}

void SdlBackend::ShowOverlays(DebugConsole* console) {
    overlays_->Show(console);
}

void SdlBackend::ShowTools(IToolPanel* tools) {
    overlays_->ShowTools(tools);
}

void SdlBackend::Resize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    // Updates the sizes at once rather than waiting for the resize event in the next PollEvents.
    UpdateScreen();
}

}  // namespace engine
