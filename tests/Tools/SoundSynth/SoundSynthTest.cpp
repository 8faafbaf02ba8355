// The two sounds the build synthesises for the installation (Tools/soundsynth): each is an MP3
// file that SDL_mixer decodes, of the length its use wants, and not silent.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace {

constexpr int kRate = 44100;

TEST(SoundSynthTest, TheShippedSoundsAreRealMp3Sound)
{
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    struct Case
    {
        const char* file;
        double minSeconds, maxSeconds;
    };
    // The music loops for a while before it repeats; the click is over before the next click.
    for (const Case& c : {Case{"bgm.mp3", 30.0, 120.0}, Case{"button.mp3", 0.02, 0.3}}) {
        SCOPED_TRACE(c.file);
        const std::string path = std::string(QUORVALE_SHARE_DIR) + "/BaseAssets/Sounds/" + c.file;
        std::ifstream in(path, std::ios::binary);
        unsigned char head[3] = {};
        in.read(reinterpret_cast<char*>(head), 3);
        ASSERT_TRUE(in) << "no file " << path;
        // An MP3 frame's sync word, or an ID3 tag before one.
        EXPECT_TRUE((head[0] == 0xFF && (head[1] & 0xE0) == 0xE0) ||
                    (head[0] == 'I' && head[1] == 'D' && head[2] == '3'));
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        const size_t count = chunk->alen / sizeof(int16_t);
        const double seconds = static_cast<double>(count) / kRate;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        double sum = 0.0;
        int peak = 0;
        for (size_t i = 0; i < count; ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        }
        const double rms = count > 0 ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
        // Well above silence (and the stand-ins' digital zero), below clipping.
        EXPECT_GT(rms, 300.0);
        EXPECT_GT(peak, 8000);
        EXPECT_LT(peak, 32767);
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace
