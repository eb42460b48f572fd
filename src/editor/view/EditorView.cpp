/*
 * Draws the editor's three fixed windows side by side each frame and turns keys, buttons and
 * fields into calls on the shared LayoutEditor and DifficultyReadout. Draw takes in outside
 * changes first, then the keys, then draws the windows, so what a key did shows in the same frame.
 * Keys and buttons end in the same calls, such as Save and FindDifficulty. Two answers outlive a
 * frame: playRequested_ waits for TakePlayRequest, and consentQuestion_, set by Save, keeps a
 * popup up until the designer decides. Messages meet in status_, where the latest replaces the one
 * before.
 */
#include "editor/view/EditorView.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "config/ConfigLoader.h"
#include "config/GameFormulas.h"
#include "config/IGameConfig.h"
#include "editor/BoardOutline.h"
#include "editor/LayoutFile.h"
#include "editor/Palette.h"
#include "editor/view/MemberWidgets.h"
#include "editor/view/ViewColours.h"
#include "engine/input/Input.h"

namespace {

// Both widths are in ImGui points. DrawBoard takes them off the display's width, so a change to
// either resizes the board with it.
constexpr float ToolsWidth = 200.0F;
constexpr float PanelWidth = 400.0F;
// Shared by the arrow keys and the buttons, so that both turn by the same step.
constexpr float RotateStep = 15.0F;
// Growing multiplies by this and shrinking by its inverse, so one step each way cancels out: 2
// becomes 2.2, then 2 again.
constexpr float ScaleFactor = 1.1F;

// A window that fills a part of the display and stays put behind the others.
bool BeginFixed(const char* name, ImVec2 position, ImVec2 size, ImGuiWindowFlags extra = 0) {
    // Set without a condition, so the window follows the display's size on every frame.
    ImGui::SetNextWindowPos(position);
    ImGui::SetNextWindowSize(size);
    // Opaque: nothing else is drawn beneath the editor.
    ImGui::SetNextWindowBgAlpha(1.0F);
    // Whatever this answers, the caller must call ImGui::End() once; only the contents may be
    // skipped.
    return ImGui::Begin(name, nullptr,
                        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                            ImGuiWindowFlags_NoBringToFrontOnFocus | extra);
}

}  // namespace

EditorView::EditorView(LayoutEditor& editor, DifficultyReadout& difficulty, const IGameConfig& config,
                       const engine::Input& input, DifficultyPlaces places)
    : editor_(editor), difficulty_(difficulty), config_(config), input_(input), places_(std::move(places)) {}

// Reads and clears the flag in one step, so a request is reported once, and several made between
// two calls count as one.
bool EditorView::TakePlayRequest() {
    return std::exchange(playRequested_, false);
}

// Must run between ImGui's new frame and its render, as every step after the poll uses ImGui.
void EditorView::Draw() {
    // The path field is refilled only when the editor's file changes; refilling it on each frame
    // would wipe out what the designer is typing. Both paths start out empty for an unnamed
    // layout, so path_ stays empty and Save asks for a name.
    if (editor_.file() != shownFile_) {
        shownFile_ = editor_.file();
        path_ = shownFile_.string();
    }
    // Polled before the windows are drawn, so that DrawDifficulty shows this frame's progress.
    difficulty_.Poll();
    FollowKeys();
    DrawTools();
    DrawBoard();
    DrawPanel();
}

// Runs before the windows, so a question raised by Save here opens its popup in the same Draw.
void EditorView::FollowKeys() {
    // Typing in a field keeps its keys: the backend gives the game none of them then.
    using engine::Key;
    if (input_.GetKeyDown(Key::Z)) {
        editor_.Undo();
    }
    if (input_.GetKeyDown(Key::Y)) {
        editor_.Redo();
    }
    // Delete is read from ImGui, which reports keys even while a field takes text, so
    // WantTextInput has to be tested here; Backspace comes through input_ and needs no such test.
    if (input_.GetKeyDown(Key::Backspace) ||
        (!ImGui::GetIO().WantTextInput && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Delete)))) {
        editor_.DeleteSelected();
    }
    if (input_.GetKeyDown(Key::D)) {
        (void)editor_.DuplicateSelected();
    }
    // A heading grows clockwise as the board is seen from above.
    if (input_.GetKeyDown(Key::Left)) {
        editor_.Rotate(-RotateStep);
    }
    if (input_.GetKeyDown(Key::Right)) {
        editor_.Rotate(RotateStep);
    }
    if (input_.GetKeyDown(Key::Up)) {
        editor_.Scale(ScaleFactor);
    }
    if (input_.GetKeyDown(Key::Down)) {
        editor_.Scale(1.0F / ScaleFactor);
    }
    if (input_.GetKeyDown(Key::G)) {
        editor_.snap().enabled(!editor_.snap().enabled());
    }
    if (input_.GetKeyDown(Key::P)) {
        playRequested_ = true;
    }
    // Never saves past problems straight away: consent is given only in the popup DrawPanel shows.
    if (input_.GetKeyDown(Key::S)) {
        Save(false);
    }
    if (input_.GetKeyDown(Key::F)) {
        FindDifficulty();
    }
}

