// tablegen: encodes the JSON row files of every schema table into binary table files and writes
// the configuration version list for them. Every row is checked; nothing is written on an error.
// With --check it proves the content instead (cross-references, expression texts, the road file)
// and writes nothing.
#include "Tools/ContentCheck/ContentCheck.h"
#include "Tools/TableTools/ConfigVersionList.h"
#include "Tools/TableTools/RoadFile.h"
#include "Tools/TableTools/RowEncoder.h"
#include "Tools/TableTools/TableSchema.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

namespace {

// Either hands the rows folder and the road file to CheckContent and prints what it reports, or
// encodes the tables and the optional road file in memory before touching the disk. The encoding
// path gathers the bytes in `files` and their name, hash and size in `entries`, and the output
// step walks both lists by index. writeFile serves the table files and the version list alike.
// Exit status 2 stands for an option that the chosen mode lacks, 1 for a failure in the work
// itself.
bool writeFile(const std::filesystem::path& path, const void* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // A failed open sets the stream's fail state and the write then does nothing, so this one
    // result covers both steps.
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Encodes table row files (<file>.json) into table files (<file>.bytes)"};
    std::string schemaPath;
    std::string rowsDir;
    std::string outDir;
    std::string versionList;
    std::string version = "1";
    bool packagedNames = false;
    bool check = false;
    std::string roadFile;
    app.add_option("--schema", schemaPath, "the table schema (schema.json)")->required();
    app.add_option("--rows", rowsDir, "folder of the row files, one <file>.json per table")->required();
    auto* out = app.add_option("--out", outDir, "folder that receives the table files");
    auto* checkFlag = app.add_flag("--check", check,
                                   "check the content (every id a row or expression names, expression texts, "
                                   "bounds, the road file) instead of encoding it; exit 1 on any error");
    app.add_option("--roads", roadFile,
                   "the road file (JSON list of From, To, Length): checked with --check, otherwise written as the "
                   "table file \"roads\" beside the tables");
    // The parser rejects a command line that has both options. That is why --out is not marked
    // required: its absence is tested by hand further down, once --check has been ruled out.
    out->excludes(checkFlag);
    app.add_option("--version-list", versionList, "also write the configuration version list to this path");
    app.add_option("--version", version, "version text of the configuration version list");
    app.add_flag("--packaged-names", packagedNames,
                 "name the files as the packaged copy is stored: <file>.<hashCode>.bytes, and remove older "
                 "table files from the output folder");
    CLI11_PARSE(app, argc, argv);

    if (check) {
        // --roads is optional when encoding, so the parser cannot demand it for this mode alone.
        if (roadFile.empty()) {
            std::cerr << "tablegen: --check needs --roads\n";
            return 2;
        }
        try {
            const auto errors = ContentCheck::CheckContent(rowsDir, roadFile);
            for (const auto& error : errors) {
                std::cerr << "tablegen: " << error.ToString() << "\n";
            }
            if (!errors.empty()) {
                std::cerr << "tablegen: " << errors.size() << " content error(s)\n";
                return 1;
            }
        } catch (const std::exception& e) {
            std::cerr << "tablegen: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    if (outDir.empty()) {
        std::cerr << "tablegen: --out is required\n";
        return 2;
    }

    TableTools::TableSchemaSet schema;
    try {
        schema = TableTools::LoadTableSchema(schemaPath);
    } catch (const std::exception& e) {
        std::cerr << "tablegen: " << e.what() << "\n";
        return 1;
    }

    // Encode everything first, so a bad row leaves the previous output untouched.
    std::vector<std::vector<uint8_t>> files;
    // Runs parallel to `files`: entries[i] describes files[i]. Both are appended only after the
    // encoding has succeeded, so a table that throws adds to neither and the indexes stay in step.
    std::vector<TableTools::ConfigFileEntry> entries;
    int errors = 0;
    for (const auto& table : schema.Tables) {
        // Caught for each table separately, so a single run reports every table that fails instead
        // of stopping at the first.
        try {
            auto bytes = TableTools::EncodeRowFile(table, std::filesystem::path(rowsDir) / (table.File + ".json"));
            TableTools::ConfigFileEntry entry;
            entry.NameWithoutExtension = table.File;
            // Hash and size must be taken before the bytes are moved into `files` a few lines
            // down.
            entry.HashCode = TableTools::Crc32Signed(bytes);
            entry.SizeBytes = bytes.size();
            entries.push_back(entry);
            files.push_back(std::move(bytes));
        } catch (const std::exception& e) {
            std::cerr << "tablegen: " << e.what() << "\n";
            ++errors;
        }
    }
    if (!roadFile.empty()) {
        try {
            auto bytes = TableTools::EncodeRoadFile(roadFile);
            TableTools::ConfigFileEntry entry;
            // The road file joins the same two lists, so from here on it is named, written and put
            // in the version list just like a table.
            entry.NameWithoutExtension = cfg::RoadFileName;
            entry.HashCode = TableTools::Crc32Signed(bytes);
            entry.SizeBytes = bytes.size();
            entries.push_back(entry);
            files.push_back(std::move(bytes));
        } catch (const std::exception& e) {
            std::cerr << "tablegen: " << e.what() << "\n";
            ++errors;
        }
    }
    if (errors != 0) {
        std::cerr << "tablegen: " << errors << " table(s) failed; nothing written\n";
        return 1;
    }

    try {
        std::filesystem::create_directories(outDir);
        // A packaged name contains the content's hash, so changed content gets a new name and
        // would not overwrite the older file. Plain names are overwritten in place and need no
        // sweep.
        if (packagedNames) {
            for (const auto& old : std::filesystem::directory_iterator(outDir)) {
                // extension() returns only the last suffix, so tbitem.-1234567.bytes matches as
                // well. Subfolders and files with other suffixes are kept.
                if (old.is_regular_file() && old.path().extension() == ".bytes") {
                    std::filesystem::remove(old.path());
                }
            }
        }
        for (size_t i = 0; i < files.size(); ++i) {
            const auto name = packagedNames ? entries[i].PackagedName() : entries[i].Name();
            const auto path = std::filesystem::path(outDir) / name;
            if (!writeFile(path, files[i].data(), files[i].size())) {
                std::cerr << "tablegen: cannot write " << path.string() << "\n";
                return 1;
            }
        }
        // Written last: when a table file cannot be written, the function has already returned and
        // the existing list is not replaced.
        if (!versionList.empty()) {
            const auto xml = TableTools::WriteConfigVersionXml(version, entries);
            const auto path = std::filesystem::path(versionList);
            // A bare file name such as list.xml has no parent folder to create.
            if (path.has_parent_path()) {
                std::filesystem::create_directories(path.parent_path());
            }
            if (!writeFile(path, xml.data(), xml.size())) {
                std::cerr << "tablegen: cannot write " << path.string() << "\n";
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "tablegen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
