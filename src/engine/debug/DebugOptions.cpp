/*
 * Collects the properties, actions and readouts a debug console offers, and finds properties and
 * actions by name. Adding a property or action also records its category, while a readout adds
 * none.
 */
#include "engine/debug/DebugOptions.h"

#include <algorithm>

namespace engine {

void DebugOptions::Add(IntProperty property) {
    NoteCategory(property.category);
    properties_.push_back(std::move(property));
}

void DebugOptions::Add(Action action) {
    NoteCategory(action.category);
    actions_.push_back(std::move(action));
}

void DebugOptions::Add(Readout readout) {
    readouts_.push_back(std::move(readout));
}

void DebugOptions::NoteCategory(const std::string& category) {
    // Each category is kept once, in the order it first appeared.
    if (std::find(categories_.begin(), categories_.end(), category) != categories_.end()) {
        return;
    }
    // Options without a category are listed before every category.
    categories_.insert(category.empty() ? categories_.begin() : categories_.end(), category);
}

const DebugOptions::IntProperty* DebugOptions::FindProperty(std::string_view name) const {
    const auto found = std::find_if(properties_.begin(), properties_.end(),
                                    [name](const auto& p) { return p.name == name; });
    // Where names repeat, the one added first is found.
    return found == properties_.end() ? nullptr : &*found;
}

const DebugOptions::Action* DebugOptions::FindAction(std::string_view name) const {
    const auto found =
        std::find_if(actions_.begin(), actions_.end(), [name](const auto& a) { return a.name == name; });
    return found == actions_.end() ? nullptr : &*found;
}

void DebugOptions::Write(const IntProperty& property, int value) {
    // The value is clamped before the property's own writer sees it: with limits 0 and 10, 15 is
    // written as 10. A missing limit leaves that side open.
    if (property.minimum) {
        value = std::max(value, *property.minimum);
    }
    if (property.maximum) {
        value = std::min(value, *property.maximum);
    }
    property.write(value);
}

}  // namespace engine
