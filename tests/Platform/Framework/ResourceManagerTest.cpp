// Resources: the asset name rule, later-frame completion with its duration, which copy the list in
// force lets be used, and the failures a caller sees, a throwing callback among them.
#include "Platform/Framework/Resource/ResourceManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Framework/Resource/AssetPath.h"
#include "Platform/Framework/Resource/FileCrc32.h"
#include "Platform/Framework/Template/ObjectTemplate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Platform::Framework;
namespace fs = std::filesystem;

namespace {

// Runs a ResourceManager on real files in throwaway directories and checks what a caller sees:
// which file an asset name resolves to, when and in what order callbacks arrive, and with which
// status or message. A test writes its files through TempDir, points the manager's read-only path
// at it, and the read-write path too where downloads matter, then queues loads and calls Update by
// hand, as results are delivered there. TempDir owns its directory and deletes it when destroyed,
// so it is declared before the manager that reads from it.
class TempDir
{
public:
    TempDir()
    {
        m_Path = fs::temp_directory_path() / ("quorvale-res-" + std::to_string(std::random_device{}()));
        fs::create_directories(m_Path);
    }
    ~TempDir()
    {
        // The error_code overload reports a failed delete without throwing; an exception leaving a
        // destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(m_Path, ec);
    }
    const fs::path& Path() const { return m_Path; }
    void Write(const fs::path& relative, const std::string& text) const
    {
        fs::create_directories((m_Path / relative).parent_path());
        // Binary mode writes the bytes exactly as given, so length and checksum on disk match
        // those computed from the string. An existing file is replaced, and the temporary stream
        // is closed, and so flushed, by the end of the statement.
        std::ofstream(m_Path / relative, std::ios::binary) << text;
    }

private:
    fs::path m_Path;
};

TEST(AssetPath, OneRuleForEveryAssetKind)
{
    // The leading Assets/Zarn/AssetsHotfix/ is dropped and a prefab gains .json, while the sound
    // below keeps its own extension. A name without that prefix passes through unchanged.
    EXPECT_EQ(AssetPath::ToRelativeFile("Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIForms/UIDialog/UIDialogForm.prefab"),
              fs::path("BaseAssets/UI/UIForms/UIDialog/UIDialogForm.prefab.json"));
    EXPECT_EQ(AssetPath::ToRelativeFile("Assets/Zarn/AssetsHotfix/BaseAssets/Sounds/click.wav"),
              fs::path("BaseAssets/Sounds/click.wav"));
    EXPECT_EQ(AssetPath::ToRelativeFile("LubanConfig/Datas/tbitem.bytes"), fs::path("LubanConfig/Datas/tbitem.bytes"));
    // Refused in turn: an empty name, an absolute path, a climb out through .., an empty segment,
    // a backslash and a . segment.
    for (const char* bad : {"", "/etc/passwd", "Assets/Zarn/AssetsHotfix/../../secret", "a//b", "a\\b", "./x"}) {
        EXPECT_FALSE(AssetPath::ToRelativeFile(bad).has_value()) << bad;
    }
}

TEST(ResourceManager, LoadCompletesOnALaterFrameWithItsDuration)
{
    TempDir ro;
    ro.Write("BaseAssets/GF/Readme.txt", "hello");
    ResourceManager resources;
    resources.SetReadOnlyPath(ro.Path());
    std::string text;
    // Starts at a value no load would report, so a callback that never set it shows up.
    float duration = -1;
    resources.LoadAsset<TextAsset>(
        "Assets/Zarn/AssetsHotfix/BaseAssets/GF/Readme.txt",
        {[&](const std::string&, const std::shared_ptr<Asset>& asset, float d, const Platform::Core::Object& user) {
             // The cast relies on TextAsset being the type asked for in LoadAsset. The user object
             // given with the request comes back here, which makes the text hello:user.
             text = std::static_pointer_cast<TextAsset>(asset)->Text() + ":" + user.Get<std::string>();
             duration = d;
         },
         nullptr},
        Platform::Core::Object("user"));
    EXPECT_TRUE(text.empty());
    // The load was only queued until now; the 0.25 passed here is the whole duration it reports.
    resources.Update(0.25f);
    EXPECT_EQ(text, "hello:user");
    EXPECT_FLOAT_EQ(duration, 0.25f);
    EXPECT_EQ(resources.LoadedAssetCount(), 1u);
}

TEST(ResourceManager, ADownloadedCopyIsUsedOnlyWhenItIsTheListedFileOutsidePackageMode)
{
    const std::string name = "Assets/Zarn/AssetsHotfix/BaseAssets/a.txt";
    const std::string listedText = "downloaded";
    // A listed file is identified by length and CRC together: 10 bytes here, plus the checksum of
    // that text.
    const ListedFile listed{static_cast<int64_t>(listedText.size()), Crc32Signed(listedText.data(), listedText.size())};
    struct Case
    {
        const char* What;
        ResourceMode Mode;
        // nullopt means no list is in force, while an empty list is in force but names nothing.
        // Both must lead to the packaged file.
        std::optional<ListedFiles> List;
        std::string OnDisk; // the read-write copy; empty: none
        bool Downloaded;
    };
    const std::vector<Case> cases = {
        {"the listed copy", ResourceMode::Updatable, ListedFiles{{"BaseAssets/a.txt", listed}}, listedText, true},
        {"package mode reads the installation only", ResourceMode::Package, ListedFiles{{"BaseAssets/a.txt", listed}},
         listedText, false},
        {"no list in force yet", ResourceMode::Updatable, std::nullopt, listedText, false},
        {"a copy the list does not name", ResourceMode::Updatable, ListedFiles{}, listedText, false},
        {"an older copy of the same length", ResourceMode::Updatable, ListedFiles{{"BaseAssets/a.txt", listed}},
         "downloadeX", false},
        {"a copy of another length", ResourceMode::Updatable, ListedFiles{{"BaseAssets/a.txt", listed}}, "older",
         false},
        {"no copy", ResourceMode::Updatable, ListedFiles{{"BaseAssets/a.txt", listed}}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // New directories and a new manager for each case, so nothing found for one case can
        // influence the next.
        TempDir ro, rw;
        ro.Write("BaseAssets/a.txt", "packaged");
        if (!c.OnDisk.empty()) {
            rw.Write("BaseAssets/a.txt", c.OnDisk);
        }
        ResourceManager resources;
        resources.SetReadOnlyPath(ro.Path());
        resources.SetReadWritePath(rw.Path());
        resources.SetResourceMode(c.Mode);
        resources.SetReadWriteFiles(c.List);
        EXPECT_EQ(resources.FindAssetFile(name), (c.Downloaded ? rw.Path() : ro.Path()) / "BaseAssets/a.txt");
    }
    // A listed copy changed on disk after it was found is no longer used.
    TempDir ro, rw;
    ro.Write("BaseAssets/a.txt", "packaged");
    rw.Write("BaseAssets/a.txt", listedText);
    ResourceManager resources;
    resources.SetReadOnlyPath(ro.Path());
    resources.SetReadWritePath(rw.Path());
    resources.SetResourceMode(ResourceMode::Updatable);
    resources.SetReadWriteFiles(ListedFiles{{"BaseAssets/a.txt", listed}});
    ASSERT_EQ(resources.FindAssetFile(name), rw.Path() / "BaseAssets/a.txt");
    // Also 10 bytes long, so the length alone would not show the change.
    rw.Write("BaseAssets/a.txt", "tampered!!");
    // Both writes may fall within one tick of the file system's clock; moving the time 5 seconds
    // on makes the change visible in the write time.
    fs::last_write_time(rw.Path() / "BaseAssets/a.txt",
                        fs::last_write_time(rw.Path() / "BaseAssets/a.txt") + std::chrono::seconds(5));
    EXPECT_EQ(resources.FindAssetFile(name), ro.Path() / "BaseAssets/a.txt");
    EXPECT_EQ(resources.HasAsset("Assets/Zarn/AssetsHotfix/BaseAssets/missing.txt"), HasAssetResult::NotExist);
}

TEST(ResourceManager, FailuresNameTheAssetAndTheReason)
{
    TempDir ro;
    ro.Write("BaseAssets/a.txt", "x");
    ResourceManager resources;
    resources.SetReadOnlyPath(ro.Path());
    std::vector<std::pair<LoadResourceStatus, std::string>> failures;
    // With no success callback the text load of a.txt finishes silently, so the list holds
    // failures only.
    LoadAssetCallbacks cb{nullptr, [&](const std::string&, LoadResourceStatus s, const std::string& m,
                                       const Platform::Core::Object&) { failures.emplace_back(s, m); }};
    resources.LoadAsset<TextAsset>("Assets/Zarn/AssetsHotfix/BaseAssets/none.txt", cb);
    resources.LoadAsset<TextAsset>("Assets/Zarn/AssetsHotfix/BaseAssets/a.txt", cb);
    // Has to run before the next request: it finishes a.txt as a TextAsset, and asking for the
    // loaded asset as BytesAsset is what gives the TypeError.
    resources.Update(0.0f);
    resources.LoadAsset<BytesAsset>("Assets/Zarn/AssetsHotfix/BaseAssets/a.txt", cb); // cached as text
    resources.Update(0.0f);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].first, LoadResourceStatus::NotExist);
    EXPECT_NE(failures[0].second.find("none.txt"), std::string::npos);
    EXPECT_EQ(failures[1].first, LoadResourceStatus::TypeError);
}

