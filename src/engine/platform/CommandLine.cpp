/*
 * Parses program arguments against a table of declared flags, options with values, and commands,
 * and builds the help text from the same table. Declarations come first, since aliases and
 * requirements must name existing entries. Parse then walks the arguments once, replacing aliases
 * and running each handler as its argument is met. Rules that span several arguments, what a
 * command takes and which option needs another, are checked after the walk. Handlers may therefore
 * have run even when Parse returns an error.
 */
#include "engine/platform/CommandLine.h"

#include <algorithm>

#include "engine/platform/Contract.h"

namespace engine {

void CommandLine::AddFlag(std::string name, std::string help, std::function<void()> seen,
                          std::string example) {
    // Looks among options only, so a command may share the name. The check has to come before the
    // name is moved into the entry.
    PC_ASSERT(Find(name, false) == nullptr, "each option is declared once");
    // A flag has no value handler, and TakeOption tells it from an option by that.
    entries_.push_back(
        Entry{std::move(name), {}, std::move(help), std::move(seen), {}, false, std::move(example), {}});
}

void CommandLine::AddOption(std::string name, std::string valueName, std::string help, ValueHandler value,
                            std::string example) {
    PC_ASSERT(Find(name, false) == nullptr && !valueName.empty(),
              "each option is declared once, with a value name");
    entries_.push_back(Entry{std::move(name),
                             std::move(valueName),
                             std::move(help),
                             {},
                             std::move(value),
                             false,
                             std::move(example),
                             {}});
}

void CommandLine::AddCommand(std::string name, std::string help, std::function<void()> seen,
                             std::string example, std::optional<std::vector<std::string>> takes) {
    PC_ASSERT(Find(name, true) == nullptr, "each option is declared once");
    entries_.push_back(Entry{std::move(name),
                             {},
                             std::move(help),
                             std::move(seen),
                             {},
                             true,
                             std::move(example),
                             std::move(takes)});
}

// The target must be declared already, as an option or a command. If the same alias is added
// twice, Spelled finds the first.
void CommandLine::AddAlias(std::string alias, std::string name) {
    PC_ASSERT(Find(name, false) != nullptr || Find(name, true) != nullptr,
              "only declared options are asked for");
    aliases_.emplace_back(std::move(alias), std::move(name));
}

// Both names must be options; what a command accepts is set by its takes list instead.
void CommandLine::AddRequirement(std::string name, std::string needed) {
    PC_ASSERT(Find(name, false) != nullptr && Find(needed, false) != nullptr,
              "only declared options are asked for");
    requirements_.emplace_back(std::move(name), std::move(needed));
}

const CommandLine::Entry* CommandLine::Find(std::string_view name, bool command) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.command == command && entry.name == name;
    });
    return found == entries_.end() ? nullptr : &*found;
}

// Compares the whole argument, so an alias joined to a value by '=' is not recognised; the value
// has to follow as the next argument. The view returned points into either the argument or
// aliases_.
std::string_view CommandLine::Spelled(std::string_view argument) const {
    const auto alias = std::find_if(aliases_.begin(), aliases_.end(),
                                    [&](const auto& pair) { return pair.first == argument; });
    return alias == aliases_.end() ? argument : std::string_view(alias->second);
}

// Each alias ends in a comma and space, ready to stand before the full name, as in "-h, --help".
std::string CommandLine::AliasesOf(const std::string& name) const {
    std::string spelled;
    for (const auto& [alias, of] : aliases_) {
        if (of == name) {
            spelled += alias + ", ";
        }
    }
    return spelled;
}

Status CommandLine::CheckTaken(const Entry& command, const std::vector<std::string>& given) const {
    // No list means the command accepts every option, while an empty list means it accepts none.
    if (!command.takes) {
        return Status::Ok();
    }
    const std::vector<std::string>& takes = *command.takes;
    for (const std::string& option : given) {
        if (std::find(takes.begin(), takes.end(), option) != takes.end()) {
            continue;
        }
        std::string listed;
        for (const std::string& taken : takes) {
            listed += (listed.empty() ? "" : ", ") + taken;
        }
        return Status::Error(command.name + " does not take " + option +
                             (listed.empty() ? " (it takes no options)" : " (it takes only " + listed + ")"));
    }
    return Status::Ok();
}

Status CommandLine::CheckRequirements(const std::vector<std::string>& given) const {
    const auto was_given = [&given](const std::string& name) {
        return std::find(given.begin(), given.end(), name) != given.end();
    };
    for (const auto& [name, needed] : requirements_) {
        // Works one way only: the needed option may be given without the one that depends on it.
        if (was_given(name) && !was_given(needed)) {
            std::string why = name;
            why.append(" applies only with ").append(needed);
            return Status::Error(std::move(why));
        }
    }
    return Status::Ok();
}

