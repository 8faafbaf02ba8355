// Sounds by record id and the sound groups' stored settings, headless (silent backend): the
// group settings read with their defaults and written only by Mute and SetVolume, a mute kept
// across a restart on a real settings file, music replacing music with its fades, looping only
// for Loop 1, a missing id playing nothing (also from a button), vibration, local files.
#include "../../Main.Runtime/UI/FormTestSupport.h"

#include "HotfixCommon/Config/ConfigByteWriter.h"
#include "HotfixCommon/Config/Tables.h"
#include "HotfixFramework.Runtime/Assembly.h"
#include "HotfixFramework.Runtime/Config/ConfigComponent.h"
#include "HotfixFramework.Runtime/Sound/SoundComponentExtension.h"
#include "HotfixFramework.Runtime/UI/UIButtonSuperExt.h"
#include "Platform/Framework/Component/SettingComponent.h"
#include "Platform/Framework/Sound/SoundComponent.h"
#include "Platform/UI/Events/PointerEventData.h"

using namespace HotfixFramework::Runtime;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;
using Platform::Framework::FrameworkComponents;
using Platform::Framework::SoundComponent;

namespace {

// Plays sounds by record id and by file through SoundComponentExtension, and checks the resulting
// agents, groups and stored settings. Rows are written to bytes by soundTable, read back as a
// config table and handed to a ConfigComponent, so an id goes through the same lookup as in the
// game. The fixture writes its WAV files first, then start() brings up the framework; restart()
// does this again over the same data folder and replaces the Sound pointer. Calls hand back serial
// ids, and Engine::Run must step frames before an agent can be expected for them. The extension
// keeps state outside the fixture, so it is reset before and after each test.
struct Row
{
    int Id;
    std::string Name;
    int Priority;
    float Volume;
    int Loop;
};

// Builds the table by serialising it, not by filling objects. The writes carry no field names, so
// their order and types must match what the table reads: the row count first, then nine values per
// row. One value added, dropped or swapped here would shift all that follow it.
std::shared_ptr<cfg::TbSoundConfig> soundTable(const std::vector<Row>& rows)
{
    cfg::ConfigByteWriter w;
    w.WriteSize(static_cast<int32_t>(rows.size()));
    for (const auto& r : rows) {
        w.WriteInt(r.Id);
        w.WriteString("BaseAssets");
        w.WriteString(r.Name);
        w.WriteInt(0);
        w.WriteInt(r.Priority);
        w.WriteFloat(r.Volume);
        w.WriteInt(r.Loop);
        w.WriteInt(0);
        w.WriteFloat(0.0f);
    }
    cfg::ConfigByteBuffer buffer(w.TakeBytes(), "tbsoundconfig");
    return std::make_shared<cfg::TbSoundConfig>(buffer);
}

class SoundExtensionTest : public FormTests::FormTest
{
protected:
    // The sound files have to be in place before start(), and the extension is reset first so that
    // no music serial from an earlier test is left over.
    void SetUp() override
    {
        FormTest::SetUp();
        Platform::Core::TypeRegistry::Instance().Load(HotfixFramework::Runtime::GetAssembly());
        SoundComponentExtension::ResetForTests();
        // Five seconds outlast the 73 frames, about 1.2 s, that the music test runs, so an agent
        // that disappears there was faded out or stopped; its clip did not run out.
        WriteAsset("BaseAssets/Sounds/bgm.wav", SilentWav(5.0));
        WriteAsset("BaseAssets/Sounds/click.wav", SilentWav(0.5));
        start();
    }
    void TearDown() override
    {
        SoundComponentExtension::ResetForTests();
        // A test's vibrator may capture its local variables by reference, so it must not stay
        // installed once the test has ended.
        SoundComponentExtension::SetVibrator(nullptr);
        FormTest::TearDown();
    }
    void start()
    {
        StartFramework();
        auto tables = std::make_shared<cfg::Tables>();
        // Each row serves a case: 1 is looping music with its own priority and volume, 2 has a
        // Loop value that is neither 0 nor 1, and 10002 is the id a button uses by default.
        tables->TbSoundConfig =
            soundTable({{1, "bgm.wav", 10, 0.5f, 1}, {2, "click.wav", 0, 1.0f, 2}, {10002, "click.wav", 0, 1.0f, 0}});
        GameObject::Create("Config")->AddComponent<ConfigComponent>()->SetTables(tables);
        Sound = FrameworkComponents::Get<SoundComponent>();
        // When this fails during SetUp, gtest skips the test body, so the tests can use Sound
        // without checking it again.
        ASSERT_TRUE(Sound);
    }
    // Shuts the engine down and starts it again on the same player data folder.
    void restart()
    {
        // The extension itself is not reset here. What a test reads after this call comes from
        // newly created components and from the settings that were stored before the shutdown.
        Engine::Shutdown();
        FrameworkComponents::Clear();
        Engine::Start();
        start();
    }
    // Looks the component up on each call, because restart() replaces it; a reference kept from
    // before a restart must not be used afterwards.
    Platform::Framework::SettingStore& settings()
    {
        return *FrameworkComponents::Get<Platform::Framework::SettingComponent>()->Settings();
    }
    std::shared_ptr<SoundComponent> Sound;
};

TEST_F(SoundExtensionTest, GroupSettingsHaveDefaultsAndAMuteSurvivesARestart)
{
    // Compared with a count taken here and not with zero, as starting the framework may already
    // have stored settings of its own.
    const size_t before = settings().Count();
    // Loading a group's settings also creates the group, as the next check shows.
    SoundComponentExtension::LoadSoundGroupSettings(*Sound, "Music");
    ASSERT_TRUE(Sound->HasSoundGroup("Music"));
    EXPECT_FLOAT_EQ(SoundComponentExtension::GetVolume(*Sound, "Music"), 1.0f);
    EXPECT_FALSE(SoundComponentExtension::IsMuted(*Sound, "Music"));
    EXPECT_EQ(settings().Count(), before); // reading writes nothing

    // Empty names and missing groups.
    EXPECT_TRUE(SoundComponentExtension::IsMuted(*Sound, ""));
    // An empty name does not get the defaults of a real group: it reads as muted with volume 0,
    // where a new group reads as not muted with volume 1.
    EXPECT_FLOAT_EQ(SoundComponentExtension::GetVolume(*Sound, ""), 0.0f);
    EXPECT_TRUE(SoundComponentExtension::IsMuted(*Sound, "Nope"));
    SoundComponentExtension::Mute(*Sound, "Nope", true);
    SoundComponentExtension::SetVolume(*Sound, "Nope", 0.2f);
    SoundComponentExtension::LoadSoundGroupSettings(*Sound, "");
    // Keys are made of "Setting.", the group name and "Muted" or "Volume". Neither key may appear
    // for a group that did not exist when Mute and SetVolume were called.
    EXPECT_FALSE(settings().HasSetting("Setting.NopeMuted"));
    EXPECT_FALSE(settings().HasSetting("Setting.NopeVolume"));

    SoundComponentExtension::Mute(*Sound, "Music", true);
    SoundComponentExtension::SetVolume(*Sound, "Music", 0.25f);
    EXPECT_TRUE(SoundComponentExtension::IsMuted(*Sound, "Music"));
    EXPECT_TRUE(settings().GetBool("Setting.MusicMuted"));

    restart();
    // Only the settings are stored, not the groups. Each group has to be loaded again before its
    // values can be read.
    EXPECT_FALSE(Sound->HasSoundGroup("Music"));
    for (const char* group : {"Music", "Sound", "Vibrate"}) {
        SoundComponentExtension::LoadSoundGroupSettings(*Sound, group);
    }
    EXPECT_TRUE(SoundComponentExtension::IsMuted(*Sound, "Music"));
    // A missing group also reads as muted, so the mute alone would prove little; the 0.25 shows
    // that the stored values were really read back.
    EXPECT_FLOAT_EQ(SoundComponentExtension::GetVolume(*Sound, "Music"), 0.25f);
    EXPECT_FALSE(SoundComponentExtension::IsMuted(*Sound, "Sound"));
    // A group that was missing when it was muted reads the defaults.
    SoundComponentExtension::LoadSoundGroupSettings(*Sound, "Nope");
    EXPECT_FALSE(SoundComponentExtension::IsMuted(*Sound, "Nope"));
    EXPECT_FLOAT_EQ(SoundComponentExtension::GetVolume(*Sound, "Nope"), 1.0f);
}

TEST_F(SoundExtensionTest, NewMusicFadesTheOldOutAndStopMusicStopsOnlyTheNew)
{
    auto first = SoundComponentExtension::PlayMusic(*Sound, 1);
    ASSERT_TRUE(first.has_value());
    // The serial is known at once, but the agent exists only after the clip has loaded, hence the
    // frames before the first look at it.
    Engine::Run(2);
    ASSERT_NE(Sound->GetSoundAgent(*first), nullptr);
    const auto* agent = Sound->GetSoundAgent(*first);
    EXPECT_TRUE(agent->Params().Loop);
    // Loop, priority 10 and volume 0.5 come from row 1. The one-second fade-in does not: the row's
    // floats are 0.5 and 0, so the extension supplies it.
    EXPECT_EQ(agent->Priority(), 10);
    EXPECT_FLOAT_EQ(agent->Params().VolumeInSoundGroup, 0.5f);
    EXPECT_FLOAT_EQ(agent->Params().FadeInSeconds, 1.0f);

    // Playing the id that is already playing is not ignored. It starts a second sound under a new
    // serial, which becomes the current music while the first fades out.
    auto second = SoundComponentExtension::PlayMusic(*Sound, 1);
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(*first, *second);
    EXPECT_EQ(SoundComponentExtension::MusicSerialId(), *second);
    Engine::Run(30); // half a second: the first is still fading out
    EXPECT_NE(Sound->GetSoundAgent(*first), nullptr);
    EXPECT_NE(Sound->GetSoundAgent(*second), nullptr);
    // Now 70 frames, about 1.17 s, have passed since the replacement, which is longer than the
    // one-second fade, so the first agent must be gone.
    Engine::Run(40);
    EXPECT_EQ(Sound->GetSoundAgent(*first), nullptr);
    ASSERT_NE(Sound->GetSoundAgent(*second), nullptr);

    SoundComponentExtension::StopMusic(*Sound, 0.0f);
    Engine::Run(1);
    EXPECT_EQ(Sound->GetSoundAgent(*second), nullptr);
    // Stopping also clears the remembered serial. The three calls below then run with no current
    // music and must simply do nothing.
    EXPECT_EQ(SoundComponentExtension::MusicSerialId(), 0);
    SoundComponentExtension::StopMusic(*Sound, 0.0f); // nothing left to stop
    SoundComponentExtension::PauseMusic(*Sound, 0.0f);
    SoundComponentExtension::ResumeMusic(*Sound, 0.0f);
}

TEST_F(SoundExtensionTest, OnlyLoopOneLoopsAndAMissingIdPlaysNothing)
{
    const int sound = SoundComponentExtension::PlaySound(*Sound, 2);
    const int ui = SoundComponentExtension::PlayUISound(*Sound, 2);
    // For sounds, 0 means that nothing was played. PlayMusic reports the same case with an empty
    // optional.
    EXPECT_NE(sound, 0);
    EXPECT_NE(ui, 0);
    Engine::Run(1);
    ASSERT_NE(Sound->GetSoundAgent(sound), nullptr);
    EXPECT_FALSE(Sound->GetSoundAgent(sound)->Params().Loop); // Loop 2 plays once
    // The test loaded neither group itself. The same row played in two ways ends up in two groups,
    // chosen by the method called and not by the table.
    EXPECT_TRUE(Sound->HasSoundGroup("Sound"));
    EXPECT_TRUE(Sound->HasSoundGroup("UISound"));

    auto music = SoundComponentExtension::PlayMusic(*Sound, 1);
    EXPECT_EQ(SoundComponentExtension::PlaySound(*Sound, 999), 0);
    EXPECT_EQ(SoundComponentExtension::PlayUISound(*Sound, 999), 0);
    // The id must be looked up before the current music is touched. Replacing first and looking up
    // later would leave silence after a wrong id.
    EXPECT_FALSE(SoundComponentExtension::PlayMusic(*Sound, 999).has_value());
    EXPECT_EQ(SoundComponentExtension::MusicSerialId(), *music); // the music goes on

    // A button whose sound id the table lacks: the click goes on without a sound.
    auto go = GameObject::Create("Button", nullptr, Platform::Engine::TransformKind::Rect);
    auto button = go->AddComponent<UIButtonSuperExt>();
    button->m_ButtonUISounds[0].ButtonUISoundID = 4242;
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    Platform::UI::PointerEventData data;
    // Click sound 2 is still counted here: it lasts half a second, about 30 frames, and only three
    // frames run in this whole test. That keeps the baseline steady for both comparisons below.
    const size_t playing = Sound->GetSoundGroup("Sound")->PlayingCount();
    // The handler is called directly, so neither a canvas nor a pointer position is needed.
    button->OnPointerClick(data);
    Engine::Run(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Sound->GetSoundGroup("Sound")->PlayingCount(), playing);
    // With the default id the table has, it plays.
    button->m_ButtonUISounds[0].ButtonUISoundID = 10002;
    button->OnPointerClick(data);
    Engine::Run(1);
    // The button's sound goes into the "Sound" group, not into "UISound".
    EXPECT_EQ(Sound->GetSoundGroup("Sound")->PlayingCount(), playing + 1);
}

TEST_F(SoundExtensionTest, VibrationFollowsTheVibrateGroup)
{
    int vibrations = 0;
    SoundComponentExtension::SetVibrator([&] { ++vibrations; });
    SoundComponentExtension::PlayVibrate(*Sound); // no group
    SoundComponentExtension::LoadSoundGroupSettings(*Sound, "Vibrate");
    SoundComponentExtension::PlayVibrate(*Sound);
    SoundComponentExtension::Mute(*Sound, "Vibrate", true);
    SoundComponentExtension::PlayVibrate(*Sound);
    // Of the three calls only the middle one counts: before it the group is missing, which reads
    // as muted, and after it the group is muted explicitly.
    EXPECT_EQ(vibrations, 1);
}

TEST_F(SoundExtensionTest, LocalFilesPlayAndLoadOnceWhileTheirClipLives)
{
    const std::string file = (Dir() / "share/BaseAssets/Sounds/click.wav").string();
    const int music = SoundComponentExtension::PlayMusicFile(*Sound, file, 0.8f, 0.5f);
    Engine::Run(1);
    ASSERT_NE(Sound->GetSoundAgent(music), nullptr);
    EXPECT_TRUE(Sound->GetSoundAgent(music)->Params().Loop);
    // A file has no table row to take a priority from, so the extension sets one: 128 for music
    // files and 100 for sound files.
    EXPECT_EQ(Sound->GetSoundAgent(music)->Priority(), 128);
    // Takes the same single music slot as PlayMusicFile and so replaces what that call started;
    // the difference is that it does not loop.
    const int once = SoundComponentExtension::PlayMusicFile1(*Sound, file, 0.8f, 0.0f);
    const int sound = SoundComponentExtension::PlaySoundFile(*Sound, file, 1.0f, 0.0f);
    Engine::Run(1);
    EXPECT_EQ(Sound->GetSoundAgent(music), nullptr); // replaced at once (fade 0)
    ASSERT_NE(Sound->GetSoundAgent(once), nullptr);
    EXPECT_FALSE(Sound->GetSoundAgent(once)->Params().Loop);
    ASSERT_NE(Sound->GetSoundAgent(sound), nullptr);
    EXPECT_EQ(Sound->GetSoundAgent(sound)->Priority(), 100);

    std::vector<std::shared_ptr<Platform::Framework::SoundClip>> clips;
    std::vector<std::string> errors;
    // Records each callback in order, with a null clip for a failure. The test clears clips later
    // but not errors, so from then on the two lists no longer share indexes.
    auto collect = [&](bool ok, int, const std::string&, const std::shared_ptr<Platform::Framework::SoundClip>& clip,
                       const std::string& error) {
        clips.push_back(ok ? clip : nullptr);
        errors.push_back(error);
    };
    auto a = SoundComponentExtension::IELoadLocalAudioFile(Sound, 1, file, collect);
    EXPECT_FALSE(a.IsCompleted()); // read on a later frame
    Engine::Run(1);
    auto b = SoundComponentExtension::IELoadLocalAudioFile(Sound, 2, file, collect);
    // The callback has already run inside the call, which is why the second clip is there without
    // another frame.
    EXPECT_TRUE(b.IsCompleted()); // served from the cache
    ASSERT_EQ(clips.size(), 2u);
    ASSERT_TRUE(clips[0]);
    EXPECT_EQ(clips[0], clips[1]);
    EXPECT_EQ(clips[0]->Name(), "click.wav");
    const auto* firstClip = clips[0].get();
    clips.clear(); // nobody holds the clip any more: the next load reads it again
    auto c = SoundComponentExtension::IELoadLocalAudioFile(Sound, 3, file, collect);
    // The cache must not keep the clip alive by itself. If it owned the clip, this load would
    // complete at once like the second one.
    EXPECT_FALSE(c.IsCompleted());
    Engine::Run(1);
    ASSERT_EQ(clips.size(), 1u);
    ASSERT_TRUE(clips[0]);
    (void)firstClip;

    auto missing = SoundComponentExtension::IELoadLocalAudioFile(Sound, 4, file + ".missing", collect);
    Engine::Run(1);
    // A failed load still calls back exactly once, so a caller waiting for the callback does not
    // hang.
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[1], nullptr);
    EXPECT_FALSE(errors.back().empty());
}

} // namespace
