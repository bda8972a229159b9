#pragma once
// Texts between the tool and the terminal: the terminal speaks UTF-8, records hold Windows-1252.

#include <string>
#include <string_view>

// A message for the terminal, which may mix record texts and file paths: text that is already
// valid UTF-8 (paths, plain ASCII) is kept, anything else is read as Windows-1252. Record texts on
// their own go through Cp1252ToUtf8.
std::string ToTerminal(std::string_view text);
// An argument for a record field: UTF-8 to Windows-1252.
std::string FromTerminal(std::string_view text);
