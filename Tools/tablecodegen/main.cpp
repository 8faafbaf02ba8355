// tablecodegen: writes the C++ table records and readers from the table schema (run by the build).
#include "Tools/TableTools/TableSchema.h"
#include "Tools/tablecodegen/CodeGenerator.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

// Loads the schema, has GenerateTableCode turn it into a map from relative path to file text, and
// writes each text below the output folder. Loading and generating both finish before the first
// file is opened, so an exception from either leaves the folder untouched.
int main(int argc, char** argv)
{
    CLI::App app{"Generates the C++ table records and readers from the table schema"};
    std::string schemaPath;
    std::string outDir;
    app.add_option("--schema", schemaPath, "the table schema (schema.json)")->required();
    app.add_option("--out", outDir, "folder that receives HotfixCommon/Config/...")->required();
    CLI11_PARSE(app, argc, argv);

    try {
        const auto schema = TableTools::LoadTableSchema(schemaPath);
        const auto files = TableTools::GenerateTableCode(schema, "Content/Tables/schema.json");
        for (const auto& [relative, text] : files) {
            const auto path = std::filesystem::path(outDir) / relative;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << text;
            // A failed open also leaves the stream false, so one test after the insertion covers
            // both. Files written earlier in the loop stay in place.
            if (!out) {
                std::cerr << "tablecodegen: cannot write " << path.string() << "\n";
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "tablecodegen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
