#pragma once

#include <cstdint>
#include <span>

#include "config/ConfigMember.h"
#include "config/GameConfigData.h"
#include "engine/platform/Contract.h"

// The members of every configuration record, each listed once with its field and what it
// may hold, in file order. The loader reads by these tables and refuses by their bounds;
// the validator checks through the loader, so both go by the same list.
class ConfigMembers {
  public:
    // An upgrade's three members: the value it shows at level L is base + perLevel x L for
    // L from 0 to maxLevel - 1, and every one of those must keep the base's bounds.
    struct Upgrade {
        float GameConfigData::*base;
        float GameConfigData::*perLevel;
        std::int32_t GameConfigData::*maxLevel;
    };

    ConfigMembers() = delete;

    // The table of Record: GameConfigData, Material, CurveKey or a level record.
    template <typename Record>
    [[nodiscard]] static std::span<const ConfigMember<Record>> Of();
    [[nodiscard]] static std::span<const Upgrade> Upgrades();

    // The row of the table of Record that fills `field`, which must have one.
    template <typename Record, typename Value>
    [[nodiscard]] static const ConfigMember<Record>& Filling(Value Record::*field) {
        const auto members = Of<Record>();
        const auto* row = members.data();
        while (row != members.data() + members.size() && !Fills(*row, field)) {
            ++row;
        }
        PC_ASSERT(row != members.data() + members.size(), "every field read has its row in the table");
        return *row;
    }

  private:
    template <typename Record, typename Value>
    [[nodiscard]] static bool Fills(const ConfigMember<Record>& member, Value Record::*field) {
        const auto* same = std::get_if<Value Record::*>(&member.field);
        return same != nullptr && *same == field;
    }
};
