/*
 * Carries out the designer's actions on the selected piece. Moving, turning and sizing take a copy
 * of the piece, alter and snap it, and hand it to the document as a change, which puts it in the
 * undo history. Overloads picked through std::visit give each kind its own way to turn and size. A
 * drag goes from BeginMove through calls of MoveTo to EndMove under one gesture. The selection is
 * a place in a list, so adding, deleting, undoing and redoing here set it anew.
 */
#include "editor/LayoutEditor.h"

#include <algorithm>

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "editor/PieceFootprint.h"
#include "engine/scene/EulerAngles.h"

namespace {

// The y of a board point is the z of the board; the piece's own height is kept.
Piece CentredAt(Piece piece, glm::vec2 point) {
    std::visit([&](auto& record) { record.Position = glm::vec3(point.x, record.Position.y, point.y); },
               piece);
    return piece;
}

// Turns clockwise as the board is seen from above, landing on the snap step: a heading
// grows that way, a ring's angle the other way.
void Turn(Circle& circle, float degrees, const SnapGrid& snap) {
    circle.Angle = snap.Angle(circle.Angle - degrees);
}
// Serves the kinds with a Rotation. For a ring both overloads match equally well, and the language
// then prefers the non-template one above.
template <typename Record>
void Turn(Record& record, float degrees, const SnapGrid& snap) {
    record.Rotation.y = snap.Angle(record.Rotation.y + degrees);
}

// The angle in the board plane (degrees from +x towards +z) the grip points at.
float GripAngle(const Circle& circle) {
    return circle.Angle;
}
template <typename Record>
float GripAngle(const Record& record) {
    // Turns the x axis by the whole rotation, so tilt about the other axes counts too. Without
    // tilt, a heading of 30 degrees gives a grip angle of -30, which is why TurnGrip subtracts for
    // these kinds.
    const glm::vec3 ahead = engine::EulerAngles::ToQuaternion(record.Rotation) * glm::vec3(1.0F, 0.0F, 0.0F);
    return glm::degrees(std::atan2(ahead.z, ahead.x));
}

// Turns the grip by `degrees` in the board plane: a ring's angle grows with it, a
// heading turns the other way (it turns from +z towards +x).
void TurnGrip(Circle& circle, float degrees, const SnapGrid& snap) {
    circle.Angle = snap.Angle(circle.Angle + degrees);
}
template <typename Record>
void TurnGrip(Record& record, float degrees, const SnapGrid& snap) {
    record.Rotation.y = snap.Angle(record.Rotation.y - degrees);
}

void Size(Band& band, float factor, const SnapGrid& snap) {
    // Each axis is snapped on its own, so the ratio of the two may shift a little; Scale.y is left
    // alone.
    band.Scale.x = snap.Scale(band.Scale.x * factor);
    band.Scale.z = snap.Scale(band.Scale.z * factor);
}
void Size(Fan& fan, float factor, const SnapGrid& snap) {
    fan.Scale.x = snap.Scale(fan.Scale.x * factor);
    fan.Scale.z = snap.Scale(fan.Scale.z * factor);
}
void Size(Circle& circle, float factor, const SnapGrid& snap) {
    circle.Radius = snap.Scale(circle.Radius * factor);
}
// Obstacles and walls have the game's fixed size.
template <typename Record>
void Size(Record& /*record*/, float /*factor*/, const SnapGrid& /*snap*/) {}

}  // namespace

LayoutEditor::LayoutEditor(Layout layout, std::filesystem::path file)
    : document_(std::move(layout)), file_(std::move(file)) {}

void LayoutEditor::file(std::filesystem::path value) {
    file_ = std::move(value);
    // Findings carry the layout's name, so a new name makes them stale even though the revision
    // has not moved.
    checkedRevision_.reset();
}

void LayoutEditor::Select(std::optional<PieceRef> piece) {
    // A reference the layout does not hold becomes no selection. Selecting also ends a drag, whose
    // grab offset belonged to the piece selected before.
    selection_ = piece && layout().Holds(*piece) ? piece : std::nullopt;
    moving_.reset();
}

std::optional<PieceRef> LayoutEditor::PieceAt(glm::vec2 point) const {
    // Drawn in file order, so the last hit lies on top.
    std::optional<PieceRef> found;
    for (std::size_t kind = 0; kind < PieceKindCount; ++kind) {
        const auto piece_kind = static_cast<PieceKind>(kind);
        for (std::size_t index = 0; index < layout().Count(piece_kind); ++index) {
            const PieceRef ref{piece_kind, index};
            if (PieceFootprint(layout().At(ref)).Contains(point)) {
                found = ref;
            }
        }
    }
    return found;
}

bool LayoutEditor::Place(const Piece& piece, glm::vec2 point) {
    const glm::vec3 snapped = snap_.Point({point.x, 0.0F, point.y});
    const auto placed = document_.Add(CentredAt(piece, {snapped.x, snapped.z}));
    if (placed) {
        Select(placed);
    }
    return placed.has_value();
}

