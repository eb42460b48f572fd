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
    static Matcher AllOf(std::initializer_list<int> indices);
    static Matcher AnyOf(std::initializer_list<int> indices);
    // Merges the indices of the given matchers (each usually a single component).
    static Matcher AllOf(std::span<const Matcher* const> matchers);
    static Matcher AnyOf(std::span<const Matcher* const> matchers);

    Matcher& NoneOf(std::initializer_list<int> indices);
    Matcher& NoneOf(std::span<const Matcher* const> matchers);
    Matcher& NoneOf(const Matcher& matcher) {
        const Matcher* const single[] = {&matcher};
        return NoneOf(single);
    }

    [[nodiscard]] bool Matches(const Entity& entity) const;

    [[nodiscard]] const std::vector<int>& allOfIndices() const { return allOf_; }
    [[nodiscard]] const std::vector<int>& anyOfIndices() const { return anyOf_; }
    [[nodiscard]] const std::vector<int>& noneOfIndices() const { return noneOf_; }
    // Every index the matcher looks at, ascending and without repeats.
    [[nodiscard]] const std::vector<int>& indices() const { return indices_; }

    // Names used when printing, in the order of the context's component indices.
    void componentNames(std::span<const std::string_view> names) { componentNames_ = names; }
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