// Object templates are parsed once: read ahead on worker threads (PreloadTemplates) or by their
// first load, they are handed out again after an unload without reading the file again; a file
// changed since is read again, and a broken one fails its load with the same message either way.
TEST(ResourceManager, TemplatesAreParsedOnceAheadOrByTheirFirstLoad)
{
    TempDir ro;
    ro.Write("BaseAssets/UI/A.prefab.json", R"({"name": "A"})");
    ro.Write("BaseAssets/UI/B.prefab.json", R"({"name": "B"})");
    // The JSON breaks off in the middle of a child object, so parsing it must fail.
    ro.Write("BaseAssets/UI/Bad.prefab.json", R"({"name": "Bad", "children": [ {"name": )");
    const std::string a = "Assets/Zarn/AssetsHotfix/BaseAssets/UI/A.prefab";
    const std::string b = "Assets/Zarn/AssetsHotfix/BaseAssets/UI/B.prefab";
    const std::string bad = "Assets/Zarn/AssetsHotfix/BaseAssets/UI/Bad.prefab";
    struct Outcome
    {
        std::shared_ptr<ObjectTemplate> Template;
        std::string Failure;
    };
    // Both callbacks hold out by reference, so the load has to finish in the Update made here,
    // before the function returns.
    auto load = [](ResourceManager& resources, const std::string& name) {
        Outcome out;
        resources.LoadAsset<ObjectTemplate>(
            name, {[&](const std::string&, const std::shared_ptr<Asset>& asset, float, const Platform::Core::Object&) {
                       out.Template = std::static_pointer_cast<ObjectTemplate>(asset);
                   },
                   [&](const std::string&, LoadResourceStatus, const std::string& message,
                       const Platform::Core::Object&) { out.Failure = message; }});
        resources.Update(0.0f);
        return out;
    };
    ResourceManager resources;
    resources.SetReadOnlyPath(ro.Path());
    // Preloading the broken template raises nothing here; its error appears when the asset is
    // loaded.
    resources.PreloadTemplates({a, b, bad});

    const Outcome first = load(resources, a);
    ASSERT_TRUE(first.Template) << first.Failure;
    EXPECT_EQ(first.Template->Root().Name, "A");
    // This manager never preloads, so its failure for the broken file comes from the first load,
    // and the two messages can be compared.
    ResourceManager plain;
    plain.SetReadOnlyPath(ro.Path());
    const Outcome broken = load(resources, bad);
    EXPECT_FALSE(broken.Template);
    EXPECT_FALSE(broken.Failure.empty());
    EXPECT_EQ(broken.Failure, load(plain, bad).Failure);

    // Unloaded and loaded again: the same template, the file not read again.
    resources.UnloadAsset(first.Template);
    EXPECT_EQ(resources.LoadedAssetCount(), 0u);
    // Compares pointers, not contents: a template parsed anew would be another object.
    // first.Template keeps the old one alive, so its address cannot be reused by a new one.
    EXPECT_EQ(load(resources, a).Template, first.Template);

    // A file that changed since it was read is read again, after an unload as after a preload.
    resources.UnloadAsset(first.Template);
    // The new text differs in length too, so noticing the change need not depend on the write time
    // alone.
    ro.Write("BaseAssets/UI/A.prefab.json", R"({"name": "A2", "active": false})");
    const Outcome changed = load(resources, a);
    ASSERT_TRUE(changed.Template) << changed.Failure;
    EXPECT_NE(changed.Template, first.Template);
    EXPECT_EQ(changed.Template->Root().Name, "A2");
    // B has been preloaded but not loaded so far, so this makes the result read ahead out of date
    // before its first use.
    ro.Write("BaseAssets/UI/B.prefab.json", R"({"name": "B2", "layer": 3})");
    const Outcome later = load(resources, b);
    ASSERT_TRUE(later.Template) << later.Failure;
    EXPECT_EQ(later.Template->Root().Name, "B2");
}

