/*
 * Argument lists are fed to a CommandLine, and the resulting option values, exact error messages
 * and help text are checked. LaunchOptions first declares its options on the command line, and
 * Parse then fills in that same object, so declaring has to come before parsing. Commands and
 * further options are added with callbacks that run as their arguments are read. The last test
 * also covers rules between arguments: which options a command takes, and which option needs
 * another.
 */
#include "engine/platform/LaunchOptions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Keeps the status beside the options, so a test can look at both after a refused parse.
struct Parsed {
    engine::LaunchOptions options;
    engine::Status status = engine::Status::Ok();
};

Parsed Parse(std::vector<const char*> arguments) {
    Parsed parsed;
    engine::CommandLine command_line("popcascade");
    parsed.options.Declare(command_line);
    // Parsing expects the program's name first, as in main's argv. The vector is the function's
    // own copy, so the caller's list stays as it was.
    arguments.insert(arguments.begin(), "popcascade");
    parsed.status = command_line.Parse(static_cast<int>(arguments.size()), arguments.data());
    return parsed;
}

}  // namespace

TEST(LaunchOptions, ReadsEveryStandardOption) {
    // Mixes the two spellings, a separate value and one after an equals sign, with a space and a
    // non-ASCII letter in the paths. The seed is the largest 32-bit unsigned value.
    const auto parsed = Parse({"--headless", "--data-dir", "/tmp/a b", "--assets-dir=/opt/ässets", "--seed",
                               "4294967295", "--frames=600", "--dev"});
    ASSERT_TRUE(parsed.status.ok()) << parsed.status.message();
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_TRUE(parsed.options.dev);
    EXPECT_EQ(parsed.options.dataDir, std::filesystem::path("/tmp/a b"));
    EXPECT_EQ(parsed.options.assetsDir, std::filesystem::path("/opt/ässets"));
    EXPECT_EQ(parsed.options.seed, 4294967295u);
    EXPECT_EQ(parsed.options.frames, 600);
    EXPECT_FALSE(parsed.options.help);

    const auto bare = Parse({});
    EXPECT_TRUE(bare.status.ok());
    // The seed and frame count stay empty when not given, which keeps "not given" distinct from a
    // given number.
    EXPECT_FALSE(bare.options.seed);
    EXPECT_FALSE(bare.options.frames);
    EXPECT_FALSE(bare.options.headless);
}