void EditorView::DrawTools() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    if (BeginFixed("Pieces", {0.0F, 0.0F}, {ToolsWidth, display.y})) {
        ImGui::TextWrapped("Pick a piece, then click the board to place it.");
        const auto entries = Palette::Entries();
        // Index i is palette entry i, which PaletteButton relies on. Before the first Draw the
        // list is empty and its at() throws.
        paletteButtons_.resize(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Taken before the button, whose click changes placing_: the colour pushed here must
            // be popped below by the same answer, or ImGui's style stack goes out of balance.
            const bool picked = placing_ == i;
            if (picked) {
                ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
            }
            // ImGui reads the label up to a null character, so the palette's names must end in
            // one. A width of -1 stretches the button to the window's edge.
            if (ImGui::Button(entries[i].name.data(), {-1.0F, 0.0F})) {
                // Clicking the picked entry again drops it, so the next click on the board places
                // nothing.
                placing_ = picked ? std::nullopt : std::optional<std::size_t>(i);
            }
            const ImVec2 low = ImGui::GetItemRectMin();
            const ImVec2 high = ImGui::GetItemRectMax();
            // The middle of the button just drawn: corners (8, 30) and (192, 50) give (100, 40).
            paletteButtons_[i] = {(low.x + high.x) * 0.5F, (low.y + high.y) * 0.5F};
            if (picked) {
                ImGui::PopStyleColor();
            }
        }
        ImGui::Separator();
        const bool selected = editor_.selection().has_value();
        // Greys out the button only. FollowKeys makes the same calls without this test, so they
        // must cope with nothing to undo, redo or change.
        ImGui::BeginDisabled(!editor_.document().canUndo());
        if (ImGui::Button("Undo (Z)", {-1.0F, 0.0F})) {
            editor_.Undo();
        }
        ImGui::EndDisabled();
        ImGui::BeginDisabled(!editor_.document().canRedo());
        if (ImGui::Button("Redo (Y)", {-1.0F, 0.0F})) {
            editor_.Redo();
        }
        ImGui::EndDisabled();
        ImGui::BeginDisabled(!selected);
        if (ImGui::Button("Duplicate (D)", {-1.0F, 0.0F})) {
            (void)editor_.DuplicateSelected();
        }
        if (ImGui::Button("Delete (Backspace)", {-1.0F, 0.0F})) {
            editor_.DeleteSelected();
        }
        // 0.43 of 200 is 86 points; the button after SameLine takes the rest of the row.
        if (ImGui::Button("Turn left", {ToolsWidth * 0.43F, 0.0F})) {
            editor_.Rotate(-RotateStep);
        }
        ImGui::SameLine();
        if (ImGui::Button("Turn right", {-1.0F, 0.0F})) {
            editor_.Rotate(RotateStep);
        }
        if (ImGui::Button("Larger", {ToolsWidth * 0.43F, 0.0F})) {
            editor_.Scale(ScaleFactor);
        }
        ImGui::SameLine();
        if (ImGui::Button("Smaller", {-1.0F, 0.0F})) {
            editor_.Scale(1.0F / ScaleFactor);
        }
        ImGui::EndDisabled();
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
        ImGui::TextWrapped("Arrows turn and size, the yellow grip turns; S saves, P plays.");
        ImGui::PopStyleColor();
        ImGui::Separator();
        // ImGui writes to a plain variable, so a copy is shown and handed back through the setter
        // only when it changed.
        bool snap = editor_.snap().enabled();
        if (ImGui::Checkbox("Snap to grid (G)", &snap)) {
            editor_.snap().enabled(snap);
        }
        float step = editor_.snap().step();
        // The clamp also holds for a typed value, so the step never reaches zero from here.
        if (ImGui::DragFloat("step", &step, 0.01F, 0.05F, 2.0F, "%.2f", ImGuiSliderFlags_AlwaysClamp)) {
            editor_.snap().step(step);
        }
    }
    ImGui::End();
}

