/*
 * Builds matchers, tests entities against them and prints them. The factories and NoneOf fill the
 * three index lists and then call Refresh, which puts the lists in the sorted form that comparison
 * relies on and rebuilds the combined index list. Matches reads the three lists, while merging
 * other matchers reads their combined one.
 */
#include "ecs/framework/Matcher.h"

#include <algorithm>

#include "ecs/framework/EntityInline.h"

namespace ecs {
namespace {

void SortUnique(std::vector<int>& indices) {
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
}

std::vector<int> MergedIndices(std::span<const Matcher* const> matchers) {
    std::vector<int> merged;
    for (const Matcher* matcher : matchers) {
        // Takes the combined list, so an index counts here whatever its role was in the source
        // matcher, even an excluded one.
        merged.insert(merged.end(), matcher->indices().begin(), matcher->indices().end());
    }
    SortUnique(merged);
    return merged;
}

void AppendNames(std::string& text, std::string_view label, const std::vector<int>& indices,
                 std::span<const std::string_view> names) {
    text += label;
    text += '(';
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        const auto index = static_cast<std::size_t>(indices[i]);
        // Without a name for an index its number is printed: with two names, index 5 appears as 5.
        text += index < names.size() ? std::string(names[index]) : std::to_string(indices[i]);
    }
    text += ')';
}

}  // namespace

Matcher Matcher::AllOf(std::initializer_list<int> indices) {
    Matcher matcher;
    matcher.allOf_.assign(indices.begin(), indices.end());
    matcher.Refresh();
    return matcher;
}

Matcher Matcher::AnyOf(std::initializer_list<int> indices) {
    Matcher matcher;
    matcher.anyOf_.assign(indices.begin(), indices.end());
    matcher.Refresh();
    return matcher;
}

Matcher Matcher::AllOf(std::span<const Matcher* const> matchers) {
    Matcher matcher;
    matcher.allOf_ = MergedIndices(matchers);
    if (!matchers.empty()) {
        // Only the first matcher's names are taken, and as a span, so the names must outlive this
        // matcher too.
        matcher.componentNames_ = matchers.front()->componentNames_;
    }
    matcher.Refresh();
    return matcher;
}

Matcher Matcher::AnyOf(std::span<const Matcher* const> matchers) {
    Matcher matcher;
    matcher.anyOf_ = MergedIndices(matchers);
    if (!matchers.empty()) {
        matcher.componentNames_ = matchers.front()->componentNames_;
    }
    matcher.Refresh();
    return matcher;
}

Matcher& Matcher::NoneOf(std::initializer_list<int> indices) {
    noneOf_.insert(noneOf_.end(), indices.begin(), indices.end());
    Refresh();
    return *this;
}

Matcher& Matcher::NoneOf(std::span<const Matcher* const> matchers) {
    // Merged into a separate vector first, so that a matcher may be passed to its own NoneOf.
    const auto merged = MergedIndices(matchers);
    noneOf_.insert(noneOf_.end(), merged.begin(), merged.end());
    Refresh();
    return *this;
}

// Must follow every change to the three lists. Equality compares them element by element, so {3,
// 1, 3} has to become {1, 3} to equal a matcher built from {1, 3}.
void Matcher::Refresh() {
    SortUnique(allOf_);
    SortUnique(anyOf_);
    SortUnique(noneOf_);
    indices_ = allOf_;
    indices_.insert(indices_.end(), anyOf_.begin(), anyOf_.end());
    indices_.insert(indices_.end(), noneOf_.begin(), noneOf_.end());
    SortUnique(indices_);
    // A group found earlier belongs to the old conditions and must not be returned for the new
    // ones.
    groupCache_ = {};
}

bool Matcher::Matches(const Entity& entity) const {
    const auto has = [&entity](int index) { return entity.HasComponent(index); };
    // An empty anyOf_ sets no condition; std::any_of on an empty list would be false and reject
    // every entity.
    return std::all_of(allOf_.begin(), allOf_.end(), has) &&
           (anyOf_.empty() || std::any_of(anyOf_.begin(), anyOf_.end(), has)) &&
           std::none_of(noneOf_.begin(), noneOf_.end(), has);
}

std::string Matcher::ToString() const {
    std::string text;
    const auto append_part = [&](std::string_view label, const std::vector<int>& indices) {
        if (indices.empty()) {
            return;
        }
        if (!text.empty()) {
            text += '.';
        }
        AppendNames(text, label, indices, componentNames_);
    };
    // Empty lists leave no trace, so without names the result looks like AllOf(1, 3).NoneOf(5).
    append_part("AllOf", allOf_);
    append_part("AnyOf", anyOf_);
    append_part("NoneOf", noneOf_);
    return text;
}

}  // namespace ecs
