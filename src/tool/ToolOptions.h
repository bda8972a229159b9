#pragma once
// The command line of vintaro-tool: a subcommand, its file arguments and its --name value options.

#include <map>
#include <string>
#include <vector>

struct ToolOptions {
    std::string command;
    std::vector<std::string> files;
    // Each option's values in the order given (--type may be given more than once).
    std::map<std::string, std::vector<std::string>> values;
    std::string home; // --home DIR; empty: the tool's own directory
    bool help = false;

    bool has(const std::string& name) const { return values.count(name) != 0; }
    // The commands that only read (check, list, ref-list, export, report): they write nothing but
    // the output they are asked for, so the program folder stays exactly as it was.
    bool readOnly() const;
    // The last value given for an option, or empty text.
    std::string value(const std::string& name) const;
};

// Reads the arguments after the program name. Returns an error text for the usage message, or
// empty text when the command line is well formed.
std::string ParseToolOptions(int argc, const char* const* argv, ToolOptions& out);

// The help text: every subcommand with its arguments and options.
std::string ToolUsage();
