// FileSystem: a single-file store of named files (the texture cache keeps downloaded pictures in
// one). It has a maximum file count and a maximum block count (stored pieces plus the free gaps
// between them), fixed when it is created. The file on disk is outside input: every offset and
// length read from it is checked against the file's real size, a damaged entry is dropped (and
// reported) while the others stay readable, and each file's bytes carry a CRC-32 that a read
// checks. Main thread only.
//
// Layout: a 32-byte header (magic "QVFS", version, maximum file count, maximum block count, a
// CRC-32 of the header), a table of one 264-byte entry per file slot (in use, name, offset,
// length, the bytes' CRC-32, the entry's own CRC-32), then the files' bytes. A write puts the new
// bytes in free space before it points the entry at them, so an interrupted write leaves the old
// version readable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace Platform::Framework {

// A store that cannot be created, opened, read or written; the message names the file and why.
class FileSystemError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct FileSystemFileInfo
{
    std::string Name;
    int64_t Length = 0; // bytes
};

class FileSystem
{
public:
    static constexpr size_t kHeaderSize = 32;
    static constexpr size_t kEntrySize = 264;
    static constexpr size_t kMaxNameLength = 240; // bytes of UTF-8
    static constexpr int kMaxFileCountLimit = 1 << 20;
    static constexpr int kMaxBlockCountLimit = 1 << 24;

    ~FileSystem();
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    // A new, empty store at `path` (an existing file there is replaced). Throws FileSystemError.
    static std::unique_ptr<FileSystem> Create(const std::filesystem::path& path, int maxFileCount, int maxBlockCount);
    // Opens an existing store. Throws FileSystemError when the file is missing, unreadable, or its
    // header is damaged (nothing in it can be trusted then). Damaged entries are dropped and listed
    // in LoadProblems().
    static std::unique_ptr<FileSystem> Load(const std::filesystem::path& path);

    const std::filesystem::path& FullPath() const { return m_Path; }
    int MaxFileCount() const { return m_MaxFileCount; }
    int MaxBlockCount() const { return m_MaxBlockCount; }
    int FileCount() const { return static_cast<int>(m_ByName.size()); }
    // Stored pieces plus the free gaps between them.
    int BlockCount() const;
    // What Load dropped, one line per entry, each naming the store.
    const std::vector<std::string>& LoadProblems() const { return m_LoadProblems; }

    bool HasFile(const std::string& name) const { return m_ByName.count(name) != 0; }
    std::optional<FileSystemFileInfo> GetFileInfo(const std::string& name) const;
    // In table order.
    std::vector<FileSystemFileInfo> GetAllFileInfos() const;

    // Reads the file into `buffer` (at most `capacity` bytes) and returns the bytes read; none
    // when there is no such file. A file whose bytes fail their check is dropped from the table
    // and the read throws FileSystemError naming the store and the file.
    std::optional<size_t> ReadFile(const std::string& name, uint8_t* buffer, size_t capacity);
    std::optional<std::vector<uint8_t>> ReadFile(const std::string& name);
    // Writes (or replaces) a file. False when the name is empty or too long, when a new name would
    // pass the maximum file count, or the blocks would pass the maximum block count. Throws
    // FileSystemError when the disk refuses.
    bool WriteFile(const std::string& name, const uint8_t* bytes, size_t length);
    bool WriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        return WriteFile(name, bytes.data(), bytes.size());
    }
    bool DeleteFile(const std::string& name);

private:
    struct Entry
    {
        bool Used = false;
        std::string Name;
        uint64_t Offset = 0;
        uint32_t Length = 0;
        uint32_t DataCrc = 0;
    };

    FileSystem(std::filesystem::path path, int fd, int maxFileCount, int maxBlockCount);
    uint64_t dataStart() const { return kHeaderSize + uint64_t(m_MaxFileCount) * kEntrySize; }
    void writeEntry(size_t slot);
    void writeAt(uint64_t offset, const uint8_t* bytes, size_t length);
    // Where `length` bytes go: the first free gap that holds them, else the end.
    uint64_t allocate(uint32_t length) const;
    void drop(size_t slot);
    std::string where() const;

    std::filesystem::path m_Path;
    int m_Fd = -1;
    int m_MaxFileCount = 0;
    int m_MaxBlockCount = 0;
    std::vector<Entry> m_Slots;
    std::unordered_map<std::string, size_t> m_ByName;
    // Offset -> length of every stored piece.
    std::map<uint64_t, uint32_t> m_Used;
    // False while the pieces lie end to end from the data's start (the common case of a cache
    // that only adds): then a write goes to the end without a search for a gap.
    bool m_MayHaveGaps = true;
    int m_EmptyFiles = 0; // files of no bytes (a block each, outside m_Used)
    std::vector<std::string> m_LoadProblems;
};

} // namespace Platform::Framework
