// The content check: proves that the shipped row files and the road file hold together before
// they are encoded. Every id a row names must exist in its table (in id fields and in the
// arguments of expression texts), every expression text must parse with the game's own parser
// into leaves the engine can evaluate (commands of the game, registered fields), texts whose reader
// expects a record must end with the command that builds it, a skill must attack with the damage
// type it names, bounds must be ordered, and the rules
// the code relies on (the city range, a Host place, a Money item, the events and items the code
// names by id, robbers for every commission level, martial ladders from level 1, a connected road
// graph that every escort rule can use) must hold, every recipe must fit its form's material slots
// (no more kinds of material than slots), and every command row that opens a form must be one the
// player can reach: global, or on a place the content's moves lead to from a start city.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ContentCheck {

struct ContentError
{
    std::string File;  // "tbitem.json", or the road file's name
    std::string Row;   // the row's key, or "" for a rule over the whole content
    std::string Field; // the field at fault, or ""
    std::string Message;

    // "tbitem.json: row 1001, field ItemId: ..."
    std::string ToString() const;
};

// The row files are read from `rowsDir` (<file>.json, one JSON array of row objects each; a
// missing file is an error); the road file is a JSON array of {"From", "To", "Length"}.
std::vector<ContentError> CheckContent(const std::filesystem::path& rowsDir, const std::filesystem::path& roadFile);

// One expression text on its own: the parser's refusal or a leaf the engine would evaluate to
// nothing (no operator, blanks in a name, a command the game lacks, a field no one registers, an
// argument list that is no JSON array, a comparison with no integer). Placeholders count as the
// number they are filled with at run time. Empty when the text is sound.
std::vector<std::string> CheckExpressionText(const std::string& text);

} // namespace ContentCheck
