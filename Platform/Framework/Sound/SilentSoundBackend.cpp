// The silent sound backend and the WAV header reader it uses for clip lengths.
#include "Platform/Framework/Sound/SoundBackend.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace Platform::Framework {

namespace {

// Assembles the value byte by byte, so the result depends on neither the host's byte order nor the
// pointer's alignment.
uint32_t le32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

// Returns the data size divided by the byte rate, or -1 when the file is no readable WAV or its
// data chunk comes before a usable format chunk.
double WavLengthSeconds(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0) {
        return -1.0;
    }
    uint32_t byteRate = 0;
    // Chunks until "data"; at most 64 of them, so a damaged file cannot keep us reading.
    for (int i = 0; i < 64; ++i) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) {
            return -1.0;
        }
        const uint32_t size = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) {
                return -1.0;
            }
            // The average bytes per second sit at offset 8 of the format block. With 176400 here
            // and 352800 bytes of data, the length is 2 s.
            byteRate = le32(fmt + 8);
            // Skips what is left of the chunk, plus the pad byte after an odd size: 18 leaves 2
            // bytes to skip.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            return byteRate == 0 ? -1.0 : static_cast<double>(size) / byteRate;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return -1.0;
}

std::shared_ptr<SoundClip> SilentSoundBackend::LoadClip(const std::filesystem::path& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return nullptr;
    }
    // A file that opens but yields no WAV length still becomes a clip, with length -1; Update()
    // handles that case.
    return std::make_shared<SoundClip>(file.filename().string(), WavLengthSeconds(file));
}

const SilentSoundBackend::Voice* SilentSoundBackend::find(int voice) const
{
    for (const auto& v : m_Voices) {
        if (v.Id == voice) {
            return &v;
        }
    }
    return nullptr;
}

SilentSoundBackend::Voice* SilentSoundBackend::find(int voice)
{
    return const_cast<Voice*>(static_cast<const SilentSoundBackend*>(this)->find(voice));
}

int SilentSoundBackend::Play(const std::shared_ptr<SoundClip>& clip, bool loop, double startSeconds, float volume)
{
    if (!clip) {
        return -1;
    }
    m_Voices.push_back(Voice{m_Next, clip, loop, startSeconds, volume});
    // Ids count upwards and are not reused after a voice ends, so an old id finds nothing.
    return m_Next++;
}

void SilentSoundBackend::Stop(int voice)
{
    m_Voices.erase(std::remove_if(m_Voices.begin(), m_Voices.end(), [voice](const Voice& v) { return v.Id == voice; }),
                   m_Voices.end());
}

void SilentSoundBackend::Pause(int voice)
{
    if (auto* v = find(voice)) {
        v->Paused = true;
    }
}

void SilentSoundBackend::Resume(int voice)
{
    if (auto* v = find(voice)) {
        v->Paused = false;
    }
}

void SilentSoundBackend::SetVolume(int voice, float volume)
{
    if (auto* v = find(voice)) {
        v->Volume = volume;
    }
}

bool SilentSoundBackend::IsPlaying(int voice) const
{
    const auto* v = find(voice);
    return v && !v->Ended;
}

// Simulates playback by adding elapsed time to each position. Paused and looping voices are
// skipped, so a looping one lasts until Stop().
void SilentSoundBackend::Update(double realElapseSeconds)
{
    for (auto& v : m_Voices) {
        if (v.Paused || v.Loop) {
            continue;
        }
        v.Position += realElapseSeconds;
        const double length = v.Clip->LengthSeconds();
        // An unknown length ends the voice at its first unpaused update. Otherwise a 2 s clip at
        // 1.75 ends after another 0.25 s.
        if (length < 0 || v.Position >= length) {
            v.Ended = true;
        }
    }
    // Removal waits until the loop is over, since erasing inside it would invalidate its
    // iterators.
    m_Voices.erase(std::remove_if(m_Voices.begin(), m_Voices.end(), [](const Voice& v) { return v.Ended; }),
                   m_Voices.end());
}

size_t SilentSoundBackend::VoiceCount() const
{
    return m_Voices.size();
}

float SilentSoundBackend::VoiceVolume(int voice) const
{
    const auto* v = find(voice);
    // Gives the volume as it was set, unclamped; -1 means the voice is unknown or has ended.
    return v ? v->Volume : -1.0f;
}

} // namespace Platform::Framework