void EditorView::DrawBoard() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const ImVec2 origin{ToolsWidth, 0.0F};
    // The board gets what the side windows leave: 1280 wide gives 680. On a display of 620 only 20
    // would be left, so the minimum of 50 applies and the canvas never gets a zero or negative
    // width.
    const ImVec2 size{std::max(display.x - ToolsWidth - PanelWidth, 50.0F), display.y};
    // ImGui reads the padding in Begin, so it is pushed before and popped right after. Without
    // padding the canvas fills the window from its very corner.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0F, 0.0F});
    const bool open = BeginFixed(
        "Board", origin, size,
        ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PopStyleVar();
    if (open) {
        canvas_.Draw(editor_, placing_, status_, {origin.x, origin.y}, {size.x, size.y});
    }
    ImGui::End();
}

void EditorView::DrawPanel() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    if (BeginFixed("Level", {display.x - PanelWidth, 0.0F}, {PanelWidth, display.y})) {
        // A negative width leaves that many points at the right of each field for its label.
        ImGui::PushItemWidth(-120.0F);
        DrawFile();
        if (ImGui::CollapsingHeader("Layout", ImGuiTreeNodeFlags_DefaultOpen)) {
            DrawLayoutMembers();
        }
        if (ImGui::CollapsingHeader("Selected piece", ImGuiTreeNodeFlags_DefaultOpen)) {
            DrawProperties();
        }
        if (ImGui::CollapsingHeader("Problems and warnings", ImGuiTreeNodeFlags_DefaultOpen)) {
            DrawFindings();
        }
        if (ImGui::CollapsingHeader("Play-test", ImGuiTreeNodeFlags_DefaultOpen)) {
            DrawPlayTest();
        }
        if (ImGui::CollapsingHeader("Difficulty", ImGuiTreeNodeFlags_DefaultOpen)) {
            DrawDifficulty();
        }
        ImGui::PopItemWidth();
        if (!status_.empty()) {
            ImGui::Separator();
            ImGui::TextWrapped("%s", status_.c_str());
        }
    }
    ImGui::End();
    // Opened and begun after End, at the same level of ImGui's ID stack: a popup opened inside the
    // window would have another ID and never show.
    if (!consentQuestion_.empty()) {
        ImGui::OpenPopup("Save anyway?");
    }
    if (ImGui::BeginPopupModal("Save anyway?", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        // Escape means the same as "Keep editing".
        if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) {
            consentQuestion_.clear();
            status_ = "Not saved";
        }
        // Covers a question cleared just above. The rest of the popup is still drawn this once, as
        // EndPopup must follow a begun popup.
        if (consentQuestion_.empty()) {
            ImGui::CloseCurrentPopup();
        }
        // The popup sizes itself to its contents, so the text needs a fixed width to wrap at.
        ImGui::PushTextWrapPos(520.0F);
        ImGui::TextWrapped("%s", consentQuestion_.c_str());
        ImGui::PopTextWrapPos();
        if (ImGui::Button("Save anyway")) {
            // Cleared before saving, because Save may set a new question, which clearing
            // afterwards would lose.
            consentQuestion_.clear();
            Save(true);
            ImGui::CloseCurrentPopup();
        }
        ImGui::SameLine();
        if (ImGui::Button("Keep editing")) {
            consentQuestion_.clear();
            status_ = "Not saved";
            ImGui::CloseCurrentPopup();
        }
        ImGui::EndPopup();
    }
}

void EditorView::DrawFile() {
    ImGui::InputText("level file", &path_);
    if (ImGui::Button("Save")) {
        Save(false);
    }
    ImGui::SameLine();
    if (ImGui::Button("Open")) {
        Open();
    }
    ImGui::SameLine();
    ImGui::TextDisabled(editor_.document().modified() ? "changed since saved" : "as saved");
}

// Without consent a layout with problems may come back as a question instead of a file. Only a
// written file renames the editor's file, marks the document saved and drops the findings from
// opening; a failure leaves all of these alone and just reports.
void EditorView::Save(bool despiteProblems) {
    if (path_.empty()) {
        status_ = "Name the level file first";
        return;
    }
    const LayoutFile::Saved saved = LayoutFile::Save(editor_.layout(), path_, despiteProblems);
    switch (saved.outcome) {
        case LayoutFile::Saved::Outcome::NeedsConsent:
            // The fixed opening words keep the question non-empty even if the message is empty,
            // and non-empty is what brings up the popup.
            consentQuestion_ = "Save anyway? " + saved.message;
            return;
        case LayoutFile::Saved::Outcome::Written:
            editor_.file(path_);
            editor_.document().MarkSaved();
            openedFindings_.clear();
            break;
        case LayoutFile::Saved::Outcome::Failed:
            break;
    }
    status_ = saved.message;
}

