#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ecs {

class Entity;
class GroupBase;

// Which entities a group holds: all of some components, any of others, none
// of a third set. Matchers compare by their index sets, so two equal matchers
// share one group in a context.
class Matcher {
  public:
    // Matches entities that have every one of the component indices.
    static Matcher AllOf(std::initializer_list<int> indices);
    // Matches entities that have at least one of the component indices.
    static Matcher AnyOf(std::initializer_list<int> indices);
    // Merges the indices of the given matchers (each usually a single component).
    static Matcher AllOf(std::span<const Matcher* const> matchers);
    static Matcher AnyOf(std::span<const Matcher* const> matchers);

    // Adds indices the entity must not have; answers this matcher.
    Matcher& NoneOf(std::initializer_list<int> indices);
    Matcher& NoneOf(std::span<const Matcher* const> matchers);
    Matcher& NoneOf(const Matcher& matcher) {
        const Matcher* const single[] = {&matcher};
        return NoneOf(single);
    }

    // All of the all-of set, one of the any-of set (when it has any) and none of the none-of set.
    [[nodiscard]] bool Matches(const Entity& entity) const;

    // The three sets, each ascending without repeats.
    [[nodiscard]] const std::vector<int>& allOfIndices() const { return allOf_; }
    [[nodiscard]] const std::vector<int>& anyOfIndices() const { return anyOf_; }
    [[nodiscard]] const std::vector<int>& noneOfIndices() const { return noneOf_; }
    // Every index the matcher looks at, ascending and without repeats.
    [[nodiscard]] const std::vector<int>& indices() const { return indices_; }

    // Names used when printing, in the order of the context's component indices.
    void componentNames(std::span<const std::string_view> names) { componentNames_ = names; }
    // "AllOf(A, B).NoneOf(C)", with component names once they are given, indices otherwise.
    [[nodiscard]] std::string ToString() const;

    bool operator==(const Matcher& other) const {
        return allOf_ == other.allOf_ && anyOf_ == other.anyOf_ && noneOf_ == other.noneOf_;
    }

    // The group a long-lived matcher found last, so that a context answers the
    // same matcher again without a lookup. Keyed by the context's serial number
    // because contexts may come and go (tests build many).
    struct GroupCache {
        std::uint64_t contextSerial = 0;
        GroupBase* group = nullptr;
    };
    // Written by the context that answers the matcher's group.
    GroupCache& groupCache() const { return groupCache_; }

  private:
    void Refresh();

    std::vector<int> allOf_;
    std::vector<int> anyOf_;
    std::vector<int> noneOf_;
    std::vector<int> indices_;
    std::span<const std::string_view> componentNames_;
    mutable GroupCache groupCache_;
};

}  // namespace ecs
