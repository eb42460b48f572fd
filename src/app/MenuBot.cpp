/*
 * Chooses and carries out one main-menu move at a time. Next tries the moves in a fixed order and
 * stops at the first that can be made, reading pad and upgrade levels afresh from Registry instead
 * of keeping a copy. Buttons are pressed through the canvas in the same call, while merges and pad
 * purchases become a gesture spread over several frames. Next queues that gesture's press itself,
 * and the caller then calls ContinueGesture once a frame until busy() turns false.
 */
#include "app/MenuBot.h"

#include <algorithm>
#include <numeric>

#include "app/CanvasPath.h"
#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/camera/Camera.h"
#include "generated/Contexts.h"
#include "input/MergeSlotInput.h"
#include "persistence/Registry.h"
#include "ui/MergeSlotsScene.h"
#include "ui/SlotPop.h"
#include "ui/TutorialStep.h"

namespace {

constexpr int kDragFrames = 10;
// Both markers lie below 0, the lowest pop level, which lets MergeMove pass over locked and empty
// pads by stopping its search at 0.
constexpr std::int32_t kLocked = -2;
constexpr std::int32_t kEmpty = -1;
constexpr int kUpgradeCount = 4;
// Pads 0 to 2: their pops are the ones carried into a level.
constexpr int kTraySlots = 3;

const std::string kAddBall = "MainMenu/AddBallButton";
const std::string kPlay = "MainMenu/PlayButton";
const std::string kNextLevel = "MainMenu/NextLevelButton";

std::string UpgradePath(int type) {
    return "MainMenu/Upgrades/Upgrade" + std::to_string(type) + "/Buy";
}

// Aims at the height where the pop floats, not at the pad beneath it, since the camera projects
// the two to different screen points.
glm::vec3 PopOverPad(int slot) {
    glm::vec3 position = MergeSlotsScene::PadPosition(slot);
    position.y = SlotPop::kHeight;
    return position;
}

}  // namespace

MenuBot::MenuBot(engine::HeadlessBackend& backend, engine::Engine& engine, Contexts& contexts)
    : backend_(backend), engine_(engine), contexts_(contexts) {}

MenuBot::Move MenuBot::Next(bool stuck) {
    const std::int32_t step = TutorialStep::Current(contexts_.game());
    // While a tutorial step is showing, no other move is tried: if the step cannot be made yet,
    // the answer is None and the caller has to ask again later.
    if (step >= TutorialStep::AddBall) {
        return TutorialMove(step) ? Move::Tutorial : Move::None;
    }
    if (stuck && Click(kNextLevel)) {
        return Move::NextLevel;
    }
    if (MergeMove()) {
        return Move::Merge;
    }
    if (UpgradeMove()) {
        return Move::Upgrade;
    }
    // A tray pad is another pop in every attempt: worth more than the pads behind it.
    if (SlotMove(true)) {
        return Move::Slot;
    }
    const PadLevels levels = SlotLevels();
    const bool pad_free = std::find(levels.begin(), levels.end(), kEmpty) != levels.end();
    if (pad_free && Click(kAddBall)) {
        return Move::AddBall;
    }
    // The tray pads were tried above, so what this can still find is an affordable pad behind
    // them. With a pad free but no pop bought, it is skipped and the bot goes on to play.
    if (!pad_free && SlotMove()) {
        return Move::Slot;
    }
    return Click(kPlay) ? Move::Play : Move::None;
}

bool MenuBot::TutorialMove(std::int32_t step) {
    switch (step) {
        case TutorialStep::AddBall:
            return Click(kAddBall);
        case TutorialStep::Merge:
            return MergeMove();
        case TutorialStep::Upgrade:
            return UpgradeMove();
        case TutorialStep::SlotPurchase:
            return SlotMove();
        default:
            return false;
    }
}

// Looks for two pads with equal levels, from the highest level down. With levels 2, 0, 2, 0 on the
// first four pads and the rest empty, level 2 matches first and pad 2 is dragged onto pad 0; the
// pair of zeros waits for a later move.
bool MenuBot::MergeMove() {
    const PadLevels levels = SlotLevels();
    // The highest pair first: it makes the pop worth most.
    for (std::int32_t level = *std::max_element(levels.begin(), levels.end()); level >= 0; --level) {
        int first = -1;
        for (int slot = 0; slot < Registry::MergeSlotCount; ++slot) {
            if (levels[static_cast<std::size_t>(slot)] != level) {
                continue;
            }
            if (first < 0) {
                first = slot;
            } else {
                // Onto the lower pad, so the merged pop lands in the tray when it can.
                Drag(slot, first);
                return true;
            }
        }
    }
    return false;
}

