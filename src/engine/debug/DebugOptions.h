#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The pages that game code adds to the debug console: whole-number properties
// and actions under a category, and read-only lines. The console shows and
// edits them; what they do is the game's business.
class DebugOptions {
  public:
    struct IntProperty {
        std::string name;         // the game's name for it
        std::string displayName;  // what the console shows
        std::string category;     // empty: listed before every category
        std::optional<int> minimum;
        std::optional<int> maximum;
        std::function<int()> read;
        std::function<void(int)> write;
    };
    struct Action {
        std::string name;
        std::string displayName;
        std::string category;
        std::function<void()> run;
    };
    // A line of state (a count, a stage); `text` fills the given string.
    struct Readout {
        std::string label;
        std::function<void(std::string& text)> text;
    };

    void Add(IntProperty property);
    void Add(Action action);
    void Add(Readout readout);

    [[nodiscard]] const std::vector<IntProperty>& properties() const { return properties_; }
    [[nodiscard]] const std::vector<Action>& actions() const { return actions_; }
    [[nodiscard]] const std::vector<Readout>& readouts() const { return readouts_; }
    // The categories of properties and actions: the empty one first when used,
    // then the others in the order they first appeared.
    [[nodiscard]] const std::vector<std::string>& categories() const { return categories_; }

    // By the game's name; null when there is none.
    [[nodiscard]] const IntProperty* FindProperty(std::string_view name) const;
    [[nodiscard]] const Action* FindAction(std::string_view name) const;

    // Writes `value` kept within the property's range.
    static void Write(const IntProperty& property, int value);

  private:
    void NoteCategory(const std::string& category);

    std::vector<IntProperty> properties_;
    std::vector<Action> actions_;
    std::vector<Readout> readouts_;
    std::vector<std::string> categories_;
};

}  // namespace engine
