// Sound groups on the silent backend (agents, priorities, clip lengths, fades, mute) and on
// SDL2_mixer with SDL's dummy audio driver; missing files and devices log once and play nothing.
#include "../FrameworkTestSupport.h"

#include "Platform/Core/Log.h"
#include "Platform/Framework/FrameworkRoot.h"
#include "Platform/Framework/Sound/SdlMixerSoundBackend.h"
#include "Platform/Framework/Sound/SoundComponent.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>

using namespace Platform::Framework;
using Platform::Core::LogCapture;
using Platform::Core::LogType;
using Platform::Engine::Engine;

namespace {

// A mono 16-bit WAV of `seconds` of a quiet square wave.
void writeWav(const std::filesystem::path& file, double seconds, int rate = 22050)
{
    // The cast drops any part of a sample, and each sample takes two bytes: 5.0 seconds at 22050
    // gives 110250 samples and 220500 bytes of data.
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataSize = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // Both helpers write a value's bytes as they lie in memory, which gives the little-endian
    // fields WAV needs when the host is little-endian.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 leading bytes, so the 44-byte header counts as 36; the
    // 5-second clip stores 220536.
    u32(36 + dataSize);
    out.write("WAVEfmt ", 8);
    // A 16-byte format chunk follows in fixed order: PCM, one channel, the rate, bytes per second
    // (rate times 2), 2 bytes per sample frame, 16 bits.
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataSize);
    for (uint32_t i = 0; i < samples; ++i) {
        // The sign flips every 50 samples, so one wave is 100 samples long, 220.5 Hz at the
        // default rate. The cast turns -2000 into 63536, the same 16 bits a reader takes as -2000.
        u16((i / 50) % 2 ? 2000 : static_cast<uint16_t>(-2000));
    }
}

// Gives each test a fresh framework root, its sound component and two real clips on disk, one long
// enough to outlast most steps and one that ends within a few frames.
class SoundComponentTest : public FrameworkTests::FrameworkTest
{
protected:
    // The root is created before the component is looked up. A failed assertion here makes
    // GoogleTest skip the test body, so the tests can use Sound without checking it.
    void SetUp() override
    {
        FrameworkTest::SetUp();
        FrameworkRoot::Create();
        Sound = FrameworkComponents::Get<SoundComponent>();
        ASSERT_TRUE(Sound);
        std::filesystem::create_directories(Dir() / "Sounds");
        writeWav(Dir() / "Sounds" / "long.wav", 5.0);
        writeWav(Dir() / "Sounds" / "short.wav", 0.1);
    }
    std::string file(const std::string& name) const { return (Dir() / "Sounds" / name).string(); }
    // A looping sound does not run out, so in the priority test an agent comes free only when
    // another sound takes it.
    PlaySoundParams looped(int priority, float volume = 1.0f) const
    {
        PlaySoundParams p;
        p.Loop = true;
        p.Priority = priority;
        p.VolumeInSoundGroup = volume;
        return p;
    }
    // The cast to a reference throws std::bad_cast for any other backend, so this is only for
    // tests that keep the silent one.
    SilentSoundBackend& silent() { return dynamic_cast<SilentSoundBackend&>(Sound->Backend()); }

    std::shared_ptr<SoundComponent> Sound;
};

TEST_F(SoundComponentTest, AgentsAreTakenByPriorityWhenAllAreBusy)
{
    ASSERT_TRUE(Sound->AddSoundGroup("Sound", 2));
    ASSERT_TRUE(Sound->AddSoundGroup("Music", 1, true));
    // A second group of the same name is refused, and the first keeps its two agents, as the voice
    // count further down confirms.
    EXPECT_FALSE(Sound->AddSoundGroup("Sound", 3));
    int a = Sound->PlaySound(file("long.wav"), "Sound", 0, looped(0));
    int b = Sound->PlaySound(file("long.wav"), "Sound", 0, looped(1));
    // A sound has its serial at once but gets an agent only when loading ends, here within one
    // frame step.
    EXPECT_TRUE(Sound->IsLoadingSound(a));
    Engine::StepFrame();
    EXPECT_FALSE(Sound->IsLoadingSound(a));
    ASSERT_TRUE(Sound->GetSoundAgent(a));
    ASSERT_TRUE(Sound->GetSoundAgent(b));

    // With priorities 0 and 1 playing, 5 takes the place of 0. A new 0 then finds 1 and 5 and is
    // turned away, while a new 1 replaces the old 1, leaving two voices.
    int c = Sound->PlaySound(file("long.wav"), "Sound", 0, looped(5));
    Engine::StepFrame();
    EXPECT_FALSE(Sound->GetSoundAgent(a)) << "the lowest priority gives way";
    EXPECT_TRUE(Sound->GetSoundAgent(b));
    EXPECT_TRUE(Sound->GetSoundAgent(c));
    int d = Sound->PlaySound(file("long.wav"), "Sound", 0, looped(0));
    Engine::StepFrame();
    EXPECT_FALSE(Sound->GetSoundAgent(d)) << "nothing below priority 0 to replace";
    int e = Sound->PlaySound(file("long.wav"), "Sound", 0, looped(1));
    Engine::StepFrame();
    EXPECT_TRUE(Sound->GetSoundAgent(e)) << "the same priority may replace";
    EXPECT_EQ(silent().VoiceCount(), 2u);

    int m1 = Sound->PlaySound(file("long.wav"), "Music", 0, looped(0));
    Engine::StepFrame();
    int m2 = Sound->PlaySound(file("long.wav"), "Music", 0, looped(0));
    Engine::StepFrame();
    EXPECT_TRUE(Sound->GetSoundAgent(m1)) << "the group avoids replacement by the same priority";
    EXPECT_FALSE(Sound->GetSoundAgent(m2));
}

