#include "editor/view/EditorView.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "config/ConfigLoader.h"
#include "config/ConfigMembers.h"
#include "config/GameFormulas.h"
#include "config/IGameConfig.h"
#include "editor/BoardOutline.h"
#include "editor/LayoutFile.h"
#include "editor/Palette.h"
#include "editor/PieceFootprint.h"
#include "engine/input/Input.h"

namespace {

constexpr float ToolsWidth = 200.0F;
constexpr float PanelWidth = 400.0F;
constexpr float BoardMargin = 0.3F;  // board units around the widest board
constexpr float RotateStep = 15.0F;
constexpr float ScaleFactor = 1.1F;
constexpr float GripPixels = 7.0F;

constexpr ImU32 Rgba(int r, int g, int b, int a = 255) {
    return IM_COL32(r, g, b, a);
}

const ImU32 BoardColour = Rgba(34, 40, 52);
const ImU32 WideBoardColour = Rgba(26, 30, 40);
const ImU32 NarrowEdge = Rgba(235, 235, 240);
const ImU32 WideEdge = Rgba(120, 130, 150);
const ImU32 BallAreaColour = Rgba(90, 200, 120, 28);
const ImU32 GridColour = Rgba(255, 255, 255, 14);
const ImU32 SelectedColour = Rgba(255, 220, 60);
const ImU32 ProblemColour = Rgba(240, 70, 60);
const ImU32 WarningColour = Rgba(250, 170, 40);

struct PieceLook {
    ImU32 fill;
    ImU32 edge;
};

PieceLook LookOf(const Piece& piece) {
    if (const auto* band = std::get_if<Band>(&piece)) {
        return band->Fast ? PieceLook{Rgba(255, 150, 50, 90), Rgba(255, 170, 80)}
                          : PieceLook{Rgba(90, 150, 255, 90), Rgba(120, 170, 255)};
    }
    if (const auto* wall = std::get_if<Wall>(&piece)) {
        return wall->Breakable ? PieceLook{Rgba(200, 120, 70), Rgba(240, 160, 110)}
                               : PieceLook{Rgba(200, 205, 215), Rgba(240, 240, 245)};
    }
    if (std::holds_alternative<Fan>(piece)) {
        return {Rgba(200, 205, 220, 50), Rgba(210, 215, 225)};
    }
    if (std::holds_alternative<Circle>(piece)) {
        return {Rgba(110, 210, 220), Rgba(110, 210, 220)};
    }
    return {Rgba(150, 110, 200), Rgba(190, 160, 235)};
}

ImVec2 Im(glm::vec2 point) {
    return {point.x, point.y};
}

glm::vec2 Centre(const Piece& piece) {
    return std::visit([](const auto& record) { return glm::vec2(record.Position.x, record.Position.z); }, piece);
}

// The members of one record by the loader's table, each as its type is edited, within
// its bounds. Answers whether one changed; `activated` is set when a widget was just
// taken hold of, so its edits start a gesture of their own.
class MemberWidgets {
  public:
    template <typename Record>
    static bool Draw(Record& record, bool& activated) {
        bool changed = false;
        for (const ConfigMember<Record>& member : ConfigMembers::Of<Record>()) {
            ImGui::PushID(member.name.data(), member.name.data() + member.name.size());
            const std::string label(member.name);
            std::visit([&](auto field) { changed |= Widget(label, record.*field, member.bounds); }, member.field);
            activated = activated || ImGui::IsItemActivated();
            ImGui::PopID();
        }
        return changed;
    }

