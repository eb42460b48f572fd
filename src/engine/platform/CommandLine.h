#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Status.h"

namespace engine {

// A small command-line parser: switches, options with one value ("--name
// VALUE" or "--name=VALUE") and sub-command words, each declared with its
// help line and a handler that takes what was given.
class CommandLine {
  public:
    // Checks and stores a value; answers an error text, or empty when fine.
    using ValueHandler = std::function<std::string(std::string_view value)>;

    explicit CommandLine(std::string program) : program_(std::move(program)) {}

    void AddFlag(std::string name, std::string help, std::function<void()> seen);
    void AddOption(std::string name, std::string valueName, std::string help, ValueHandler value);
    // A word such as "validate"; at most one may be given.
    void AddCommand(std::string name, std::string help, std::function<void()> seen);
    // Takes the plain words after a command (such as the files to validate);
    // without it such words are errors.
    void AcceptOperands(std::function<void(std::string_view operand)> operand) {
        operand_ = std::move(operand);
    }

    // Runs the handlers of the arguments after argv[0] in order. The error
    // message names the argument and what was wrong with it, in one line.
    Status Parse(int argc, const char* const* argv);

    // The usage text for --help.
    [[nodiscard]] std::string HelpText() const;

  private:
    struct Entry {
        std::string name;
        std::string valueName;  // empty for flags and commands
        std::string help;
        std::function<void()> seen;
        ValueHandler value;
        bool command = false;
    };

    const Entry* Find(std::string_view name, bool command) const;

    std::string program_;
    std::vector<Entry> entries_;
    std::function<void(std::string_view)> operand_;
};

}  // namespace engine