TEST_F(SoundComponentTest, ASoundEndsAfterItsLengthAndStopsPausesAndResumes)
{
    Sound->AddSoundGroup("Sound", 2);
    int shortOne = Sound->PlaySound(file("short.wav"), "Sound");
    int longOne = Sound->PlaySound(file("long.wav"), "Sound");
    // Three frames are 0.05 s, half the short clip; the ten after them bring the total to about
    // 0.22 s, well past its end.
    Engine::Run(3);
    EXPECT_TRUE(Sound->GetSoundAgent(shortOne));
    Engine::Run(10); // 0.1 s at 60 frames a second has passed
    EXPECT_FALSE(Sound->GetSoundAgent(shortOne));
    EXPECT_TRUE(Sound->GetSoundAgent(longOne));

    EXPECT_TRUE(Sound->PauseSound(longOne));
    // 400 frames are about 6.7 s, longer than the 5-second clip, so a clock that ran on during the
    // pause would have ended it.
    Engine::Run(400); // paused sounds do not run out
    ASSERT_TRUE(Sound->GetSoundAgent(longOne));
    EXPECT_TRUE(Sound->GetSoundAgent(longOne)->IsPaused());
    EXPECT_TRUE(Sound->ResumeSound(longOne));
    EXPECT_TRUE(Sound->StopSound(longOne));
    EXPECT_FALSE(Sound->GetSoundAgent(longOne));
    EXPECT_FALSE(Sound->StopSound(longOne));
    EXPECT_EQ(silent().VoiceCount(), 0u);

    int dropped = Sound->PlaySound(file("long.wav"), "Sound");
    // Stopping a sound that is still loading succeeds, and the finished load must not start it
    // afterwards.
    EXPECT_TRUE(Sound->StopSound(dropped)); // while loading
    Engine::Run(2);
    EXPECT_FALSE(Sound->GetSoundAgent(dropped));
}

TEST_F(SoundComponentTest, GroupVolumeMuteAndFadesReachTheVoice)
{
    // The voice gets group volume times sound volume: 0.5 x 0.5 = 0.25 here, and 1.0 x 0.5 = 0.5
    // once the group is raised.
    Sound->AddSoundGroup("Music", 1, false, false, 0.5f);
    int serial = Sound->PlaySound(file("long.wav"), "Music", 0, looped(0, 0.5f));
    Engine::StepFrame();
    const SoundAgent* agent = Sound->GetSoundAgent(serial);
    ASSERT_TRUE(agent);
    EXPECT_FLOAT_EQ(silent().VoiceVolume(agent->Voice()), 0.25f);
    Sound->SetGroupMute("Music", true);
    EXPECT_FLOAT_EQ(silent().VoiceVolume(agent->Voice()), 0.0f);
    Sound->SetGroupMute("Music", false);
    Sound->SetGroupVolume("Music", 1.0f);
    EXPECT_FLOAT_EQ(silent().VoiceVolume(agent->Voice()), 0.5f);

    Sound->StopSound(serial, 0.5f);
    // Half of the 0.5 s fade takes 0.5 down to about 0.25; the wide bounds allow for a frame
    // either way. The agent is held until the fade ends, which 35 frames (0.58 s) cover.
    Engine::Run(15); // a quarter second into the fade
    ASSERT_TRUE(Sound->GetSoundAgent(serial));
    float halfway = silent().VoiceVolume(agent->Voice());
    EXPECT_GT(halfway, 0.1f);
    EXPECT_LT(halfway, 0.4f);
    Engine::Run(20);
    EXPECT_FALSE(Sound->GetSoundAgent(serial));

    PlaySoundParams fadeIn = looped(0);
    fadeIn.FadeInSeconds = 1.0f;
    int faded = Sound->PlaySound(file("long.wav"), "Music", 0, fadeIn);
    // Two frames into a one-second fade the volume is at most about 0.03; after 62 frames it has
    // reached full volume.
    Engine::Run(2);
    EXPECT_LT(Sound->GetSoundAgent(faded)->EffectiveVolume(), 0.1f);
    Engine::Run(60);
    EXPECT_FLOAT_EQ(Sound->GetSoundAgent(faded)->EffectiveVolume(), 1.0f);
    // Muting an unknown group throws, whereas playing into one only logs an error.
    EXPECT_THROW(Sound->SetGroupMute("Nope", true), std::invalid_argument);
}