void LayoutEditor::BeginMove(glm::vec2 point) {
    if (!selection_) {
        return;
    }
    // A centre at (2, 3) grabbed at (1.5, 3) gives the offset (0.5, 0); with the pointer at (4,
    // 3), the centre is then wanted at (4.5, 3) before snapping.
    moving_ = Move{PieceCentre(layout().At(*selection_)) - point, document_.BeginGesture()};
}

void LayoutEditor::MoveTo(glm::vec2 point) {
    if (!selection_ || !moving_) {
        return;
    }
    // Worked out from the pointer and the fixed offset, not from the last snapped centre, so small
    // pointer steps add up instead of being lost to snapping.
    const glm::vec2 centre = point + moving_->grabOffset;
    const glm::vec3 snapped = snap_.Point({centre.x, 0.0F, centre.y});
    document_.Change(*selection_, CentredAt(layout().At(*selection_), {snapped.x, snapped.z}),
                     moving_->gesture);
}

void LayoutEditor::Rotate(float degrees) {
    if (!selection_) {
        return;
    }
    Piece piece = layout().At(*selection_);
    std::visit([&](auto& record) { Turn(record, degrees, snap_); }, piece);
    // Without a gesture, each call is an undo step of its own.
    document_.Change(*selection_, piece);
}

std::optional<glm::vec2> LayoutEditor::TurnHandle() const {
    if (!selection_) {
        return std::nullopt;
    }
    const Piece piece = layout().At(*selection_);
    const float angle = glm::radians(std::visit([](const auto& record) { return GripAngle(record); }, piece));
    return PieceCentre(piece) + HandleReach * glm::vec2(std::cos(angle), std::sin(angle));
}

void LayoutEditor::TurnTowards(glm::vec2 point, LayoutDocument::Gesture gesture) {
    if (!selection_) {
        return;
    }
    Piece piece = layout().At(*selection_);
    const glm::vec2 towards = point - PieceCentre(piece);
    // This close to the centre the direction means little, and at the centre there is none, so the
    // piece stays as it is.
    if (glm::length(towards) < 1e-4F) {
        return;
    }
    const float now = std::visit([](const auto& record) { return GripAngle(record); }, piece);
    float turn = glm::degrees(std::atan2(towards.y, towards.x)) - now;
    // Takes the shorter way round, within -180 to 180: from 170 to -170 the difference is -340,
    // which becomes 20.
    turn = std::remainder(turn, 360.0F);
    std::visit([&](auto& record) { TurnGrip(record, turn, snap_); }, piece);
    document_.Change(*selection_, piece, gesture);
}

void LayoutEditor::Scale(float factor) {
    if (!selection_) {
        return;
    }
    Piece piece = layout().At(*selection_);
    std::visit([&](auto& record) { Size(record, factor, snap_); }, piece);
    document_.Change(*selection_, piece);
}

void LayoutEditor::Edit(const Piece& piece, LayoutDocument::Gesture gesture) {
    if (selection_) {
        // The piece must be of the selected piece's kind, as Change asserts.
        document_.Change(*selection_, piece, gesture);
    }
}

void LayoutEditor::DeleteSelected() {
    if (selection_) {
        document_.Remove(*selection_);
        // The old reference would now name the next piece of that kind, or none at all.
        Select(std::nullopt);
    }
}

bool LayoutEditor::DuplicateSelected() {
    if (!selection_) {
        return false;
    }
    const auto copy = document_.Duplicate(*selection_, {DuplicateOffset.x, 0.0F, DuplicateOffset.y});
    if (copy) {
        // When there is no room the original stays selected.
        Select(copy);
    }
    return copy.has_value();
}

void LayoutEditor::Undo() {
    if (document_.canUndo()) {
        // Selects the piece the undo concerned, or nothing if the undo took it away. The check
        // before it keeps the selection when there is nothing to undo.
        Select(document_.Undo());
    }
}

void LayoutEditor::Redo() {
    if (document_.canRedo()) {
        Select(document_.Redo());
    }
}

const std::vector<LayoutValidation::Finding>& LayoutEditor::findings() const {
    // An empty checkedRevision_ compares unequal to any revision, so the first call, and the first
    // after a new file name, runs the check.
    if (checkedRevision_ != document_.revision()) {
        findings_ = LayoutValidation::Check(layout(), name());
        checkedRevision_ = document_.revision();
    }
    return findings_;
}

bool LayoutEditor::hasProblems() const {
    const auto& all = findings();
    return std::any_of(all.begin(), all.end(), [](const auto& finding) { return finding.problem; });
}

std::string LayoutEditor::name() const {
    return file_.empty() ? std::string("new level") : file_.string();
}
