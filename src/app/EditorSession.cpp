/*
 * Runs the level editor frame by frame in one window and lends that window to play-tests.
 * StepFrame passes the frame to the play-test while there is one, and otherwise polls input,
 * presents the editor and looks for a play request. StartPlay and EndPlay swap the window's size
 * and its tools view, so the view is shown only while editing.
 */
#include "app/EditorSession.h"

#include "editor/LayoutFile.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/render/RgbaImage.h"

namespace {

// Paces editing only; StepFrame returns before the wait while a play-test runs.
constexpr int FrameRate = 60;

LayoutEditor Opened(const std::optional<std::filesystem::path>& file,
                    std::vector<LayoutValidation::Finding>& findings) {
    if (!file) {
        return LayoutEditor();
    }
    LayoutFile::Opened opened = LayoutFile::Open(*file);
    findings = std::move(opened.findings);
    return LayoutEditor(std::move(opened.layout), *file);
}

}  // namespace

EditorSession::EditorSession(engine::SdlBackend& window, GameData& data,
                             const std::optional<std::filesystem::path>& file, const Places& places,
                             std::uint32_t seed)
    : window_(window),
      data_(data),
      view_(editor_, difficulty_, data.gameConfig(), input_, {places.executable, places.workFolder}),
      seed_(seed) {
    std::vector<LayoutValidation::Finding> findings;
    // Assigned into the existing member, since view_ already holds a reference to editor_.
    editor_ = Opened(file, findings);
    if (!findings.empty()) {
        view_.status("The file has " + std::to_string(findings.size()) +
                     " findings; what could be read is open (see Problems and warnings)");
    }
    view_.openedFindings(std::move(findings));
    window_.Resize(Width, Height);
    window_.ShowTools(&view_);
}

// The window outlives the session, so it must let go of the view before the view is destroyed.
EditorSession::~EditorSession() {
    window_.ShowTools(nullptr);
}

// Without a limit it runs until StepFrame answers false; a limit of 0 runs no frame.
int EditorSession::Run(std::optional<std::int64_t> frameLimit) {
    for (std::int64_t frame = 0; !frameLimit || frame < *frameLimit; ++frame) {
        if (!StepFrame()) {
            break;
        }
    }
    return 0;
}

bool EditorSession::StepFrame() {
    if (play_) {
        if (play_->StepFrame()) {
            return true;
        }
        // A play-test that stops without having been left means the platform asked to quit, so the
        // session ends too.
        if (!play_->left()) {
            return false;
        }
        EndPlay();
        return true;
    }
    input_.BeginFrame();
    if (window_.PollEvents(input_).quit) {
        return false;
    }
    (void)window_.WaitForNextFrame(FrameRate);
    // The view draws, and hears the designer, as the window presents its frame.
    window_.Present();
    // Taken after the frame is presented, because StartPlay removes the view that Present draws.
    if (view_.TakePlayRequest()) {
        StartPlay();
    }
    return true;
}

engine::Status EditorSession::SavePicture(const std::filesystem::path& file) {
    engine::RgbaImage image;
    // Must be asked for before the step, as the picture is taken while that frame is presented.
    window_.CaptureNextFrame(image);
    (void)StepFrame();
    if (!window_.captured().ok()) {
        return window_.captured();
    }
    return image.WritePng(file);
}

void EditorSession::StartPlay() {
    window_.ShowTools(nullptr);
    window_.Resize(engine::SdlBackend::kDefaultWidth, engine::SdlBackend::kDefaultHeight);
    // The seed moves on with each play-test: starting from 7, the first gets 7 and the second 8.
    play_ = std::make_unique<PlayTest>(window_, data_, editor_.layout(), view_.playTest(), seed_++);
}

void EditorSession::EndPlay() {
    // The play-test uses the window, so it goes before the editor takes the window back.
    play_.reset();
    window_.Resize(Width, Height);
    window_.ShowTools(&view_);
    view_.status("Back from the play-test; the layout is as it was");
}