  private:
    static float Low(const MemberBounds& bounds) {
        return std::isfinite(bounds.min) ? static_cast<float>(bounds.min) : -1000.0F;
    }
    static float High(const MemberBounds& bounds) {
        return std::isfinite(bounds.max) ? static_cast<float>(bounds.max) : 1000.0F;
    }
    static bool Widget(const std::string& label, float& value, const MemberBounds& bounds) {
        return ImGui::DragFloat(label.c_str(), &value, 0.05F, Low(bounds), High(bounds), "%.3f",
                                ImGuiSliderFlags_AlwaysClamp);
    }
    static bool Widget(const std::string& label, std::int32_t& value, const MemberBounds& bounds) {
        return ImGui::DragInt(label.c_str(), &value, 0.2F, static_cast<int>(Low(bounds)), 100000, "%d",
                              ImGuiSliderFlags_AlwaysClamp);
    }
    static bool Widget(const std::string& label, bool& value, const MemberBounds& /*bounds*/) {
        return ImGui::Checkbox(label.c_str(), &value);
    }
    static bool Widget(const std::string& label, glm::vec3& value, const MemberBounds& bounds) {
        return ImGui::DragFloat3(label.c_str(), &value.x, 0.05F, Low(bounds), High(bounds), "%.3f",
                                 ImGuiSliderFlags_AlwaysClamp);
    }
    static bool Widget(const std::string& label, ObstacleType& value, const MemberBounds& /*bounds*/) {
        int index = static_cast<int>(value);
        if (!Shape(label.c_str(), index)) {
            return false;
        }
        value = static_cast<ObstacleType>(index);
        return true;
    }
    static bool Widget(const std::string& label, std::vector<Obstacles>& ring, const MemberBounds& bounds) {
        bool changed = false;
        ImGui::Text("%s (%zu of at most %zu)", label.c_str(), ring.size(), bounds.maxCount);
        for (std::size_t i = 0; i < ring.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            int index = static_cast<int>(ring[i].Type);
            if (Shape("##shape", index)) {
                ring[i].Type = static_cast<ObstacleType>(index);
                changed = true;
            }
            ImGui::SameLine();
            if (ImGui::SmallButton("remove")) {
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                ImGui::PopID();
                break;
            }
            ImGui::PopID();
        }
        if (ring.size() < bounds.maxCount && ImGui::SmallButton("add an obstacle")) {
            ring.push_back(ring.empty() ? Obstacles{} : ring.back());
            changed = true;
        }
        return changed;
    }
    // Members only the game configuration holds.
    template <typename Other>
    static bool Widget(const std::string& /*label*/, Other& /*value*/, const MemberBounds& /*bounds*/) {
        return false;
    }

    static bool Shape(const char* label, int& index) {
        return ImGui::Combo(
            label, &index,
            [](void* /*data*/, int at, const char** text) {
                *text = ObstacleTypeNames[static_cast<std::size_t>(at)].data();
                return true;
            },
            nullptr, static_cast<int>(ObstacleTypeNames.size()));
    }
};

// A window that fills a part of the display and stays put behind the others.
bool BeginFixed(const char* name, ImVec2 position, ImVec2 size, ImGuiWindowFlags extra = 0) {
    ImGui::SetNextWindowPos(position);
    ImGui::SetNextWindowSize(size);
    // Opaque: nothing else is drawn beneath the editor.
    ImGui::SetNextWindowBgAlpha(1.0F);
    return ImGui::Begin(name, nullptr,
                        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                            ImGuiWindowFlags_NoBringToFrontOnFocus | extra);
}

}  // namespace

glm::vec2 EditorView::BoardFrame::ToScreen(glm::vec2 board) const {
    // The far end of the board is up, as the game's camera shows it.
    return {centre.x + board.x * pixelsPerUnit, centre.y - board.y * pixelsPerUnit};
}

glm::vec2 EditorView::BoardFrame::ToBoard(glm::vec2 screen) const {
    return {(screen.x - centre.x) / pixelsPerUnit, (centre.y - screen.y) / pixelsPerUnit};
}

EditorView::EditorView(LayoutEditor& editor, DifficultyReadout& difficulty, const IGameConfig& config,
                       const engine::Input& input, DifficultyPlaces places)
    : editor_(editor),
      difficulty_(difficulty),
      config_(config),
      input_(input),
      places_(std::move(places)) {}

bool EditorView::TakePlayRequest() {
    return std::exchange(playRequested_, false);
}

void EditorView::Draw() {
    if (editor_.file() != shownFile_) {
        shownFile_ = editor_.file();
        path_ = shownFile_.string();
    }
    difficulty_.Poll();
    FollowKeys();
    DrawTools();
    DrawBoard();
    DrawPanel();
}