// The first word must name a command. Later words go to operand_ when it is set, even if they
// spell a command; without it, a second command or an unknown word is an error. command belongs to
// Parse and carries the choice from one call to the next.
Status CommandLine::TakeWord(std::string_view argument, const Entry*& command) const {
    if (command != nullptr && operand_) {
        operand_(argument);
        return Status::Ok();
    }
    const Entry* named = Find(argument, true);
    if (named == nullptr) {
        return Status::Error("unexpected argument '" + std::string(argument) + "'");
    }
    if (command != nullptr) {
        return Status::Error("only one command may be given, '" + std::string(argument) + "' is a second");
    }
    command = named;
    named->seen();
    return Status::Ok();
}

Status CommandLine::TakeOption(std::string_view argument, int argc, const char* const* argv, int& i,
                               std::vector<std::string>& given) const {
    // "--size=3" splits into "--size" and "3". Without '=' the position is npos, and substr then
    // yields the whole argument.
    const auto equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const Entry* entry = Find(name, false);
    if (entry == nullptr) {
        return Status::Error("unknown option '" + std::string(name) + "'");
    }
    // Aliases were replaced before this, so an alias and its full name count as the same option
    // given twice.
    if (std::find(given.begin(), given.end(), name) != given.end()) {
        return Status::Error(std::string(name) + " is given twice");
    }
    given.emplace_back(name);
    if (!entry->value) {
        if (equals != std::string_view::npos) {
            return Status::Error(std::string(name) + " takes no value");
        }
        entry->seen();
        return Status::Ok();
    }
    std::string_view value;
    // "--size=" passes an empty value to the handler rather than taking the next argument.
    if (equals != std::string_view::npos) {
        value = argument.substr(equals + 1);
    } else if (i + 1 < argc) {
        // Moves the loop index of Parse past the value, so it is not read again as an argument.
        // The value is taken as it stands, even if it begins with "--".
        value = argv[++i];
    } else {
        return Status::Error(std::string(name) + " needs a value: " + std::string(name) + " " +
                             entry->valueName);
    }
    // The handler returns an empty string to accept the value. Otherwise its text is set inside a
    // sentence: "must be a number" gives "--size must be a number, not 'x'".
    const std::string problem = entry->value(value);
    if (!problem.empty()) {
        return Status::Error(std::string(name) + " " + problem + ", not '" + std::string(value) + "'");
    }
    return Status::Ok();
}

Status CommandLine::Parse(int argc, const char* const* argv) {
    const Entry* given_command = nullptr;
    std::vector<std::string> given;
    // Starts at 1 because argv[0] holds the program's own name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = Spelled(argv[i]);
        // Only a leading "--" makes an option; anything else, a single dash included, is treated
        // as a word unless an alias turned it into an option.
        Status taken = argument.starts_with("--") ? TakeOption(argument, argc, argv, i, given)
                                                  : TakeWord(argument, given_command);
        if (!taken.ok()) {
            return taken;
        }
    }
    // Waits until the walk is over because options may stand before the command as well as after
    // it.
    if (given_command != nullptr) {
        if (Status taken = CheckTaken(*given_command, given); !taken.ok()) {
            return taken;
        }
    }
    return CheckRequirements(given);
}

std::string CommandLine::HelpText() const {
    std::string text = "Usage: " + program_ + " [command] [options]\n";
    // Two passes put commands ahead of options, each group in the order of declaration; a group
    // without entries gets no heading.
    for (const bool commands : {true, false}) {
        const bool any = std::any_of(entries_.begin(), entries_.end(),
                                     [&](const Entry& entry) { return entry.command == commands; });
        if (!any) {
            continue;
        }
        text += commands ? "\nCommands:\n" : "\nOptions:\n";
        for (const Entry& entry : entries_) {
            if (entry.command != commands) {
                continue;
            }
            std::string left = "  " + AliasesOf(entry.name) + entry.name +
                               (entry.valueName.empty() ? "" : " " + entry.valueName);
            // Help starts at column 24, or two spaces after a longer name: 10 characters are
            // padded to 24, while 30 become 32.
            left.resize(std::max<std::size_t>(left.size() + 2, 24), ' ');
            text += left + entry.help + "\n";
            if (!entry.example.empty()) {
                text += std::string(24, ' ') + "e.g. " + entry.example + "\n";
            }
        }
    }
    return text;
}

}  // namespace engine
