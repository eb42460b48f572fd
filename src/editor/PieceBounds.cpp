/*
 * Brings the members of a piece back into the ranges given by the loader's tables. Bounded picks
 * the record type held in the piece, BoundedRecord walks that type's table, and overload
 * resolution chooses the Bound that fits each member.
 */
#include "editor/PieceBounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/ConfigMembers.h"

namespace {

float Clamped(float value, const MemberBounds& bounds) {
    const auto min = static_cast<float>(bounds.min);
    const auto max = static_cast<float>(bounds.max);
    if (value < min || (bounds.minExclusive && value <= min)) {
        // With an exclusive minimum of 0, both 0 and -1 become the smallest float above 0, as 0
        // itself would be refused.
        return bounds.minExclusive ? std::nextafter(min, std::numeric_limits<float>::infinity()) : min;
    }
    return std::min(value, max);
}

void Bound(float& value, const MemberBounds& bounds) {
    value = Clamped(value, bounds);
}

void Bound(std::int32_t& value, const MemberBounds& bounds) {
    // A double holds each 32-bit integer exactly, and narrowing the bounds to that range keeps the
    // cast back from overflowing.
    const double clamped = std::clamp(static_cast<double>(value), std::max(bounds.min, -2147483648.0),
                                      std::min(bounds.max, 2147483647.0));
    value = static_cast<std::int32_t>(clamped);
}

// The loader holds each of the three numbers to the lower bound.
void Bound(glm::vec3& value, const MemberBounds& bounds) {
    const auto min = static_cast<float>(bounds.min);
    value = glm::vec3(std::max(value.x, min), std::max(value.y, min), std::max(value.z, min));
}

void Bound(std::vector<Obstacles>& ring, const MemberBounds& bounds) {
    if (ring.size() > bounds.maxCount) {
        // Surplus obstacles are dropped from the end; the earlier ones keep their order.
        ring.resize(bounds.maxCount);
    }
}

// Flags and shapes hold nothing out of range; no level record holds any other kind.
template <typename Other>
void Bound(Other& /*value*/, const MemberBounds& /*bounds*/) {}

// The record is taken by value, so the caller's piece stays as it was.
template <typename Record>
Record BoundedRecord(Record record) {
    for (const ConfigMember<Record>& member : ConfigMembers::Of<Record>()) {
        std::visit([&](auto field) { Bound(record.*field, member.bounds); }, member.field);
    }
    return record;
}

}  // namespace

Piece PieceBounds::Bounded(const Piece& piece) {
    return std::visit([](const auto& record) { return Piece(BoundedRecord(record)); }, piece);
}
