// tabledump: prints a table file's records with their ToString, one a line. The table is taken
// from the file name (tbitem.bytes, or the packaged tbitem.-1234567.bytes) unless --table names it.
#include "HotfixCommon/Config/TableCatalog.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <iterator>

// Reads a whole table file into memory, looks up the table's catalogue entry by file name and
// prints the strings that DumpRecords returns. Exit status 2 means that no table matches the name,
// 1 that the file could not be opened or that decoding threw.
int main(int argc, char** argv)
{
    CLI::App app{"Prints the records of a table file, one a line"};
    std::string path;
    std::string tableFile;
    app.add_option("file", path, "the table file")->required();
    app.add_option("--table", tableFile, "the table's file name (tbitem) when the path does not tell it");
    CLI11_PARSE(app, argc, argv);

    const std::string fileName = std::filesystem::path(path).filename().string();
    if (tableFile.empty()) {
        // Keeps what precedes the first dot. With no dot, find returns npos and substr takes the
        // whole name.
        tableFile = fileName.substr(0, fileName.find('.'));
    }
    const cfg::TableInfo* info = cfg::FindTableByFile(tableFile);
    if (info == nullptr) {
        std::cerr << "tabledump: " << fileName << ": no table is stored in a file named \"" << tableFile
                  << "\" (use --table)\n";
        return 2;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "tabledump: " << path << ": cannot open the file\n";
        return 1;
    }
    // The extra parentheses around the first argument keep this line from being parsed as a
    // function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        cfg::ConfigByteBuffer buffer(std::move(bytes), fileName);
        for (const auto& line : info->DumpRecords(buffer)) {
            std::cout << line << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "tabledump: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
