/*
 * Forwards reads, writes and deletions to an in-memory store and adds one to the caller's counter
 * on each Checkpoint. The counter lives outside, so a test can read it after handing the store to
 * an engine, and it must outlive the store.
 */
#pragma once

#include "engine/services/IKeyValueStore.h"
#include "engine/services/MemoryKeyValueStore.h"

// Keeps values in memory and counts the checkpoints asked of it.
class CheckpointCountingStore final : public engine::IKeyValueStore {
  public:
    // The counter is not reset here; the caller chooses its starting value.
    explicit CheckpointCountingStore(int& checkpoints) : checkpoints_(checkpoints) {}
    std::optional<std::int32_t> GetInt(std::string_view key) const override { return values_.GetInt(key); }
    std::optional<std::string> GetString(std::string_view key) const override {
        return values_.GetString(key);
    }
    bool HasKey(std::string_view key) const override { return values_.HasKey(key); }
    void SetInt(std::string_view key, std::int32_t value) override { values_.SetInt(key, value); }
    void SetString(std::string_view key, std::string_view value) override { values_.SetString(key, value); }
    void DeleteKey(std::string_view key) override { values_.DeleteKey(key); }
    void DeleteAll() override { values_.DeleteAll(); }
    // Left out of the count, so the number stands for checkpoints alone.
    void Save() override {}
    void Checkpoint() override { ++checkpoints_; }

  private:
    engine::MemoryKeyValueStore values_;
    int& checkpoints_;
};