void EditorView::Open() {
    LayoutFile::Opened opened = LayoutFile::Open(path_);
    // Counted before the findings are moved away, for the message below.
    const std::size_t findings = opened.findings.size();
    // Assigns through the reference: the caller's own editor takes the new layout, and whoever
    // else holds it sees the change.
    editor_ = LayoutEditor(std::move(opened.layout), path_);
    openedFindings_ = std::move(opened.findings);
    status_ = "Opened " + path_ + (findings == 0 ? "" : " with " + std::to_string(findings) + " findings");
}

void EditorView::DrawLayoutMembers() {
    const Layout& layout = editor_.layout();
    ImGui::Text("%zu obstacles, %zu fans, %zu bands, %zu walls, %zu circles", layout.obstacles.size(),
                layout.fans.size(), layout.bands.size(), layout.walls.size(), layout.circles.size());
    ImGui::Text("Pieces on the board: %zu of at most %zu", layout.BoardPieceCount(), ConfigLoader::MaxPieces);
    // The balls are the game configuration's, the same for every layout: shown for weighing the layout.
    const std::int32_t top = std::max(config_.BallCountMaxLevel() - 1, 0);
    // Levels count from 0, so the last is one below the maximum: a maximum of 10 gives 9, and 0
    // gives 0.
    ImGui::Text("Balls: %d at ball-count level 0, %d at level %d",
                GameFormulas::SpawnedBallCount(GameFormulas::BallCount(config_, 0)),
                GameFormulas::SpawnedBallCount(GameFormulas::BallCount(config_, top)), top);
    // The outline is flat, its y being the board's z. The text gives x by max.x alone, which fits
    // an area centred on x = 0.
    const BoardOutline area = BoardOutline::BallArea(BoardOutline::NarrowAspect);
    ImGui::TextWrapped(
        "They start at random in the green area: on a 9:16 screen |x| <= %.2f, z from %.2f to %.2f.",
        static_cast<double>(area.max.x), static_cast<double>(area.min.y), static_cast<double>(area.max.y));
}

void EditorView::DrawProperties() {
    const auto selected = editor_.selection();
    if (!selected) {
        ImGui::TextDisabled("Click a piece on the board.");
        return;
    }
    // A copy: the widgets change it freely, and the layout changes only through Edit.
    Piece piece = editor_.layout().At(*selected);
    bool activated = false;
    const bool changed = MemberWidgets::Draw(piece, activated);
    // Begun before the edit below, so that the first change already carries the new gesture; later
    // frames of the same drag reuse it.
    if (activated) {
        propertyGesture_ = editor_.document().BeginGesture();
    }
    if (changed) {
        editor_.Edit(piece, propertyGesture_);
    }
}

void EditorView::DrawFindings() {
    const auto& findings = editor_.findings();
    if (findings.empty()) {
        ImGui::TextDisabled("None: the game plays this layout as it is.");
    }
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const auto& finding = findings[i];
        // Two findings may read the same, and ImGui tells items apart by label, so the index makes
        // each one distinct.
        ImGui::PushID(static_cast<int>(i));
        ImGui::PushStyleColor(ImGuiCol_Text, finding.problem ? view_colours::Problem : view_colours::Warning);
        ImGui::PushTextWrapPos(0.0F);
        // The piece is tested first, because with nothing selected an empty piece would equal the
        // empty selection and light up the row.
        if (ImGui::Selectable(finding.message.c_str(),
                              finding.piece && editor_.selection() == finding.piece)) {
            editor_.Select(finding.piece);
        }
        ImGui::PopTextWrapPos();
        ImGui::PopStyleColor();
        ImGui::PopID();
    }
    if (!openedFindings_.empty() && ImGui::TreeNode("When the file was opened")) {
        for (const auto& finding : openedFindings_) {
            ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(finding.problem ? view_colours::Problem
                                                                              : view_colours::Warning),
                               "%s", finding.message.c_str());
        }
        ImGui::TreePop();
    }
}

