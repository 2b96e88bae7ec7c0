// The command lines of kzbatch, kzgrade, kzsite and kzprint: one reader, and
// a table of options per command.
//
// Each command lists its options in one table, a row per option: its name,
// another name it answers to, the name of its value in the usage (none for
// an option without a value), its help text, and what it sets.  The same
// table gives the option lines of --help, so the usage cannot forget an
// option or name one that is not there.  kzgen is not read this way: its one
// argument is a switch, and a word without a slash is an easy puzzle.
//
// The words are read from left to right:
//
//   --name VALUE, --name=VALUE   an option with a value (the next word is the
//                                value whatever it looks like)
//   -x VALUE, -xVALUE            a one-letter option with a value; -x-... is
//                                no value but an unknown option
//   --name, -x                   an option without a value
//   --                           the end of the options: every later word is
//                                an operand, even one that starts with -
//   -, and words without a leading -   operands (- is standard input)
//
// The first fault ends the reading, and so do --help and --version: what
// comes after them is not looked at.  The reader prints nothing; the
// messages it gives back have no "NAME: " in front and no line end, and the
// command says them as it says its other faults.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kz {

// How a command line ends: a run with the options read, the usage or the
// version asked for, or a fault (said in the message beside it).
enum class ParseResult { kRun, kHelp, kVersion, kError };

// Puts one option's value (empty for an option without one), or one
// operand, into the command's options.  False with a one-line message when
// the value is refused.
template <typename Target>
using OptionSetter = bool (*)(Target& target, const std::string& value, std::string& error);

template <typename Target>
struct Option {
    const char* name;           // "--count", or "-j" for a one-letter option
    const char* alias;          // another name for the same option ("--jobs"), or nullptr
    const char* value;          // the value's name in the usage ("N"); nullptr: takes no value
    const char* help;           // its usage text; each '\n' starts a line under the first
    OptionSetter<Target> set;   // what it sets; nullptr for the rows that end the reading
    ParseResult ends = ParseResult::kRun;  // kHelp or kVersion for --help and --version
};

template <typename Target>
struct CommandLine {
    const char* command;                      // names the command in the messages
    std::span<const Option<Target>> options;  // in the order of the usage
    OptionSetter<Target> operand;             // takes every word that is no option
    int help_column;                          // the usage's help texts start this far after "  "
};

// " (NAME --help shows the usage)", the end of every message that is about
// how a command line is written.
std::string usage_hint(std::string_view command);

// The messages of the reader, the same for every command.
std::string unknown_option_message(std::string_view command, std::string_view word);
std::string missing_value_message(std::string_view command, std::string_view name);
std::string unwanted_value_message(std::string_view command, std::string_view name);

// "NAME 1.x.y" and a line end: what --version prints.
std::string version_line(std::string_view command);

// One option's lines in a usage text: two spaces, NAME VALUE padded to the
// column, the help text, and its later lines under its first.
std::string usage_lines(const char* name, const char* value, const char* help, int column);

// Reads argv[1..argc) by the command's table into `target`.
template <typename Target>
ParseResult parse_command_line(const CommandLine<Target>& line, int argc, const char* const* argv, Target& target,
                               std::string& error) {
    const auto find = [&line](std::string_view name) -> const Option<Target>* {
        for (const Option<Target>& o : line.options) {
            if (name == o.name || (o.alias != nullptr && name == o.alias)) return &o;
        }
        return nullptr;
    };
    bool options_done = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (options_done || word.size() < 2 || word[0] != '-') {
            if (!line.operand(target, word, error)) return ParseResult::kError;
            continue;
        }
        if (word == "--") {
            options_done = true;
            continue;
        }
        // The option's name, and its value when the word carries one.
        std::string name = word;
        std::string value;
        bool has_value = false;
        if (word[1] == '-') {
            if (const std::size_t eq = word.find('='); eq != std::string::npos) {
                name = word.substr(0, eq);
                value = word.substr(eq + 1);
                has_value = true;
            }
        } else if (word.size() > 2 && word[2] != '-') {
            if (const Option<Target>* letter = find(word.substr(0, 2)); letter != nullptr && letter->value != nullptr) {
                name = word.substr(0, 2);
                value = word.substr(2);
                has_value = true;
            }
        }
        const Option<Target>* option = find(name);
        if (option == nullptr) {
            error = unknown_option_message(line.command, name);
            return ParseResult::kError;
        }
        if (option->value == nullptr) {
            if (has_value) {
                error = unwanted_value_message(line.command, name);
                return ParseResult::kError;
            }
            if (option->ends != ParseResult::kRun) return option->ends;
        } else if (!has_value) {
            if (i + 1 >= argc) {
                error = missing_value_message(line.command, name);
                return ParseResult::kError;
            }
            value = argv[++i];
        }
        if (!option->set(target, value, error)) return ParseResult::kError;
    }
    return ParseResult::kRun;
}

// The usage text: `head` (the usage line and what the command does), then
// the option lines of the table.
template <typename Target>
std::string usage_text(const char* head, const CommandLine<Target>& line) {
    std::string text = head;
    for (const Option<Target>& o : line.options) text += usage_lines(o.name, o.value, o.help, line.help_column);
    return text;
}

}  // namespace kz