TEST_F(SoundComponentTest, MissingFilesAndGroupsAreLoggedOnceAndPlayNothing)
{
    Sound->AddSoundGroup("Sound", 2);
    // Four plays give three errors, in the order of the calls, because the second request for the
    // same missing file adds none.
    LogCapture log;
    EXPECT_NO_THROW(Sound->PlaySound(file("none.ogg"), "Sound"));
    EXPECT_NO_THROW(Sound->PlaySound(file("none.ogg"), "Sound"));
    EXPECT_NO_THROW(Sound->PlaySound(file("long.wav"), "NoGroup"));
    EXPECT_NO_THROW(Sound->PlaySound("Assets/Zarn/AssetsHotfix/BaseAssets/Sounds/none.mp3", "Sound"));
    Engine::Run(2);
    auto errors = log.OfType(LogType::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_THAT(errors[0].Message, testing::HasSubstr("none.ogg"));
    EXPECT_THAT(errors[1].Message, testing::HasSubstr("'NoGroup' is not exist"));
    EXPECT_THAT(errors[2].Message, testing::HasSubstr("none.mp3"));
    EXPECT_EQ(Sound->GetSoundGroup("Sound")->PlayingCount(), 0u);
}

class SdlSoundTest : public SoundComponentTest
{
protected:
    // The driver variable belongs to the whole process, so it is cleared here to keep it from
    // reaching later tests.
    void TearDown() override
    {
        Sound->SetBackend(nullptr); // closes the device before the next test
        unsetenv("SDL_AUDIODRIVER");
        SoundComponentTest::TearDown();
    }
};

TEST_F(SdlSoundTest, SdlMixerPlaysOnTheDummyDriver)
{
    // SDL reads the driver name when it starts audio, so it has to be set before the backend can
    // open a device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Sound->SetBackend(CreateSdlMixerSoundBackend(8));
    Sound->AddSoundGroup("Sound", 2);
    LogCapture log;
    int serial = Sound->PlaySound(file("long.wav"), "Sound", 0, looped(0, 0.5f));
    PlaySoundParams later;
    later.Time = 1.0f;
    int offset = Sound->PlaySound(file("long.wav"), "Sound", 0, later);
    Engine::Run(3);
    // The message is indexed only when the check fails, and then the list has at least one entry.
    EXPECT_TRUE(log.OfType(LogType::Error).empty()) << log.OfType(LogType::Error)[0].Message;
    const SoundAgent* agent = Sound->GetSoundAgent(serial);
    ASSERT_TRUE(agent);
    EXPECT_TRUE(Sound->Backend().IsPlaying(agent->Voice()));
    ASSERT_TRUE(Sound->GetSoundAgent(offset));
    auto formats = Sound->Backend().Formats();
    EXPECT_THAT(formats, testing::Contains("wav"));
    // Only WAV is asserted; the other formats depend on how SDL2_mixer was built, so they are just
    // printed.
    std::cout << "SDL2_mixer plays:";
    for (const auto& f : formats) {
        std::cout << ' ' << f;
    }
    std::cout << '\n';
    EXPECT_TRUE(Sound->StopSound(serial));
    EXPECT_FALSE(Sound->Backend().IsPlaying(agent->Voice()));
}

TEST_F(SdlSoundTest, ADeviceThatCannotOpenIsLoggedOnceAndPlaysNothing)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Sound->SetBackend(CreateSdlMixerSoundBackend());
    Sound->AddSoundGroup("Sound", 2);
    // Capture starts after the backend is set, so the one expected error comes from playing. The
    // third play falls in a later frame to show that the error is not repeated there either.
    LogCapture log;
    int a = Sound->PlaySound(file("long.wav"), "Sound");
    Sound->PlaySound(file("short.wav"), "Sound");
    Engine::Run(2);
    Sound->PlaySound(file("short.wav"), "Sound");
    Engine::Run(2);
    auto errors = log.OfType(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].Message, testing::HasSubstr("Sound is off"));
    EXPECT_FALSE(Sound->GetSoundAgent(a));
}

} // namespace
