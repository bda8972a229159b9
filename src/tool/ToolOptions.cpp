/*
 * Turns the tool's command line into a ToolOptions and checks it against a fixed table of
 * commands. Options may be written --name=value or --name value and may be repeated, every value
 * kept; --home is stored apart from the rest. Words that are not options become the command and
 * then its file or column arguments, whose count must match the command's form exactly, and each
 * option given must be one the command accepts. The parser returns an error text, empty on
 * success, and ToolUsage holds the matching help text.
 */
#include "ToolOptions.h"

#include <algorithm>
#include <set>

namespace {

// One accepted command: `files` is the exact number of arguments after the command name, `options`
// the option names it allows.
struct CommandForm {
    const char* name;
    size_t files;
    std::set<std::string> options;
};

// Used by the check that add is given at least one name.
const std::set<std::string> kNameOptions = {"winery", "label", "variety", "region"};
// Options that stand alone, without a value.
const std::set<std::string> kFlagOptions = {"dry-run"};

// Built on first call and kept for the process; a command absent here is refused as unknown.
const std::vector<CommandForm>& commands() {
    static const std::vector<CommandForm> forms = {
        {"check", 1, {}},
        {"add",
         1,
         {"winery", "label", "variety", "region", "vintage", "type", "qty", "price", "location", "notes", "held"}},
        {"export", 2, {}},
        {"import", 2, {"map", "dry-run"}},
        {"list", 1, {"winery", "label", "variety", "region", "vintage", "type", "min-stock", "location"}},
        {"ref-list", 0, {"winery", "label", "variety", "region", "vintage", "type"}},
        {"sort", 2, {}},
        {"report", 1, {"kind", "pdf", "winery", "label", "variety", "region", "type"}},
    };
    return forms;
}

} // namespace

// The last value given wins: --winery A --winery B gives "B". An option never given, or given only
// as a bare flag, reads as empty.
std::string ToolOptions::value(const std::string& name) const {
    const auto it = values.find(name);
    return it == values.end() || it->second.empty() ? std::string() : it->second.back();
}

// Of the eight commands, add, import and sort are the ones not read-only.
bool ToolOptions::readOnly() const {
    return command == "check" || command == "list" || command == "ref-list" || command == "export" ||
           command == "report";
}

// Reading starts at argv[0] and the first word that is not an option is taken as the command, so
// argv must begin after the program's own name.
std::string ParseToolOptions(int argc, const char* const* argv, ToolOptions& out) {
    std::vector<std::string> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        // --help may stand anywhere; parsing goes on (a later option missing its value still
        // fails), but the command checks are skipped.
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg.rfind("--", 0) == 0 && arg.size() > 2) {
            const size_t eq = arg.find('=');
            // The name runs from after the dashes to the "=", or to the end: "--qty=3" gives name
            // "qty" and value "3".
            const std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
            std::string value;
            // A flag takes a value only through "=", as in --dry-run=x; any other option without
            // "=" takes the next word whatever it is, so "--winery --label X" gives winery the
            // value "--label".
            if (kFlagOptions.count(name) && eq == std::string::npos)
                ; // a flag takes no value
            else if (eq != std::string::npos)
                value = arg.substr(eq + 1);
            else if (i + 1 < argc)
                value = argv[++i];
            else
                return "option --" + name + " needs a value";
            // --home is stored on its own: the last one wins, and since it never enters values it
            // is accepted with every command.
            if (name == "home")
                out.home = value;
            else
                out.values[name].push_back(value);
        } else {
            // Anything else, a word with a single dash included, is a positional word.
            rest.push_back(arg);
        }
    }
    if (out.help) return {};
    if (rest.empty()) return "no command given";
    // The first positional word is the command, the rest its arguments: "sort a.clr Vintage" gives
    // command sort and files a.clr and Vintage.
    out.command = rest.front();
    out.files.assign(rest.begin() + 1, rest.end());
    const auto& forms = commands();
    const auto form =
        std::find_if(forms.begin(), forms.end(), [&](const CommandForm& s) { return out.command == s.name; });
    if (form == forms.end()) return "unknown command " + out.command;
    // The count must match exactly, so "export a.clr" fails because export needs two.
    if (out.files.size() != form->files)
        return out.command + " takes " + std::to_string(form->files) + " file or column argument(s)";
    // Checked only once the command is known, so an option is refused by the command it came with.
    for (const auto& [name, values] : out.values)
        if (!form->options.count(name)) return out.command + " has no option --" + name;
    // add is the only command with a required option: one of the four names.
    if (out.command == "add" &&
        std::none_of(kNameOptions.begin(), kNameOptions.end(), [&](const std::string& n) { return out.has(n); }))
        return "add needs at least one of --winery, --label, --variety, --region";
    return {};
}

