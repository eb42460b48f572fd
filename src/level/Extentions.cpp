/*
 * Shared helpers without state of their own: they work on the contexts, the Registry store or the
 * random source passed in. Resetting a level rewrites the store that the next tray is built from.
 * The sound, particle and haptic helpers only create entities carrying a request, leaving the
 * playing to other systems. The coin label is built on the short number format.
 */
#include "level/Extentions.h"

#include <algorithm>
#include <cstdio>

#include "engine/services/Random.h"
#include "engine/tween/TweenManager.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"

namespace {

constexpr float SoundLifetime = 1.5F;
constexpr int HighestSlot3Level = 6;
constexpr std::int32_t LockedSlot = -2;
constexpr std::int32_t EmptySlot = -1;

// Uniform in [min, max] with both ends reachable: 2^24 + 1 equally likely steps.
float InclusiveRange(engine::Random& random, float min, float max) {
    // The negated test also catches a NaN bound, which would fail a plain max <= min.
    if (!(max > min)) {
        return min;
    }
    // A float holds every whole number up to 2^24 exactly, so no step is lost in the conversion
    // and the last one gives exactly 1.
    constexpr std::int32_t Steps = 1 << 24;
    const float unit = static_cast<float>(random.Int(0, Steps + 1)) / static_cast<float>(Steps);
    // Rounding in the sum can land just above max, so the result is capped.
    return std::min(min + unit * (max - min), max);
}

// A slot of the tray that held a pop stays open for the next level; one that did not is locked again.
std::int32_t ReopenedSlot(std::int32_t value) {
    // An open but empty slot (-1) is locked as well: 3 becomes -1, while -1 and -2 both become -2.
    return value >= 0 ? EmptySlot : LockedSlot;
}

}  // namespace

void Extentions::ResetLevelData(Contexts& contexts) {
    contexts.data().ReplaceCurrency(0);
    Registry::MultiplierLevel(0);
    Registry::PopSizeLevel(0);
    Registry::BallCountLevel(0);
    Registry::PopTimeLevel(0);
    Registry::AddedBallCount(0);

    Registry::SetMergeSlotLevel(0, ReopenedSlot(Registry::GetMergeSlotLevel(0)));
    // Values from 0 up are pops, and slots 0 and 2 both end below zero here, so this one keeps the
    // next tray from being empty.
    Registry::SetMergeSlotLevel(1, 0);
    Registry::SetMergeSlotLevel(2, ReopenedSlot(Registry::GetMergeSlotLevel(2)));
    // Reads the level number before it advances: leaving level 4 stores 4, leaving level 9 stores
    // 6.
    Registry::SetMergeSlotLevel(3, std::clamp(Registry::LevelNo(), 0, HighestSlot3Level));
    for (int slot = 4; slot < Registry::MergeSlotCount; ++slot) {
        Registry::SetMergeSlotLevel(slot, EmptySlot);
    }
}

std::string_view Extentions::CoinsLabel(Label& label, std::string_view caption, std::int32_t coins) {
    // The caption need not end in a null character, so its length is passed as the precision.
    const int written = std::snprintf(label.data(), label.size(), "%.*s $%s", static_cast<int>(caption.size()),
                                      caption.data(), NumberToString(coins).c_str());
    // snprintf returns the length it wanted, or a negative value on failure. With 40 chars of
    // room, a wanted 50 is cut to the 39 really written, and a failure gives an empty view.
    return {label.data(), static_cast<std::size_t>(std::clamp(written, 0, static_cast<int>(label.size()) - 1))};
}

std::string Extentions::NumberToString(std::int32_t x) {
    if (x < 1000) {
        return std::to_string(x);
    }
    // 64 bits wide, as the largest x times 100 would overflow 32 bits.
    std::int64_t divisor = 1'000'000'000;
    char suffix = 'B';
    if (x < 1'000'000) {
        divisor = 1000;
        suffix = 'K';
    } else if (x < 1'000'000'000) {
        divisor = 1'000'000;
        suffix = 'M';
    }
    // Rounded to hundredths in integers, so 1005 shows as 1.01K on every platform.
    const std::int64_t hundredths = (static_cast<std::int64_t>(x) * 100 + divisor / 2) / divisor;
    std::string text = std::to_string(hundredths / 100);
    // For 1500 there are 150 hundredths, so 50 remain and "1.5K" results; for 1005 there are 101,
    // and the zero tens digit must be written to give "1.01K".
    const auto decimals = static_cast<int>(hundredths % 100);
    if (decimals != 0) {
        text += '.';
        text += static_cast<char>('0' + decimals / 10);
        if (decimals % 10 != 0) {
            text += static_cast<char>('0' + decimals % 10);
        }
    }
    text += suffix;
    return text;
}

glm::vec3 Extentions::RandomVector3(engine::Random& random, float minX, float maxX, float minY, float maxY,
                                    float minZ, float maxZ) {
    // Separate statements fix the order of the draws, so a given random sequence yields the same
    // vector.
    const float x = InclusiveRange(random, minX, maxX);
    const float y = InclusiveRange(random, minY, maxY);
    const float z = InclusiveRange(random, minZ, maxZ);
    return {x, y, z};
}

GameEntity* Extentions::CreateSoundEntity(Contexts& contexts, const glm::vec3& position,
                                          std::string_view name) {
    // Returns before any entity exists, so a caller that uses the result must check it for null.
    if (!Registry::SoundOn()) {
        return nullptr;
    }
    GameEntity* entity = contexts.game().CreateEntity();
    entity->AddPosition(position);
    entity->AddAsset(std::string(name));
    entity->isSound(true);
    entity->AddDelayedDestroy(SoundLifetime);
    return entity;
}

GameEntity& Extentions::CreateParticleEntity(Contexts& contexts, const glm::vec3& position,
                                             std::string_view name) {
    GameEntity* entity = contexts.game().CreateEntity();
    entity->AddPosition(position);
    entity->AddRotation(glm::vec3(0.0F));
    entity->AddParticle(false, glm::vec4(1.0F));
    entity->AddAsset(std::string(name));
    return *entity;
}

void Extentions::RequestHaptic(Contexts& contexts, engine::HapticPreset preset) {
    // Each call makes its own entity, so several requests can stand side by side without one
    // replacing another.
    contexts.haptic().CreateEntity()->AddHapticRequest(preset);
}

bool Extentions::IsTweening(const engine::TweenManager& tweens, const engine::Transform& transform) {
    // Asks by address, so the caller must pass the tweened transform itself, not a copy.
    return tweens.IsTweening(&transform);
}

// Part of the game's designed interface; nothing in the game calls it.
GameEntity& Extentions::CreateGameEntity(Contexts& contexts, const glm::vec3& position,
                                         const glm::vec3& rotation, const glm::vec3& scale) {
    GameEntity* entity = contexts.game().CreateEntity();
    entity->AddPosition(position);
    entity->AddRotation(rotation);
    entity->AddScale(scale);
    return *entity;
}

// Part of the game's designed interface; nothing in the game calls it.
GameEntity& Extentions::ReplacePRS(GameEntity& entity, const glm::vec3& position, const glm::vec3& rotation,
                                   const glm::vec3& scale) {
    entity.ReplacePosition(position);
    entity.ReplaceRotation(rotation);
    entity.ReplaceScale(scale);
    return entity;
}