void EditorView::DrawPlayTest() {
    // The order must match PlayTest::upgrades, as one index serves the names, the maximums and the
    // chosen levels.
    const std::array<const char*, 4> names = {"multiplier", "ball count", "pop size", "pop lifetime"};
    const std::array<std::int32_t, 4> tops = {config_.MultiplierMaxLevel(), config_.BallCountMaxLevel(),
                                              config_.PopSizeMaxLevel(), config_.PopTimeMaxLevel()};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A maximum of 5 offers levels 0 to 4; a maximum of 0 leaves only level 0.
        ImGui::SliderInt(names[i], &playTest_.upgrades[i], 0, std::max(tops[i] - 1, 0), "level %d",
                         ImGuiSliderFlags_AlwaysClamp);
    }
    for (std::size_t i = 0; i < playTest_.tray.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        // Only the first slider shows a label, since ImGui hides what follows "##"; the pushed
        // index keeps the others apart. At -1 the format has no number in it and reads "none".
        ImGui::SliderInt(i == 0 ? "tray pops" : "##pop", &playTest_.tray[i], -1, 12,
                         playTest_.tray[i] < 0 ? "none" : "level %d", ImGuiSliderFlags_AlwaysClamp);
        ImGui::PopID();
    }
    if (ImGui::Button("Play (P)")) {
        playRequested_ = true;
    }
    ImGui::SameLine();
    ImGui::TextDisabled("Escape comes back here");
}

void EditorView::FindDifficulty() {
    // The button is hidden during a run but the F key is not, so a second start is stopped here.
    if (difficulty_.state() == DifficultyReadout::State::Running) {
        return;
    }
    // Measures the layout as it is being edited, not the file at path_, so unsaved changes count.
    if (const engine::Status started =
            difficulty_.Start(places_.executable, editor_.layout(), tiers_, seeds_, places_.folder);
        !started.ok()) {
        status_ = started.message();
    }
}

void EditorView::DrawDifficulty() {
    ImGui::InputText("tiers", &tiers_);
    ImGui::SliderInt("seeds", &seeds_, 1, 32, "%d", ImGuiSliderFlags_AlwaysClamp);
    if (difficulty_.state() == DifficultyReadout::State::Running) {
        // The total may still be 0, which would divide by zero: the bar then stays empty and reads
        // "0 of ? runs". With 3 of 12 done it is a quarter full.
        const float fraction = difficulty_.total() > 0 ? static_cast<float>(difficulty_.done()) /
                                                             static_cast<float>(difficulty_.total())
                                                       : 0.0F;
        const std::string label = std::to_string(difficulty_.done()) + " of " +
                                  (difficulty_.total() > 0 ? std::to_string(difficulty_.total()) : "?") +
                                  " runs";
        ImGui::ProgressBar(fraction, {-1.0F, 0.0F}, label.c_str());
        if (ImGui::Button("Stop")) {
            difficulty_.Cancel();
        }
        return;
    }
    if (ImGui::Button("Find the difficulty (F)")) {
        FindDifficulty();
    }
    if (difficulty_.state() == DifficultyReadout::State::Failed) {
        ImGui::PushStyleColor(ImGuiCol_Text, view_colours::Problem);
        ImGui::TextWrapped("%s", difficulty_.message().c_str());
        ImGui::PopStyleColor();
    }
    // A failed run has shown its message by now and stops here too; only a finished one has a
    // table.
    if (difficulty_.state() != DifficultyReadout::State::Done) {
        return;
    }
    // Takes the run's own seed count, as the slider may have moved since.
    ImGui::TextWrapped(
        "Win rates by bot skill over %d seeds (tier: multiplier/ball count/pop size/pop lifetime):",
        difficulty_.seeds());
    if (ImGui::BeginTable("win rates", 1 + static_cast<int>(DifficultyReadout::SkillNames.size()),
                          ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg)) {
        ImGui::TableSetupColumn("tier");
        for (const char* skill : DifficultyReadout::SkillNames) {
            ImGui::TableSetupColumn(skill);
        }
        ImGui::TableHeadersRow();
        for (const DifficultyReadout::Tier& tier : difficulty_.tiers()) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::Text("%d/%d/%d/%d", tier.levels[0], tier.levels[1], tier.levels[2], tier.levels[3]);
            for (const DifficultyReadout::Skill& skill : tier.skills) {
                ImGui::TableNextColumn();
                // The rate is a fraction, shown as a whole percentage: 0.256 reads "26%".
                ImGui::Text("%.0f%%", 100.0 * skill.winRate);
            }
        }
        ImGui::EndTable();
    }
}