void EditorView::FollowKeys() {
    // Typing in a field keeps its keys: the backend gives the game none of them then.
    using engine::Key;
    if (input_.GetKeyDown(Key::Z)) {
        editor_.Undo();
    }
    if (input_.GetKeyDown(Key::Y)) {
        editor_.Redo();
    }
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
        paletteButtons_.resize(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const bool picked = placing_ == i;
            if (picked) {
                ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
            }
            if (ImGui::Button(entries[i].name.data(), {-1.0F, 0.0F})) {
                placing_ = picked ? std::nullopt : std::optional<std::size_t>(i);
            }
            const ImVec2 low = ImGui::GetItemRectMin();
            const ImVec2 high = ImGui::GetItemRectMax();
            paletteButtons_[i] = {(low.x + high.x) * 0.5F, (low.y + high.y) * 0.5F};
            if (picked) {
                ImGui::PopStyleColor();
            }
        }
        ImGui::Separator();
        const bool selected = editor_.selection().has_value();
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
        bool snap = editor_.snap().enabled();
        if (ImGui::Checkbox("Snap to grid (G)", &snap)) {
            editor_.snap().enabled(snap);
        }
        float step = editor_.snap().step();
        if (ImGui::DragFloat("step", &step, 0.01F, 0.05F, 2.0F, "%.2f", ImGuiSliderFlags_AlwaysClamp)) {
            editor_.snap().step(step);
        }
    }
    ImGui::End();
}

void EditorView::DrawBoard() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const ImVec2 origin{ToolsWidth, 0.0F};
    const ImVec2 size{std::max(display.x - ToolsWidth - PanelWidth, 50.0F), display.y};
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0F, 0.0F});
    const bool open = BeginFixed("Board", origin, size,
                                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoScrollbar |
                                     ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PopStyleVar();
    if (!open) {
        ImGui::End();
        return;
    }
    const BoardOutline wide = BoardOutline::Board(BoardOutline::WidestAspect);
    const glm::vec2 extent = wide.max - wide.min + glm::vec2(2.0F * BoardMargin);
    frame_.pixelsPerUnit = std::min(size.x / extent.x, size.y / extent.y);
    frame_.centre = {origin.x + size.x * 0.5F, origin.y + size.y * 0.5F};
    const BoardFrame& frame = frame_;
    ImGui::InvisibleButton("board", size);
    HandleBoardPointer();

    ImDrawList& draw = *ImGui::GetWindowDrawList();
    const auto rect = [&](const BoardOutline& outline, ImU32 colour, bool filled, float thickness = 1.0F) {
        const glm::vec2 a = frame.ToScreen({outline.min.x, outline.max.y});
        const glm::vec2 b = frame.ToScreen({outline.max.x, outline.min.y});
        if (filled) {
            draw.AddRectFilled(Im(a), Im(b), colour);
        } else {
            draw.AddRect(Im(a), Im(b), colour, 0.0F, 0, thickness);
        }
    };
    const BoardOutline narrow = BoardOutline::Board(BoardOutline::NarrowAspect);
    rect(wide, WideBoardColour, true);
    rect(narrow, BoardColour, true);
    if (editor_.snap().enabled()) {
        const float step = editor_.snap().step();
        const auto first = [step](float low) { return static_cast<int>(std::ceil(low / step)); };
        const auto last = [step](float high) { return static_cast<int>(std::floor(high / step)); };
        for (int i = first(wide.min.x); i <= last(wide.max.x); ++i) {
            const float x = static_cast<float>(i) * step;
            draw.AddLine(Im(frame.ToScreen({x, wide.min.y})), Im(frame.ToScreen({x, wide.max.y})), GridColour);
        }
        for (int i = first(wide.min.y); i <= last(wide.max.y); ++i) {
            const float z = static_cast<float>(i) * step;
            draw.AddLine(Im(frame.ToScreen({wide.min.x, z})), Im(frame.ToScreen({wide.max.x, z})), GridColour);
        }
    }
    rect(BoardOutline::BallArea(BoardOutline::NarrowAspect), BallAreaColour, true);
    rect(wide, WideEdge, false);
    rect(narrow, NarrowEdge, false, 2.0F);
    draw.AddText(Im(frame.ToScreen({narrow.min.x, narrow.max.y}) + glm::vec2(4.0F, 4.0F)), NarrowEdge, "9:16");
    draw.AddText(Im(frame.ToScreen({wide.min.x, wide.max.y}) + glm::vec2(4.0F, 4.0F)), WideEdge, "3:4");

    const Layout& layout = editor_.layout();
    const auto& findings = editor_.findings();
    std::vector<ImVec2> points;
    std::optional<PieceRef> hovered;
    if (ImGui::IsItemHovered()) {
        hovered = editor_.PieceAt(frame.ToBoard({ImGui::GetIO().MousePos.x, ImGui::GetIO().MousePos.y}));
    }
    for (std::size_t kind = 0; kind < PieceKindCount; ++kind) {
        for (std::size_t index = 0; index < layout.Count(static_cast<PieceKind>(kind)); ++index) {
            const PieceRef ref{static_cast<PieceKind>(kind), index};
            const Piece piece = layout.At(ref);
            const PieceLook look = LookOf(piece);
            const bool selected = editor_.selection() == ref;
            const PieceFootprint footprint(piece);
            for (const PieceFootprint::Outline& outline : footprint.outlines()) {
                points.clear();
                for (const glm::vec2 point : outline.points) {
                    points.push_back(Im(frame.ToScreen(point)));
                }
                const auto count = static_cast<int>(points.size());
                if (outline.closed) {
                    draw.AddConvexPolyFilled(points.data(), count, look.fill);
                }
                draw.AddPolyline(points.data(), count, selected ? SelectedColour : look.edge,
                                 outline.closed ? ImDrawFlags_Closed : 0, selected || hovered == ref ? 3.0F : 1.5F);
            }
            const glm::vec2 centre = frame.ToScreen(Centre(piece));
            if (const auto* wall = std::get_if<Wall>(&piece); wall != nullptr && wall->Breakable) {
                const std::string count = std::to_string(wall->BreakCount);
                const ImVec2 text = ImGui::CalcTextSize(count.c_str());
                draw.AddText({centre.x - text.x * 0.5F, centre.y - text.y * 0.5F}, Rgba(20, 20, 20), count.c_str());
            }
            // Findings stand beside their piece: red for what the game refuses, amber for warnings.
            std::string notes;
            bool problem = false;
            for (const auto& finding : findings) {
                if (finding.piece == ref) {
                    notes += (notes.empty() ? "" : "\n") + finding.message;
                    problem = problem || finding.problem;
                }
            }
            if (!notes.empty()) {
                const ImVec2 mark{centre.x + 12.0F, centre.y - 12.0F};
                draw.AddCircleFilled(mark, 8.0F, problem ? ProblemColour : WarningColour);
                draw.AddText({mark.x - 2.0F, mark.y - 7.0F}, Rgba(0, 0, 0), "!");
                if (hovered == ref) {
                    ImGui::SetTooltip("%s", notes.c_str());
                }
            }
        }
    }
    if (const auto grip = editor_.TurnHandle()) {
        const glm::vec2 centre = frame.ToScreen(Centre(layout.At(*editor_.selection())));
        const glm::vec2 at = frame.ToScreen(*grip);
        draw.AddLine(Im(centre), Im(at), SelectedColour, 1.5F);
        draw.AddCircleFilled(Im(at), GripPixels, SelectedColour);
    }
    if (placing_) {
        draw.AddText(Im(frame.ToScreen({narrow.min.x, narrow.min.y}) + glm::vec2(4.0F, -20.0F)), SelectedColour,
                     ("Click to place: " + std::string(Palette::Entries()[*placing_].name)).c_str());
    }
    ImGui::End();
}