// The help text; it lists the same commands and options as the table above, plus --home.
std::string ToolUsage() {
    return R"(usage: vintaro-tool [--home DIR] COMMAND ARGUMENTS [OPTIONS]

Works on the cellar files (.clr) and the reference library of The Vintaro Zozaze, in the program
directory of the tool (its own directory, or DIR given with --home). When the user cannot write
there (an installed program), the notes of the cellars are kept where the program keeps them, in
$XDG_DATA_HOME/vintaro (~/.local/share/vintaro). The settings file and the debug log of the
program are left alone. Texts are read and written as UTF-8. Errors go to
standard error; the exit status is 1 when one was reported, 2 for a wrong command line.

Commands:
  check FILE.clr
      Reads the cellar file and prints its record count and format, or the error.

  add FILE.clr [--winery W] [--label L] [--variety V] [--region R] [--vintage YEAR]
               [--type red|white|sparkling|fortified]... [--qty N] [--price P]
               [--location L] [--notes TEXT] [--held separate|add|cancel]
      Adds a wine and saves the cellar, which is created when the file does not exist. At least
      one name is needed. A wine found in the reference library (by its names, type and vintage,
      as the Wine Reference page finds it) keeps the library's data. Without --vintage the wine
      is added without a vintage. --qty defaults to 1; a price of 0 (the default) takes the value
      guide. The purchase date is today.
      When the cellar already holds the wine (the same four names and vintage, with stock),
      --held says what the Wine Reference page would ask: "separate" (the default) adds a
      separate record, "add" adds the bottles to the record held (its location kept), "cancel"
      adds nothing and exits with status 1.

  export FILE.clr OUT.csv
      Writes every wine with stock to a CSV file (Windows-1252, 25 quoted columns).

  import FILE.clr IN.csv [--map MAPPING] [--dry-run]
      Adds one wine per line of a CSV file (Windows-1252 or UTF-8) and saves the cellar, which is
      created when the file does not exist. Prints the wines and bottles added, then each line
      that added nothing with its line number and reason (a quantity below 1 or not a number, a
      negative or unreadable price or value, a year outside 1901..2126, a full cellar); the exit
      status is 1 when any line was refused.
      The file may be the program's own export or what a spreadsheet or another cellar app
      writes: fields in double quotes with a doubled quote for a quote and line breaks inside
      (kept in the notes, a blank elsewhere), commas or, when the header line has more of them,
      semicolons between fields (a semicolon file may write 12,50 for 12.50). Columns are found
      by name, in any order and letter case: the program's own 25 names and the usual names of
      other apps: Producer (Winery); Wine, Designation (Label); Varietal, Grape (Variety); Year
      (Vintage); Quantity, Bottles (Qty); Cellar, Rack, Bin (joined into the Location, as
      "Cellar 2 / B14"); Cost (Price); Valuation (Value); Size (Bottle Size); Appellation,
      Sub-region, Country (the most specific one given is the Region); Drink from/Drink to,
      BeginConsume/EndConsume (the peak is the middle of that window, rounded down, when no
      Best column gives it); Tasting notes, Comments (Notes); Color (Type); Purchase date. A
      wine the reference library knows by its winery, label and vintage keeps the library's data
      for the columns the file does not give.
      --map MAPPING  a text file of "column = field" lines naming more columns (a field is one
                     of the names above, or Ignore); it overrides the names above. Lines that
                     begin with # are comments.
      --dry-run      prints what the import would add (wines, bottles, value) and every line it
                     would refuse, and changes nothing: no cellar is created or written.

  list FILE.clr [--winery P] [--label P] [--variety P] [--region P] [--vintage YEAR]
                [--type red|white|sparkling|fortified]... [--min-stock N] [--location P]
      Prints the cellar list as the Wine Zozaze page shows it, tab-separated (heading row first),
      then its status line. Names are prefixes, any letter case; a winery prefix also finds
      labels when no label is given. --min-stock defaults to 1.

  ref-list [--winery P] [--label P] [--variety P] [--region P] [--vintage YEAR]
           [--type red|white|sparkling|fortified]...
      Prints the Wine Reference list (at most 100 rows) and its status line.

  sort FILE.clr COLUMN
      Sorts the cellar by a list column and saves it. COLUMN is a number 0..11 or a heading:
      Vintage, Peak, Merit, $ (or Value), Winery, Label, Variety, Region, Gold, Silver, Bronze,
      Stock.

  report FILE.clr --kind inventory|reference|region --pdf OUT.pdf [--winery P] [--label P]
                  [--variety P] [--region P] [--type red|white|sparkling|fortified]...
      Writes a printed report as a PDF file (A4), as the program prints it: the cellar
      inventory of FILE.clr, the wine reference or the wine region reference (the cellar file
      is still opened; its name heads the inventory). The columns, notes and vintages per wine
      are the print preferences of the program's settings file. The names select as in list
      and ref-list. Nothing is written, and the exit status is 1, when no wine matches.
)";
}
