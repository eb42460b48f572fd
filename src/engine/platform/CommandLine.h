#pragma once

#include <functional>
#include <optional>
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

    // `example` is one whole command line that uses the entry, shown under it in the help.
    void AddFlag(std::string name, std::string help, std::function<void()> seen, std::string example = {});
    void AddOption(std::string name, std::string valueName, std::string help, ValueHandler value,
                   std::string example = {});
    // A word such as "validate"; at most one may be given. With `takes`, the
    // command refuses every option outside that list.
    void AddCommand(std::string name, std::string help, std::function<void()> seen, std::string example = {},
                    std::optional<std::vector<std::string>> takes = std::nullopt);
    // Another spelling of an entry, such as "-h" for "--help".
    void AddAlias(std::string alias, std::string name);
    // Option `name` means something only beside option `needed`: given without it, it is refused.
    void AddRequirement(std::string name, std::string needed);
    // Takes the plain words after a command (such as the files to validate);
    // without it such words are errors.
    void AcceptOperands(std::function<void(std::string_view operand)> operand) {
        operand_ = std::move(operand);
    }

    // Runs the handlers of the arguments after argv[0] in order. The error
    // message names the argument and what was wrong with it, in one line. An
    // option given twice is refused rather than one of its values taken.
    Status Parse(int argc, const char* const* argv);

    // The usage text for --help: the commands, then the options, each with its example.
    [[nodiscard]] std::string HelpText() const;

  private:
    struct Entry {
        std::string name;
        std::string valueName;  // empty for flags and commands
        std::string help;
        std::function<void()> seen;
        ValueHandler value;
        bool command = false;
        std::string example;
        std::optional<std::vector<std::string>> takes;  // commands only
    };

    const Entry* Find(std::string_view name, bool command) const;
    [[nodiscard]] std::string_view Spelled(std::string_view argument) const;
    [[nodiscard]] std::string AliasesOf(const std::string& name) const;
    // A word that is not an option: the command (into `command`), or an operand after it.
    [[nodiscard]] Status TakeWord(std::string_view argument, const Entry*& command) const;
    // The option `argument` at argv[i], with its value from the same word or the next
    // (then i moves past it), added to `given`.
    [[nodiscard]] Status TakeOption(std::string_view argument, int argc, const char* const* argv, int& i,
                                    std::vector<std::string>& given) const;
    // The first option given that `command` does not take, as an error.
    [[nodiscard]] Status CheckTaken(const Entry& command, const std::vector<std::string>& given) const;
    // The first option given without the option it needs, as an error.
    [[nodiscard]] Status CheckRequirements(const std::vector<std::string>& given) const;

    std::string program_;
    std::vector<Entry> entries_;
    std::vector<std::pair<std::string, std::string>> aliases_;       // alias, then the name it stands for
    std::vector<std::pair<std::string, std::string>> requirements_;  // option, then the one it needs
    std::function<void(std::string_view)> operand_;
};

}  // namespace engine
