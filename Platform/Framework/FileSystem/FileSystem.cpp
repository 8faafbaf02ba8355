// The single-file store: creating, opening with its checks, reading and writing.
#include "Platform/Framework/FileSystem/FileSystem.h"

#include "Platform/Framework/GameFrameworkLog.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::Framework {

namespace {

// Packs many named files into one disk file and mirrors its table in memory. Create writes the
// header and a zeroed table; Load checks the header, then rebuilds the memory side from the
// entries that pass its tests. Three structures must change together: m_Slots mirrors the table,
// m_ByName maps a name to its slot, and m_Used maps the offset of each non-empty piece to its
// length. WriteFile picks space with allocate, stores the bytes, updates these and sends the slot
// out through writeEntry; drop undoes an entry in memory, and its caller writes the slot where
// needed.
constexpr uint8_t kMagic[4] = {'Q', 'V', 'F', 'S'};
constexpr uint32_t kVersion = 1;

// Stores the low byte first whatever the host's byte order, so 0x01020304 becomes 04 03 02 01 on
// disk. get32 reads the same order back.
void put32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

void put64(uint8_t* p, uint64_t v)
{
    put32(p, uint32_t(v));
    put32(p + 4, uint32_t(v >> 32));
}

uint32_t get32(const uint8_t* p)
{
    // Each byte is widened to uint32_t before its shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint64_t get64(const uint8_t* p)
{
    return uint64_t(get32(p)) | (uint64_t(get32(p + 4)) << 32);
}

uint32_t crc(const uint8_t* p, size_t n)
{
    uLong c = crc32(0L, Z_NULL, 0);
    // zlib takes at most 4 GiB per call; a file's length fits.
    return uint32_t(crc32(c, p, static_cast<uInt>(n)));
}

std::string errnoText()
{
    return std::strerror(errno);
}

// Reads up to `length` bytes at `offset`; returns how many there were.
size_t readAt(int fd, uint64_t offset, uint8_t* buffer, size_t length)
{
    // pread takes its own offset, so no file position is shared between calls. It may return less
    // than asked, hence the loop. An error ends it with a short count just as the file's end does,
    // so callers compare the result with the length they wanted.
    size_t done = 0;
    while (done < length) {
        ssize_t n = ::pread(fd, buffer + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return done;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    return done;
}

// A file takes at least one block, even an empty one, so a block limit below the file limit is
// refused. Load passes values straight from the disk, which is why the parameters are wider than
// the int they end up in.
bool validLimits(int64_t files, int64_t blocks)
{
    return files >= 1 && files <= FileSystem::kMaxFileCountLimit && blocks >= files &&
           blocks <= FileSystem::kMaxBlockCountLimit;
}

} // namespace

// Takes over fd, which the destructor closes. m_Slots gets its full size here and is not resized
// later, so the slot numbers held in m_ByName stay valid.
FileSystem::FileSystem(std::filesystem::path path, int fd, int maxFileCount, int maxBlockCount)
    : m_Path(std::move(path)), m_Fd(fd), m_MaxFileCount(maxFileCount), m_MaxBlockCount(maxBlockCount),
      m_Slots(static_cast<size_t>(maxFileCount))
{
}

FileSystem::~FileSystem()
{
    if (m_Fd >= 0) {
        ::close(m_Fd);
    }
}

std::string FileSystem::where() const
{
    return "file system " + m_Path.string();
}

std::unique_ptr<FileSystem> FileSystem::Create(const std::filesystem::path& path, int maxFileCount, int maxBlockCount)
{
    if (!validLimits(maxFileCount, maxBlockCount)) {
        throw FileSystemError("file system " + path.string() + ": cannot create with " + std::to_string(maxFileCount) +
                              " files and " + std::to_string(maxBlockCount) + " blocks");
    }
    std::error_code ec;
    // An error here is not reported by itself: if the directory is still absent, the open below
    // fails and names the cause.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw FileSystemError("file system " + path.string() + ": cannot create: " + errnoText());
    }
    // From here the object owns fd, so a throw further down closes it.
    std::unique_ptr<FileSystem> fs(new FileSystem(path, fd, maxFileCount, maxBlockCount));
    fs->m_MayHaveGaps = false;
    uint8_t header[kHeaderSize] = {};
    std::memcpy(header, kMagic, 4);
    put32(header + 4, kVersion);
    put32(header + 8, uint32_t(maxFileCount));
    put32(header + 12, uint32_t(maxBlockCount));
    // The checksum covers bytes 0 to 27, including the zero bytes 16 to 27, and must be computed
    // after the other fields are in place.
    put32(header + 28, crc(header, 28));
    fs->writeAt(0, header, kHeaderSize);
    // The table starts out all zero: every slot free.
    if (::ftruncate(fd, static_cast<off_t>(fs->dataStart())) != 0) {
        throw FileSystemError(fs->where() + ": cannot size the file table: " + errnoText());
    }
    return fs;
}

std::unique_ptr<FileSystem> FileSystem::Load(const std::filesystem::path& path)
{
    const std::string where = "file system " + path.string();
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        throw FileSystemError(where + ": cannot open: " + errnoText());
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw FileSystemError(where + ": not a regular file");
    }
    const uint64_t fileSize = static_cast<uint64_t>(st.st_size);
    uint8_t header[kHeaderSize];
    // Closes fd by hand because no FileSystem owns it yet. It must not be used once the object
    // below exists, or the descriptor would be closed twice.
    auto corrupt = [&](const std::string& why) {
        ::close(fd);
        return FileSystemError(where + ": the header is damaged (" + why + ")");
    };
    if (readAt(fd, 0, header, kHeaderSize) != kHeaderSize) {
        throw corrupt("the file is shorter than its header");
    }
    if (std::memcmp(header, kMagic, 4) != 0) {
        throw corrupt("not a file system");
    }
    // Comes before the version and the limits are looked at, so those are judged only in a header
    // whose checksum matches.
    if (get32(header + 28) != crc(header, 28)) {
        throw corrupt("checksum mismatch");
    }
    if (get32(header + 4) != kVersion) {
        throw corrupt("version " + std::to_string(get32(header + 4)) + " is not known");
    }
    // Held in 64 bits so that a stored value above INT_MAX stays positive and fails the limit
    // check, instead of turning negative in an int.
    const int64_t files = get32(header + 8);
    const int64_t blocks = get32(header + 12);
    if (!validLimits(files, blocks)) {
        throw corrupt("limits of " + std::to_string(files) + " files and " + std::to_string(blocks) + " blocks");
    }
    std::unique_ptr<FileSystem> fs(new FileSystem(path, fd, int(files), int(blocks)));

    // The table as far as the file holds it; slots past the end are free.
    std::vector<uint8_t> table(size_t(files) * kEntrySize, 0);
    size_t got = readAt(fd, kHeaderSize, table.data(), table.size());
    // With 300 bytes of table, 300 / 264 gives 1 whole entry. Slot 1 ends at 528, past 300, so it
    // is dropped below if its first byte is set.
    if (got < table.size()) {
        fs->m_LoadProblems.push_back(fs->where() + ": the file table is cut off after " +
                                     std::to_string(got / kEntrySize) + " of " + std::to_string(files) + " entries");
    }
    for (size_t slot = 0; slot < size_t(files); ++slot) {
        const uint8_t* e = table.data() + slot * kEntrySize;
        // A zero first byte marks a free slot, and the rest of the entry is not examined.
        if (e[0] == 0) {
            continue;
        }
        // Dropping happens in memory only: the slot stays free in m_Slots and Load leaves the
        // table on disk as it was.
        auto problem = [&](const std::string& why) {
            fs->m_LoadProblems.push_back(fs->where() + ": entry " + std::to_string(slot) + " dropped: " + why);
        };
        if ((slot + 1) * kEntrySize > got) {
            problem("cut off");
            continue;
        }
        if (get32(e + kEntrySize - 4) != crc(e, kEntrySize - 4)) {
            problem("checksum mismatch");
            continue;
        }
        Entry entry;
        size_t nameLength = e[1];
        if (e[0] != 1 || nameLength == 0 || nameLength > kMaxNameLength) {
            problem("bad name length " + std::to_string(nameLength));
            continue;
        }
        entry.Used = true;
        entry.Offset = get64(e + 4);
        entry.Length = get32(e + 12);
        entry.DataCrc = get32(e + 16);
        entry.Name.assign(reinterpret_cast<const char*>(e + 20), nameLength);
        const std::string named = "'" + entry.Name + "'";
        if (entry.Name.find('\0') != std::string::npos) {
            problem("its name holds a NUL byte");
            continue;
        }
        // The offset is compared with fileSize first, so the subtraction cannot wrap below zero.
        // Comparing the length with what remains also avoids adding two numbers read from the
        // disk. An empty file's offset is dataStart(), which passes because Create sizes the file
        // to at least that.
        if (entry.Offset < fs->dataStart() || entry.Offset > fileSize || entry.Length > fileSize - entry.Offset) {
            problem(named + " lies outside the file's " + std::to_string(fileSize) + " bytes");
            continue;
        }
        if (fs->m_ByName.count(entry.Name)) {
            problem(named + " is stored twice");
            continue;
        }
        if (entry.Length > 0) {
            // Pieces accepted so far do not overlap each other, so only the two neighbours matter.
            // With a piece at 1000 of 100 bytes, a new one at 1050 is refused because 1100 > 1050,
            // while one at 1100 just touches it and is accepted.
            auto next = fs->m_Used.lower_bound(entry.Offset);
            bool overlaps = (next != fs->m_Used.end() && next->first < entry.Offset + entry.Length);
            if (next != fs->m_Used.begin()) {
                auto prev = std::prev(next);
                overlaps = overlaps || prev->first + prev->second > entry.Offset;
            }
            if (overlaps) {
                problem(named + " overlaps another file");
                continue;
            }
            fs->m_Used[entry.Offset] = entry.Length;
        }
        if (entry.Length == 0) {
            ++fs->m_EmptyFiles;
        }
        fs->m_ByName[entry.Name] = slot;
        fs->m_Slots[slot] = std::move(entry);
    }
    fs->m_MayHaveGaps = false;
    // Walks the pieces in offset order and expects each to begin where the previous one ended.
    // Free space after the last piece is not a gap.
    uint64_t at = fs->dataStart();
    for (const auto& [offset, length] : fs->m_Used) {
        fs->m_MayHaveGaps = fs->m_MayHaveGaps || offset != at;
        at = offset + length;
    }
    for (const auto& line : fs->m_LoadProblems) {
        GameFrameworkLog::Warning(line);
    }
    return fs;
}

int FileSystem::BlockCount() const
{
    int blocks = static_cast<int>(m_Used.size()) + m_EmptyFiles;
    if (!m_MayHaveGaps) {
        return blocks;
    }
    // Suppose the data starts at 26432 and pieces lie at 26432 (100 bytes) and 26600 (50 bytes).
    // The first ends at 26532, short of 26600, so the result is two pieces plus one gap, 3 blocks.
    uint64_t at = dataStart();
    for (const auto& [offset, length] : m_Used) {
        if (offset > at) {
            ++blocks; // a gap
        }
        at = offset + length;
    }
    return blocks;
}

std::optional<FileSystemFileInfo> FileSystem::GetFileInfo(const std::string& name) const
{
    auto it = m_ByName.find(name);
    if (it == m_ByName.end()) {
        return std::nullopt;
    }
    return FileSystemFileInfo{name, int64_t(m_Slots[it->second].Length)};
}

std::vector<FileSystemFileInfo> FileSystem::GetAllFileInfos() const
{
    std::vector<FileSystemFileInfo> all;
    for (const auto& e : m_Slots) {
        if (e.Used) {
            all.push_back({e.Name, int64_t(e.Length)});
        }
    }
    return all;
}

// Changes memory only; a caller that wants the entry gone on disk follows it with writeEntry. The
// name and offset are needed as keys for the erasures, so the slot is reset last.
void FileSystem::drop(size_t slot)
{
    Entry& e = m_Slots[slot];
    if (e.Length > 0) {
        // Unless it was the last piece, a gap opens.
        if (!m_Used.empty() && m_Used.rbegin()->first != e.Offset) {
            m_MayHaveGaps = true;
        }
        m_Used.erase(e.Offset);
    } else if (e.Used) {
        --m_EmptyFiles;
    }
    m_ByName.erase(e.Name);
    e = Entry{};
}

std::optional<size_t> FileSystem::ReadFile(const std::string& name, uint8_t* buffer, size_t capacity)
{
    auto it = m_ByName.find(name);
    if (it == m_ByName.end()) {
        return std::nullopt;
    }
    // Copied out because drop erases the map element that the iterator points to.
    const size_t slot = it->second;
    const Entry& e = m_Slots[slot];
    if (capacity < e.Length) {
        throw FileSystemError(where() + ": '" + name + "' has " + std::to_string(e.Length) +
                              " bytes, more than the buffer's " + std::to_string(capacity));
    }
    size_t got = readAt(m_Fd, e.Offset, buffer, e.Length);
    if (got != e.Length || crc(buffer, got) != e.DataCrc) {
        // Built before the drop, since e refers to the slot that drop resets and its length would
        // then read 0.
        std::string why = got != e.Length
                              ? "cut off after " + std::to_string(got) + " of " + std::to_string(e.Length) + " bytes"
                              : "checksum mismatch";
        // Forgotten in the table on disk too, so the next start does not trip over it again.
        drop(slot);
        writeEntry(slot);
        throw FileSystemError(where() + ": '" + name + "' is damaged (" + why + ") and was dropped");
    }
    return got;
}

// Sizes the vector from the index, so the capacity check in the other overload passes. A damaged
// file still throws from there; an empty optional means only that the name is unknown.
std::optional<std::vector<uint8_t>> FileSystem::ReadFile(const std::string& name)
{
    auto info = GetFileInfo(name);
    if (!info) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(size_t(info->Length));
    ReadFile(name, bytes.data(), bytes.size());
    return bytes;
}

// Only chooses a place and reserves nothing: WriteFile records the piece in m_Used afterwards.
uint64_t FileSystem::allocate(uint32_t length) const
{
    if (!m_MayHaveGaps) {
        return m_Used.empty() ? dataStart() : m_Used.rbegin()->first + m_Used.rbegin()->second;
    }
    // First fit. With the data starting at 26432 and pieces at 26432 (100 bytes) and 26600 (50
    // bytes), the gap runs from 26532 for 68 bytes: a request for 60 gets 26532, one for 80 gets
    // the end, 26650.
    uint64_t at = dataStart();
    for (const auto& [offset, used] : m_Used) {
        if (offset >= at && offset - at >= length) {
            return at;
        }
        at = std::max(at, offset + used);
    }
    return at;
}

bool FileSystem::WriteFile(const std::string& name, const uint8_t* bytes, size_t length)
{
    // Matches what an entry can hold: the name field runs from byte 20 to 259, exactly 240 bytes
    // before the checksum, and the length is stored in 32 bits. Load drops an entry whose name
    // holds a NUL.
    if (name.empty() || name.size() > kMaxNameLength || name.find('\0') != std::string::npos || length > UINT32_MAX) {
        return false;
    }
    auto existing = m_ByName.find(name);
    size_t slot = 0;
    if (existing != m_ByName.end()) {
        slot = existing->second;
    } else {
        if (FileCount() >= m_MaxFileCount) {
            return false;
        }
        // Takes the lowest free slot. The count check above guarantees there is one, so the loop
        // ends inside m_Slots.
        while (m_Slots[slot].Used) {
            ++slot;
        }
    }
    // At worst one new piece and one new gap.
    if (BlockCount() + 2 > m_MaxBlockCount) {
        return false;
    }
    Entry entry;
    entry.Used = true;
    entry.Name = name;
    entry.Length = uint32_t(length);
    entry.DataCrc = crc(bytes, length);
    // The old version is still in m_Used at this point, so the new bytes cannot be placed over it.
    entry.Offset = length > 0 ? allocate(entry.Length) : dataStart();
    if (length > 0) {
        // If this throws, neither the memory side nor the table entry has changed, and the old
        // version remains the current one.
        writeAt(entry.Offset, bytes, length);
    }
    if (existing != m_ByName.end()) {
        drop(slot);
    }
    if (length > 0) {
        m_Used[entry.Offset] = entry.Length;
    } else {
        ++m_EmptyFiles;
    }
    // Has to follow drop, which for a replacement clears this same slot.
    m_Slots[slot] = std::move(entry);
    m_ByName[name] = slot;
    writeEntry(slot);
    return true;
}

// Clears the entry only. The bytes stay where they are until a later write takes their space, and
// the disk file does not shrink.
bool FileSystem::DeleteFile(const std::string& name)
{
    auto it = m_ByName.find(name);
    if (it == m_ByName.end()) {
        return false;
    }
    size_t slot = it->second;
    drop(slot);
    writeEntry(slot);
    return true;
}

void FileSystem::writeEntry(size_t slot)
{
    // Zeroed first, so an unused slot is written as 264 zero bytes, which Load takes as free, and
    // the space after a short name holds no leftovers.
    uint8_t e[kEntrySize] = {};
    const Entry& entry = m_Slots[slot];
    if (entry.Used) {
        e[0] = 1;
        e[1] = uint8_t(entry.Name.size());
        put64(e + 4, entry.Offset);
        put32(e + 12, entry.Length);
        put32(e + 16, entry.DataCrc);
        std::memcpy(e + 20, entry.Name.data(), entry.Name.size());
        put32(e + kEntrySize - 4, crc(e, kEntrySize - 4));
    }
    writeAt(kHeaderSize + uint64_t(slot) * kEntrySize, e, kEntrySize);
}

// Continues after a short write and retries an interrupted one. When it throws, part of the range
// may already have been written.
void FileSystem::writeAt(uint64_t offset, const uint8_t* bytes, size_t length)
{
    size_t done = 0;
    while (done < length) {
        ssize_t n = ::pwrite(m_Fd, bytes + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileSystemError(where() + ": cannot write: " + errnoText());
        }
        done += static_cast<size_t>(n);
    }
}

} // namespace Platform::Framework
