#include "engine/platform/CommandLine.h"

#include <algorithm>
#include <cassert>

namespace engine {

void CommandLine::AddFlag(std::string name, std::string help, std::function<void()> seen) {
    assert(Find(name, false) == nullptr);
    entries_.push_back(Entry{std::move(name), {}, std::move(help), std::move(seen), {}, false});
}

void CommandLine::AddOption(std::string name, std::string valueName, std::string help, ValueHandler value) {
    assert(Find(name, false) == nullptr && !valueName.empty());
    entries_.push_back(
        Entry{std::move(name), std::move(valueName), std::move(help), {}, std::move(value), false});
}

void CommandLine::AddCommand(std::string name, std::string help, std::function<void()> seen) {
    assert(Find(name, true) == nullptr);
    entries_.push_back(Entry{std::move(name), {}, std::move(help), std::move(seen), {}, true});
}

const CommandLine::Entry* CommandLine::Find(std::string_view name, bool command) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.command == command && entry.name == name;
    });
    return found == entries_.end() ? nullptr : &*found;
}

Status CommandLine::Parse(int argc, const char* const* argv) {
    bool had_command = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!argument.starts_with("--") && had_command && operand_) {
            operand_(argument);
            continue;
        }
        if (!argument.starts_with("--")) {
            const Entry* command = Find(argument, true);
            if (command == nullptr) {
                return Status::Error("unexpected argument '" + std::string(argument) + "'");
            }
            if (had_command) {
                return Status::Error("only one command may be given, '" + std::string(argument) +
                                     "' is a second");
            }
            had_command = true;
            command->seen();
            continue;
        }
        const auto equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const Entry* entry = Find(name, false);
        if (entry == nullptr) {
            return Status::Error("unknown option '" + std::string(name) + "'");
        }
        if (!entry->value) {
            if (equals != std::string_view::npos) {
                return Status::Error(std::string(name) + " takes no value");
            }
            entry->seen();
            continue;
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            return Status::Error(std::string(name) + " needs a value: " + std::string(name) + " " +
                                 entry->valueName);
        }
        const std::string problem = entry->value(value);
        if (!problem.empty()) {
            return Status::Error(std::string(name) + " " + problem + ", not '" + std::string(value) + "'");
        }
    }
    return Status::Ok();
}

std::string CommandLine::HelpText() const {
    std::string text = "Usage: " + program_ + " [command] [options]\n";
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
            std::string left = "  " + entry.name + (entry.valueName.empty() ? "" : " " + entry.valueName);
            left.resize(std::max<std::size_t>(left.size() + 2, 24), ' ');
            text += left + entry.help + "\n";
        }
    }
    return text;
}

}  // namespace engine
