/*
 * Pending writes sit in the first used_ entries of a vector, where Slot keeps one entry per key by
 * linear scan.
 */
#include "engine/services/detail/PendingWrites.h"

namespace engine {

PendingWrites::Entry& PendingWrites::Slot(std::string_view key) {
    for (std::size_t i = 0; i < used_; ++i) {
        if (entries_[i].key == key) {
            return entries_[i];
        }
    }
    if (used_ == entries_.size()) {
        entries_.emplace_back();
    }
    // A reused entry still holds its old kind, number and text, so the caller must set the kind
    // and its value.
    Entry& entry = entries_[used_++];
    entry.key.assign(key);
    return entry;
}

void PendingWrites::SetInt(std::string_view key, std::int32_t value) {
    Entry& entry = Slot(key);
    entry.kind = Kind::Int;
    entry.number = value;
}

void PendingWrites::SetText(std::string_view key, std::string_view value) {
    Entry& entry = Slot(key);
    entry.kind = Kind::Text;
    entry.text.assign(value);
}

void PendingWrites::Delete(std::string_view key) {
    // The entry stays, so Find returns a deletion rather than null.
    Slot(key).kind = Kind::Deleted;
}

void PendingWrites::Wipe() {
    // Writes made after this refill from entry 0 while wiped_ stays true.
    used_ = 0;
    wiped_ = true;
}

const PendingWrites::Entry* PendingWrites::Find(std::string_view key) const {
    for (std::size_t i = 0; i < used_; ++i) {
        if (entries_[i].key == key) {
            return &entries_[i];
        }
    }
    return nullptr;
}

void PendingWrites::Clear() {
    used_ = 0;
    wiped_ = false;
}

}  // namespace engine