void EditorView::HandleBoardPointer() {
    const BoardFrame& frame = frame_;
    const ImGuiIO& io = ImGui::GetIO();
    const glm::vec2 pointer{io.MousePos.x, io.MousePos.y};
    const glm::vec2 point = frame.ToBoard(pointer);
    if (ImGui::IsItemClicked(ImGuiMouseButton_Left)) {
        const auto grip = editor_.TurnHandle();
        if (placing_) {
            if (!editor_.Place(Palette::Entries()[*placing_].piece, point)) {
                status_ = "The level holds no more pieces (at most " + std::to_string(ConfigLoader::MaxPieces) +
                          ", circle obstacles included)";
            }
            placing_.reset();
        } else if (grip && glm::length(frame.ToScreen(*grip) - pointer) <= GripPixels + 3.0F) {
            turning_ = true;
            turnGesture_ = editor_.document().BeginGesture();
        } else {
            editor_.Select(editor_.PieceAt(point));
            editor_.BeginMove(point);
        }
    }
    // Past the drag threshold only: a click picks a piece without nudging it onto the grid.
    if (ImGui::IsItemActive() && ImGui::IsMouseDragging(ImGuiMouseButton_Left)) {
        if (turning_) {
            editor_.TurnTowards(point, turnGesture_);
        } else if (editor_.moving()) {
            editor_.MoveTo(point);
        }
    }
    if (ImGui::IsMouseReleased(ImGuiMouseButton_Left)) {
        editor_.EndMove();
        turning_ = false;
    }
    if (ImGui::IsItemClicked(ImGuiMouseButton_Right)) {
        placing_.reset();
    }
}