TEST(ResourceManager, HigherPriorityCompletesFirstAndCallbacksWaitAFrame)
{
    TempDir ro;
    ro.Write("BaseAssets/a.txt", "a");
    ro.Write("BaseAssets/b.txt", "b");
    ResourceManager resources;
    resources.SetReadOnlyPath(ro.Path());
    std::string order;
    LoadAssetCallbacks cb{
        [&](const std::string& name, const std::shared_ptr<Asset>&, float, const Platform::Core::Object&) {
            // Takes the first of the last five characters: a name ending in b.txt gives b.
            order += name.substr(name.size() - 5, 1);
            // Only the first callback queues another load. It asks for a.txt, which this same
            // Update also loads, yet its ! must not appear until the next Update.
            if (order.size() == 1) {
                resources.LoadAsset<TextAsset>("Assets/Zarn/AssetsHotfix/BaseAssets/a.txt",
                                               {[&](auto&&...) { order += "!"; }, nullptr});
            }
        },
        nullptr};
    // Queued first but with priority 0, so b.txt with priority 5 overtakes it and the order is ba.
    resources.LoadAsset<TextAsset>("Assets/Zarn/AssetsHotfix/BaseAssets/a.txt", cb, {}, 0);
    resources.LoadAsset<TextAsset>("Assets/Zarn/AssetsHotfix/BaseAssets/b.txt", cb, {}, 5);
    resources.Update(0.0f);
    EXPECT_EQ(order, "ba");
    resources.Update(0.0f);
    EXPECT_EQ(order, "ba!");
}

