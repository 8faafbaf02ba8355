// A bounded mutation run over the save reader and the slot list: texts made from a filled game's
// entry and slot list by cutting, flipping, inserting and repeating bytes and by replacing values
// with extreme numbers, other kinds, long texts and lists, and nesting tens to a hundred thousand
// levels deep. No input may crash the reader or the load (the sanitizers watch), a refusal names
// the key, the slot list always has its five slots, and a game that loads saves a text that reads
// back with no refusal and no notice. The run is the same for a seed; QUORVALE_SAVE_FUZZ_INPUTS
// and QUORVALE_SAVE_FUZZ_SEED change its length and seed.
#include "SavedGameTestSupport.h"

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace LifeEngineTests;
using HotfixFramework::Runtime::Json::JsonValue;
using HotfixGamePlay::Life::GameSavePtr;
using HotfixGamePlay::Life::SaveKeys;

namespace {

uint64_t fromEnvironment(const char* name, uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// Replaced after the JSON is written: a value nested this deep cannot be written as a JSON value.
constexpr const char* kDeepMark = "<deep nesting here>";

class Mutator
{
public:
    explicit Mutator(uint64_t seed) : m_Random(seed) {}

    std::string Mutate(const std::string& seed)
    {
        std::string text = seed;
        const size_t rounds = 1 + below(3);
        for (size_t i = 0; i < rounds; ++i) {
            text = below(3) == 0 ? bytes(std::move(text)) : values(text);
        }
        return text;
    }

private:
    size_t below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(m_Random() % n); }

    std::string bytes(std::string text)
    {
        if (text.empty()) {
            return "{";
        }
        const size_t at = below(text.size());
        switch (below(5)) {
        case 0:
            text.resize(at);
            break;
        case 1:
            text[at] = static_cast<char>(below(256));
            break;
        case 2:
            text.insert(at, std::string(1 + below(8), static_cast<char>(below(256))));
            break;
        case 3:
            text.erase(at, below(64));
            break;
        default:
            text.insert(at, text.substr(at, below(256)));
            break;
        }
        return text;
    }

    JsonValue replacement()
    {
        switch (below(14)) {
        case 0:
            return -1;
        case 1:
            return 2147483647;
        case 2:
            return -2147483647 - 1;
        case 3:
            return 4294967296LL;
        case 4:
            return 1e308;
        case 5:
            return -1e308;
        case 6:
            return below(2) ? "NaN" : "-Infinity";
        case 7:
            return 0.5;
        case 8:
            return nullptr;
        case 9:
            return below(2) == 1;
        case 10:
            return JsonValue::object();
        case 11:
            return std::string(1 + below(1 << 20), 'x');
        case 12: {
            JsonValue list = JsonValue::array();
            for (size_t i = 0, n = below(50000); i < n; ++i) {
                list.push_back(0);
            }
            return list;
        }
        default:
            return kDeepMark;
        }
    }

    std::string values(const std::string& text)
    {
        // A text too deep to write again is only cut and flipped.
        if (Platform::Core::JsonText::TooDeepAt(text)) {
            return bytes(text);
        }
        JsonValue json = JsonValue::parse(text, nullptr, false);
        if (json.is_discarded()) {
            return bytes(text);
        }
        // Every value of the text, walked without recursion.
        std::vector<JsonValue*> all{&json};
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i]->is_structured()) {
                for (auto& child : *all[i]) {
                    all.push_back(&child);
                }
            }
        }
        JsonValue& picked = *all[below(all.size())];
        switch (below(4)) {
        case 0:
            if (picked.is_object() && !picked.empty()) {
                auto member = picked.begin();
                for (size_t skip = below(picked.size()); skip > 0; --skip) {
                    ++member;
                }
                picked.erase(member);
                break;
            }
            [[fallthrough]];
        case 1:
            if (picked.is_array() && !picked.empty()) {
                picked.push_back(picked[below(picked.size())]);
                break;
            }
            [[fallthrough]];
        default:
            picked = replacement();
            break;
        }
        std::string out = json.dump(1, '\t');
        const std::string mark = JsonValue(kDeepMark).dump();
        for (auto at = out.find(mark); at != std::string::npos; at = out.find(mark)) {
            const size_t levels = std::vector<size_t>{63, 64, 65, 1000, 100000}[below(5)];
            out.replace(at, mark.size(), std::string(levels, '[') + std::string(levels, ']'));
        }
        return out;
    }

    std::mt19937_64 m_Random;
};

class SaveFuzzTest : public LifeEngineTest
{
};

TEST_F(SaveFuzzTest, NoMutatedSaveOrSlotListCrashesTheReaderOrTheLoad)
{
    auto engine = NewGame(1);
    FillGame(*engine, *Tables);
    ASSERT_TRUE(engine->SaveGameAndWait());
    const GameSavePtr slot = engine->currentSave;
    const std::string key = SaveKeys::EntryPrefix + slot->EntryKey;
    const std::string entrySeed = Store().GetString(key);
    const std::string listSeed = Store().GetString(SaveKeys::GameSave);
    engine->GameEnd();

    const uint64_t inputs = fromEnvironment("QUORVALE_SAVE_FUZZ_INPUTS", 240);
    const uint64_t seed = fromEnvironment("QUORVALE_SAVE_FUZZ_SEED", 48);
    Mutator mutator(seed);
    size_t loaded = 0;
    size_t refused = 0;
    for (uint64_t i = 0; i < inputs; ++i) {
        // Which input of which seed failed, to run it again.
        SCOPED_TRACE("input " + std::to_string(i) + " of seed " + std::to_string(seed));
        if (i % 4 == 3) {
            Store().SetString(SaveKeys::GameSave, mutator.Mutate(listSeed));
            engine->LoadSaves();
            ASSERT_GE(engine->saves.size(), 5u);
            for (const auto& s : engine->saves) {
                ASSERT_TRUE(s);
            }
            continue;
        }
        Store().SetString(key, mutator.Mutate(entrySeed));
        std::string failure;
        auto entry = LifeEngine::ReadSaveEntry(*slot, &failure);
        if (!entry) {
            ++refused;
            EXPECT_NE(failure.find(key), std::string::npos) << failure;
            continue;
        }
        if (!engine->LoadGameEntry(slot, entry).IsSucceeded()) {
            ++refused;
            EXPECT_FALSE(engine->isReady);
            EXPECT_NE(engine->loadFailure(), "");
            continue;
        }
        ++loaded;
        // What the game saves of it reads back whole: nothing to refuse, nothing to mend.
        auto saved = engine->PrepareSave();
        ASSERT_TRUE(saved);
        engine->GameEnd();
        Store().SetString(key, saved->EntryText);
        auto again = LifeEngine::ReadSaveEntry(*slot, &failure);
        ASSERT_TRUE(again) << failure;
        EXPECT_TRUE(again->LoadNotices.empty()) << again->LoadNotices.front().Log;
    }
    // The run reached both ends of the reader.
    EXPECT_GT(loaded, 0u);
    EXPECT_GT(refused, 0u);
}

} // namespace