void EditorView::DrawPanel() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    if (BeginFixed("Level", {display.x - PanelWidth, 0.0F}, {PanelWidth, display.y})) {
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
    if (!consentQuestion_.empty()) {
        ImGui::OpenPopup("Save anyway?");
    }
    if (ImGui::BeginPopupModal("Save anyway?", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) {
            consentQuestion_.clear();
            status_ = "Not saved";
        }
        if (consentQuestion_.empty()) {
            ImGui::CloseCurrentPopup();
        }
        ImGui::PushTextWrapPos(520.0F);
        ImGui::TextWrapped("%s", consentQuestion_.c_str());
        ImGui::PopTextWrapPos();
        if (ImGui::Button("Save anyway")) {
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

void EditorView::Save(bool despiteProblems) {
    if (path_.empty()) {
        status_ = "Name the level file first";
        return;
    }
    const LayoutFile::Saved saved = LayoutFile::Save(editor_.layout(), path_, despiteProblems);
    switch (saved.outcome) {
        case LayoutFile::Saved::Outcome::NeedsConsent:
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
    const std::size_t findings = opened.findings.size();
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
    ImGui::Text("Balls: %d at ball-count level 0, %d at level %d",
                GameFormulas::SpawnedBallCount(GameFormulas::BallCount(config_, 0)),
                GameFormulas::SpawnedBallCount(GameFormulas::BallCount(config_, top)), top);
    const BoardOutline area = BoardOutline::BallArea(BoardOutline::NarrowAspect);
    ImGui::TextWrapped("They start at random in the green area: on a 9:16 screen |x| <= %.2f, z from %.2f to %.2f.",
                       static_cast<double>(area.max.x), static_cast<double>(area.min.y),
                       static_cast<double>(area.max.y));
}

void EditorView::DrawProperties() {
    const auto selected = editor_.selection();
    if (!selected) {
        ImGui::TextDisabled("Click a piece on the board.");
        return;
    }
    Piece piece = editor_.layout().At(*selected);
    bool activated = false;
    const bool changed =
        std::visit([&](auto& record) { return MemberWidgets::Draw(record, activated); }, piece);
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
        ImGui::PushID(static_cast<int>(i));
        ImGui::PushStyleColor(ImGuiCol_Text, finding.problem ? ProblemColour : WarningColour);
        ImGui::PushTextWrapPos(0.0F);
        if (ImGui::Selectable(finding.message.c_str(), finding.piece && editor_.selection() == finding.piece)) {
            editor_.Select(finding.piece);
        }
        ImGui::PopTextWrapPos();
        ImGui::PopStyleColor();
        ImGui::PopID();
    }
    if (!openedFindings_.empty() && ImGui::TreeNode("When the file was opened")) {
        for (const auto& finding : openedFindings_) {
            ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(finding.problem ? ProblemColour : WarningColour),
                               "%s", finding.message.c_str());
        }
        ImGui::TreePop();
    }
}

void EditorView::DrawPlayTest() {
    const std::array<const char*, 4> names = {"multiplier", "ball count", "pop size", "pop lifetime"};
    const std::array<std::int32_t, 4> tops = {config_.MultiplierMaxLevel(), config_.BallCountMaxLevel(),
                                              config_.PopSizeMaxLevel(), config_.PopTimeMaxLevel()};
    for (std::size_t i = 0; i < names.size(); ++i) {
        ImGui::SliderInt(names[i], &playTest_.upgrades[i], 0, std::max(tops[i] - 1, 0), "level %d",
                         ImGuiSliderFlags_AlwaysClamp);
    }
    for (std::size_t i = 0; i < playTest_.tray.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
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
    if (difficulty_.state() == DifficultyReadout::State::Running) {
        return;
    }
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
        const float fraction =
            difficulty_.total() > 0 ? static_cast<float>(difficulty_.done()) / static_cast<float>(difficulty_.total())
                                    : 0.0F;
        const std::string label = std::to_string(difficulty_.done()) + " of " +
                                  (difficulty_.total() > 0 ? std::to_string(difficulty_.total()) : "?") + " runs";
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
        ImGui::PushStyleColor(ImGuiCol_Text, ProblemColour);
        ImGui::TextWrapped("%s", difficulty_.message().c_str());
        ImGui::PopStyleColor();
    }
    if (difficulty_.state() != DifficultyReadout::State::Done) {
        return;
    }
    ImGui::TextWrapped("Win rates by bot skill over %d seeds (tier: multiplier/ball count/pop size/pop lifetime):",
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
                ImGui::Text("%.0f%%", 100.0 * skill.winRate);
            }
        }
        ImGui::EndTable();
    }
}