bool MenuBot::UpgradeMove() {
    const std::array<std::int32_t, kUpgradeCount> levels = UpgradeLevels();
    std::array<int, kUpgradeCount> order{};
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps equal levels in button order: levels 3, 1, 2, 1 give the order 1, 3, 2,
    // 0. The first successful press ends the search, so one call buys at most one upgrade.
    std::stable_sort(order.begin(), order.end(), [&levels](int a, int b) {
        return levels[static_cast<std::size_t>(a)] < levels[static_cast<std::size_t>(b)];
    });
    return std::any_of(order.begin(), order.end(), [this](int type) { return Click(UpgradePath(type)); });
}

bool MenuBot::SlotMove(bool trayOnly) {
    const PadLevels levels = SlotLevels();
    const std::int32_t coins = contexts_.data().hasCurrency() ? contexts_.data().currency().Count : 0;
    int cheapest = -1;
    for (int slot = 0; slot < (trayOnly ? kTraySlots : Registry::MergeSlotCount); ++slot) {
        const std::int32_t price = MergeSlotsScene::kPrices[static_cast<std::size_t>(slot)];
        // The strict comparison keeps the lower pad when two prices are equal.
        if (levels[static_cast<std::size_t>(slot)] == kLocked && price <= coins &&
            (cheapest < 0 || price < MergeSlotsScene::kPrices[static_cast<std::size_t>(cheapest)])) {
            cheapest = slot;
        }
    }
    if (cheapest < 0) {
        return false;
    }
    Tap(cheapest);
    return true;
}

void MenuBot::Drag(int fromSlot, int toSlot) {
    glm::vec3 to = PopOverPad(toSlot);
    // The carried pop floats ahead of the finger, so the finger stops short of the pad.
    to.z -= MergeSlotInput::kDragOffsetZ;
    gesture_ = Gesture{PopOverPad(fromSlot), to, 0, kDragFrames};
    ContinueGesture();
}

void MenuBot::Tap(int slot) {
    const glm::vec3 pad = MergeSlotsScene::PadPosition(slot);
    // With zero travel frames, the press goes out now and the release on the next call; the move
    // branch, which divides by the frame count, is never reached.
    gesture_ = Gesture{pad, pad, 0, 0};
    ContinueGesture();
}

// Queues one pointer event per call. A drag of 10 frames takes 12 calls: the press at frame 0,
// moves at frames 1 to 10 covering 0.1 to 1.0 of the way, then the release.
void MenuBot::ContinueGesture() {
    if (!gesture_) {
        return;
    }
    Gesture& gesture = *gesture_;
    // Projected anew on each call, so the pointer stays on its world point even if the camera
    // changes during the gesture.
    const auto screen = [this](glm::vec3 world) {
        const glm::vec3 point = engine_.camera().WorldToScreenPoint(world);
        return glm::vec2(point.x, point.y);
    };
    if (gesture.frame == 0) {
        backend_.QueuePointerPress(screen(gesture.from));
    } else if (gesture.frame <= gesture.frames) {
        const float along = static_cast<float>(gesture.frame) / static_cast<float>(gesture.frames);
        backend_.QueuePointerMove(screen(gesture.from + (gesture.to - gesture.from) * along));
    } else {
        backend_.QueuePointerRelease(screen(gesture.to));
        gesture_.reset();
        // Returns before the increment because the reference points into the optional that has
        // just been emptied.
        return;
    }
    ++gesture.frame;
}

bool MenuBot::Click(const std::string& path) {
    return CanvasPath::Press(engine_.canvas(), backend_, path);
}

std::array<std::int32_t, 4> MenuBot::UpgradeLevels() {
    // The position in this list is the number UpgradePath puts in the button's name, so the order
    // must match the buttons.
    return {Registry::MultiplierLevel(), Registry::BallCountLevel(), Registry::PopSizeLevel(),
            Registry::PopTimeLevel()};
}

MenuBot::PadLevels MenuBot::SlotLevels() {
    PadLevels levels{};
    for (int slot = 0; slot < Registry::MergeSlotCount; ++slot) {
        levels[static_cast<std::size_t>(slot)] = Registry::GetMergeSlotLevel(slot);
    }
    return levels;
}