TEST(LaunchOptions, BadArgumentsAreRefusedWithOneClearLine) {
    // The messages are compared whole. An option that needs a value takes the next argument even
    // if it looks like an option, so `--frames --headless` complains about the value, while a
    // final `--seed` has none to take. 4294967296 is one past the seed's range. Repeating an
    // option is refused even with the same value, and -h counts as --help.
    const struct {
        std::vector<const char*> arguments;
        const char* message;
    } cases[] = {
        {{"--sed", "3"}, "unknown option '--sed'"},
        {{"play"}, "unexpected argument 'play'"},
        {{"--seed"}, "--seed needs a value: --seed N"},
        {{"--seed", "-1"}, "--seed expects a whole number from 0 to 4294967295, not '-1'"},
        {{"--seed", "4294967296"}, "--seed expects a whole number from 0 to 4294967295, not '4294967296'"},
        {{"--seed", "12abc"}, "--seed expects a whole number from 0 to 4294967295, not '12abc'"},
        {{"--frames", "0"}, "--frames expects a whole number of at least 1, not '0'"},
        {{"--frames", "--headless"}, "--frames expects a whole number of at least 1, not '--headless'"},
        {{"--frames="}, "--frames expects a whole number of at least 1, not ''"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--data-dir="}, "--data-dir needs a folder, not ''"},
        {{"--frames", "5", "--frames", "6"}, "--frames is given twice"},
        {{"--seed=1", "--headless", "--seed", "1"}, "--seed is given twice"},
        {{"-h", "--help"}, "--help is given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto parsed = Parse(c.arguments);
        EXPECT_FALSE(parsed.status.ok());
        EXPECT_EQ(parsed.status.message(), c.message);
    }
}

TEST(CommandLine, TakesCommandsAndListsEverythingInTheHelp) {
    engine::LaunchOptions options;
    engine::CommandLine command_line("popcascade");
    options.Declare(command_line);
    int validations = 0;
    std::string script;
    command_line.AddCommand("validate", "check the assets and exit", [&] { ++validations; });
    // The callback returns an error text, and an empty one accepts the value. The view is copied
    // into a string that outlives the call.
    command_line.AddOption("--script", "FILE", "read driver commands from FILE", [&](std::string_view value) {
        script = value;
        return std::string();
    });
    const char* arguments[] = {"popcascade", "--headless", "validate", "--script", "run.jsonl"};
    ASSERT_TRUE(command_line.Parse(5, arguments).ok());
    EXPECT_EQ(validations, 1);
    EXPECT_EQ(script, "run.jsonl");

    // One `validate` is accepted above, so it is the repetition that is refused here.
    const char* twice[] = {"popcascade", "validate", "validate"};
    EXPECT_FALSE(command_line.Parse(3, twice).ok());

    const std::string help = command_line.HelpText();
    // Options that take a value are searched for together with its placeholder, so the help must
    // show both.
    for (const char* name : {"validate", "--script FILE", "--data-dir DIR", "--seed N", "--frames N",
                             "--headless", "--dev", "--help", "--version", "--assets-dir DIR"}) {
        EXPECT_NE(help.find(name), std::string::npos) << name;
    }
}

TEST(CommandLine, HelpHasThreeSpellingsAndCommandsAndOptionsRefuseWhatTheyDoNotTake) {
    engine::LaunchOptions options;
    engine::CommandLine command_line("popcascade");
    options.Declare(command_line);
    // The last two arguments are the example shown in the help and the list of options that may
    // accompany the command.
    command_line.AddCommand(
        "validate", "check the assets and exit", [] {}, "popcascade validate",
        std::vector<std::string>{"--assets-dir", "--help"});
    // Lets plain words such as a.json through. An unknown argument with a dash, such as -x, is
    // still refused.
    command_line.AcceptOperands([](std::string_view) {});
    command_line.AddRequirement("--frames", "--headless");
    // A command's option list holds whichever comes first: `--seed 3 validate` fails although the
    // option precedes the command. The need for --headless is likewise independent of order, as
    // the two accepted --frames cases show.
    const struct {
        std::vector<const char*> arguments;
        const char* message;  // empty when accepted
        bool help;
    } cases[] = {
        {{"-h"}, "", true},
        {{"help"}, "", true},
        {{"--help"}, "", true},
        {{"validate", "--help"}, "", true},
        {{"validate", "a.json", "--assets-dir", "x"}, "", false},
        {{"--seed", "3", "validate"},
         "validate does not take --seed (it takes only --assets-dir, --help)",
         false},
        {{"validate", "--headless"},
         "validate does not take --headless (it takes only --assets-dir, --help)",
         false},
        {{"-x"}, "unexpected argument '-x'", false},
        {{"--frames", "5"}, "--frames applies only with --headless", false},
        {{"--frames", "5", "--headless"}, "", false},
        {{"--headless", "--frames", "5"}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        // Assigned in place because the command line was declared on this very object. Without the
        // reset, help set by one case would still be set in the next.
        options = engine::LaunchOptions();
        std::vector<const char*> arguments = c.arguments;
        arguments.insert(arguments.begin(), "popcascade");
        const engine::Status status =
            command_line.Parse(static_cast<int>(arguments.size()), arguments.data());
        EXPECT_EQ(status.ok() ? "" : status.message(), c.message);
        EXPECT_EQ(options.help, c.help);
    }
    const std::string help = command_line.HelpText();
    EXPECT_NE(help.find("-h, --help"), std::string::npos) << help;
    EXPECT_NE(help.find("e.g. popcascade validate\n"), std::string::npos) << help;
}
