#include "engine/backends/sdl/detail/SdlImGui.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <filesystem>

namespace engine {

namespace {

// The system's copy of the game's typeface (fonts-dejavu-core); nothing is shipped.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kTextPixels = 17.0f;

}  // namespace

SdlImGui::SdlImGui(SDL_Window* window, void* glContext) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing is written next to the game: no window layout file, no log.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    std::error_code missing;
    if (std::filesystem::exists(kFontFile, missing)) {
        io.Fonts->AddFontFromFileTTF(kFontFile, kTextPixels);
    }
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    // The version line of GL 3.3 core, the context the backend opens.
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

SdlImGui::~SdlImGui() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

bool SdlImGui::Handle(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (!shown_) {
        return false;
    }
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

void SdlImGui::BeginFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void SdlImGui::Render() {
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    shown_ = data->CmdListsCount > 0;
    ImGui_ImplOpenGL3_RenderDrawData(data);
}

}  // namespace engine
