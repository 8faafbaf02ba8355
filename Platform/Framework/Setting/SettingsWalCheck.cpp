// Reads a SQLite write-ahead log the way SQLite's recovery does (header, then frames checked by
// their salts and running checksum) to find saved transactions recovery would drop.
//
// The log's layout: a 32-byte header (magic, format version, page size, checkpoint sequence, two
// salts, a checksum of the first 24 bytes), then frames of a 24-byte header (page number, the
// database size in pages for the frame that commits a transaction and 0 for the others, the two
// salts, a checksum running over every earlier frame) followed by one page. All fields are
// big-endian; the checksum reads 32-bit words in the order the magic's lowest bit names.
#include "Platform/Framework/Setting/SettingsWalCheck.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Platform::Framework {

namespace {

constexpr std::size_t g_HeaderBytes = 32;
constexpr std::size_t g_FrameHeaderBytes = 24;
constexpr std::uint32_t g_MagicLittleEndianSums = 0x377f0682;
constexpr std::uint32_t g_MagicBigEndianSums = 0x377f0683;
constexpr std::uint32_t g_FormatVersion = 3007000;

std::uint32_t bigEndian(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

std::uint32_t littleEndian(const unsigned char* p)
{
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | std::uint32_t(p[0]);
}

struct Checksum
{
    std::uint32_t S0 = 0;
    std::uint32_t S1 = 0;

    // `size` is a multiple of 8.
    void Add(const unsigned char* data, std::size_t size, bool bigEndianWords)
    {
        for (std::size_t i = 0; i + 8 <= size; i += 8) {
            std::uint32_t a = bigEndianWords ? bigEndian(data + i) : littleEndian(data + i);
            std::uint32_t b = bigEndianWords ? bigEndian(data + i + 4) : littleEndian(data + i + 4);
            S0 += a + S1;
            S1 += b + S0;
        }
    }
    bool Matches(const unsigned char* stored) const { return bigEndian(stored) == S0 && bigEndian(stored + 4) == S1; }
};

class LogFile
{
public:
    explicit LogFile(const std::filesystem::path& path) : m_Path(path)
    {
        m_Fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (m_Fd < 0) {
            fail("cannot be opened");
        }
        struct stat info
        {
        };
        if (::fstat(m_Fd, &info) != 0) {
            fail("cannot be examined");
        }
        m_Size = static_cast<std::uint64_t>(info.st_size);
    }
    ~LogFile()
    {
        if (m_Fd >= 0) {
            ::close(m_Fd);
        }
    }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    std::uint64_t Size() const { return m_Size; }

    void Read(unsigned char* into, std::size_t size, std::uint64_t at)
    {
        std::size_t done = 0;
        while (done < size) {
            ssize_t n = ::pread(m_Fd, into + done, size - done, static_cast<off_t>(at + done));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                if (n == 0) {
                    errno = EIO;
                }
                fail("cannot be read");
            }
            done += static_cast<std::size_t>(n);
        }
    }

private:
    [[noreturn]] void fail(const char* what) const
    {
        throw std::runtime_error("settings store write-ahead log " + m_Path.string() + ": " + what + ": " +
                                 std::strerror(errno));
    }

    std::filesystem::path m_Path;
    int m_Fd = -1;
    std::uint64_t m_Size = 0;
};

} // namespace

std::optional<std::string> SettingsWalCheck::FindLoss(const std::filesystem::path& wal)
{
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(wal, ec))) {
        return std::nullopt;
    }
    LogFile log(wal);
    // Shorter than a header and one frame: no transaction was ever in it.
    if (log.Size() < g_HeaderBytes + g_FrameHeaderBytes) {
        return std::nullopt;
    }
    std::array<unsigned char, g_HeaderBytes> header{};
    log.Read(header.data(), header.size(), 0);
    std::uint32_t magic = bigEndian(header.data());
    std::uint32_t pageSize = bigEndian(header.data() + 8);
    bool pageSizeValid = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    if ((magic != g_MagicLittleEndianSums && magic != g_MagicBigEndianSums) ||
        bigEndian(header.data() + 4) != g_FormatVersion || !pageSizeValid) {
        return "its header is damaged";
    }
    bool bigEndianWords = (magic & 1) != 0;
    Checksum sum;
    sum.Add(header.data(), 24, bigEndianWords);
    if (!sum.Matches(header.data() + 24)) {
        return "its header is damaged (checksum)";
    }
    std::uint32_t salt1 = bigEndian(header.data() + 16);
    std::uint32_t salt2 = bigEndian(header.data() + 20);

    const std::uint64_t frameBytes = g_FrameHeaderBytes + pageSize;
    const std::uint64_t frames = (log.Size() - g_HeaderBytes) / frameBytes;
    std::vector<unsigned char> frame(frameBytes);
    // Recovery keeps frames while each is whole; `firstBad` is where it stops (1-based, 0: never).
    std::uint64_t firstBad = 0;
    for (std::uint64_t i = 0; i < frames; ++i) {
        std::uint64_t at = g_HeaderBytes + i * frameBytes;
        if (firstBad == 0) {
            log.Read(frame.data(), frame.size(), at);
        } else {
            // Past the damage only the frame headers matter.
            log.Read(frame.data(), g_FrameHeaderBytes, at);
        }
        bool current = bigEndian(frame.data() + 8) == salt1 && bigEndian(frame.data() + 12) == salt2;
        bool commits = bigEndian(frame.data() + 4) != 0;
        if (firstBad == 0) {
            Checksum next = sum;
            next.Add(frame.data(), 8, bigEndianWords);
            next.Add(frame.data() + g_FrameHeaderBytes, pageSize, bigEndianWords);
            if (current && bigEndian(frame.data()) != 0 && next.Matches(frame.data() + 16)) {
                sum = next;
                continue;
            }
            // Where recovery stops. A crash while the last transaction's commit frame was written
            // leaves that frame torn: the save was never acknowledged, and dropping it is right.
            firstBad = i + 1;
            continue;
        }
        // Frames of this log's generation that commit after the damage: saves recovery drops.
        // Frames left from before the log was last restarted carry other salts and are no loss.
        if (current && commits) {
            return "frame " + std::to_string(firstBad) +
                   " is damaged, and a saved transaction ends after it at frame " + std::to_string(i + 1);
        }
    }
    return std::nullopt;
}

} // namespace Platform::Framework
