// StagedFiles: the files an update has downloaded and checked but not yet put in place. Each one
// waits in the staging folder of the read-write folder ("<data>/.update/", under the same relative
// path as its place) until the update is committed as a whole, so that an update that fails or is
// cut off leaves the player's data exactly as it was before it started: no new list beside old
// files, no new file beside an old list. Partial files of a cut update stay in the staging folder,
// so that the next update resumes them; a committed update clears the folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Main::Runtime {

class StagedFiles
{
public:
    static constexpr const char* kFolderName = ".update";

    // The staging folder of the read-write folder.
    static std::filesystem::path Folder();
    // Where the file that belongs at `finalPath` (a path inside the read-write folder) waits.
    static std::filesystem::path StagedPath(const std::filesystem::path& finalPath);
    // Removes the staging folder with everything in it (leftovers of cut updates included).
    static void RemoveFolder();

    // Records that the file for `finalPath` is staged and checked; recorded twice, moved once.
    void Add(const std::filesystem::path& finalPath);
    // Moves every recorded file into place, in the order recorded, and forgets them. False, with
    // `error` naming the file and the reason, when one cannot be moved (those before it are in
    // place, the rest stay staged).
    bool Commit(std::string& error);
    void Clear() { m_Files.clear(); }
    bool Empty() const { return m_Files.empty(); }
    // The places of the recorded files, in order.
    const std::vector<std::filesystem::path>& Files() const { return m_Files; }

private:
    std::vector<std::filesystem::path> m_Files;
};

} // namespace Main::Runtime