// One load callback that throws neither stops the frame's other loads nor loses them.
TEST(ResourceManager, AThrowingCallbackIsLoggedAndTheOtherLoadsOfTheFrameStillFinish)
{
    TempDir ro;
    ro.Write("BaseAssets/a.txt", "A");
    ro.Write("BaseAssets/b.txt", "B");
    ro.Write("BaseAssets/c.txt", "C");
    ResourceManager resources;
    resources.SetReadOnlyPath(ro.Path());
    // Must exist before Update runs, so that it captures the error logged there.
    Platform::Core::LogCapture log;
    std::string loaded;
    std::vector<std::string> failed;
    for (const char* name : {"a.txt", "b.txt", "c.txt", "missing.txt"}) {
        resources.LoadAsset<TextAsset>(
            std::string("Assets/Zarn/AssetsHotfix/BaseAssets/") + name,
            {[&loaded](const std::string&, const std::shared_ptr<Asset>& asset, float, const Platform::Core::Object&) {
                 const std::string text = std::static_pointer_cast<TextAsset>(asset)->Text();
                 // Throws before the text is appended, so A never reaches loaded and the expected
                 // result is BC.
                 if (text == "A") {
                     throw std::runtime_error("callback broke on A");
                 }
                 loaded += text;
             },
             [&failed](const std::string& assetName, LoadResourceStatus, const std::string&,
                       const Platform::Core::Object&) { failed.push_back(assetName); }});
    }
    EXPECT_NO_THROW(resources.Update(0.1f));
    EXPECT_EQ(loaded, "BC");
    EXPECT_EQ(failed, (std::vector<std::string>{"Assets/Zarn/AssetsHotfix/BaseAssets/missing.txt"}));
    EXPECT_TRUE(log.Contains(Platform::Core::LogType::Error, "callback broke on A"));
    // The log must name the asset as well as the exception's message, or nobody could tell which
    // load's callback broke.
    EXPECT_TRUE(log.Contains(Platform::Core::LogType::Error, "a.txt"));
    // The load whose callback threw counts as finished too and is not kept for another try.
    EXPECT_EQ(resources.PendingLoadCount(), 0u);
}

} // namespace
