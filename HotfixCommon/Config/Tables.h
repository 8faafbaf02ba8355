// The container of the 22 configuration tables, in declaration order (which is also the order of
// LoadAsync and ResolveRef). Tables are loaded in two groups: the basic group (sounds and texts) at
// start-up and the game group (the other 20) at the first game. Within a group every file is
// requested at once, and each table is put in place as soon as its own file has been read.
#pragma once

#include "HotfixCommon/Config/TbSoundConfig.h"
#include "HotfixCommon/Config/TbTexts.h"
#include "HotfixCommon/Config/TbItem.h"
#include "HotfixCommon/Config/TbEvent.h"
#include "HotfixCommon/Config/TbCharacter.h"
#include "HotfixCommon/Config/TbQuest.h"
#include "HotfixCommon/Config/TbPlace.h"
#include "HotfixCommon/Config/TbCommand.h"
#include "HotfixCommon/Config/TbItemGenRule.h"
#include "HotfixCommon/Config/TbShopRule.h"
#include "HotfixCommon/Config/TbTalkRule.h"
#include "HotfixCommon/Config/TbCharacterGenRule.h"
#include "HotfixCommon/Config/TbCharacterSpecialProp.h"
#include "HotfixCommon/Config/TbPlacePurchaseRule.h"
#include "HotfixCommon/Config/TbExploreRule.h"
#include "HotfixCommon/Config/TbEventTimeTrigger.h"
#include "HotfixCommon/Config/TbGameSkill.h"
#include "HotfixCommon/Config/TbBattleRule.h"
#include "HotfixCommon/Config/TbForgeRule.h"
#include "HotfixCommon/Config/TbDartRule.h"
#include "HotfixCommon/Config/TbPlaceChallenge.h"
#include "HotfixCommon/Config/TbEventPlaceTrigger.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace cfg {

// A table's file name ("tbitem") to a buffer over the file's bytes; the task fails when the file
// cannot be had.
using TableLoader = std::function<Platform::Tasks::Task<std::shared_ptr<ConfigByteBuffer>>(std::string file)>;

class Tables : public std::enable_shared_from_this<Tables>
{
public:
    std::shared_ptr<::cfg::TbSoundConfig> TbSoundConfig;
    std::shared_ptr<::cfg::TbTexts> TbTexts;
    std::shared_ptr<::cfg::TbItem> TbItem;
    std::shared_ptr<::cfg::TbEvent> TbEvent;
    std::shared_ptr<::cfg::TbCharacter> TbCharacter;
    std::shared_ptr<::cfg::TbQuest> TbQuest;
    std::shared_ptr<::cfg::TbPlace> TbPlace;
    std::shared_ptr<::cfg::TbCommand> TbCommand;
    std::shared_ptr<::cfg::TbItemGenRule> TbItemGenRule;
    std::shared_ptr<::cfg::TbShopRule> TbShopRule;
    std::shared_ptr<::cfg::TbTalkRule> TbTalkRule;
    std::shared_ptr<::cfg::TbCharacterGenRule> TbCharacterGenRule;
    std::shared_ptr<::cfg::TbCharacterSpecialProp> TbCharacterSpecialProp;
    std::shared_ptr<::cfg::TbPlacePurchaseRule> TbPlacePurchaseRule;
    std::shared_ptr<::cfg::TbExploreRule> TbExploreRule;
    std::shared_ptr<::cfg::TbEventTimeTrigger> TbEventTimeTrigger;
    std::shared_ptr<::cfg::TbGameSkill> TbGameSkill;
    std::shared_ptr<::cfg::TbBattleRule> TbBattleRule;
    std::shared_ptr<::cfg::TbForgeRule> TbForgeRule;
    std::shared_ptr<::cfg::TbDartRule> TbDartRule;
    std::shared_ptr<::cfg::TbPlaceChallenge> TbPlaceChallenge;
    std::shared_ptr<::cfg::TbEventPlaceTrigger> TbEventPlaceTrigger;

    // Completes when both basic tables are in place; fails with the first failure seen.
    Platform::Tasks::Task<void> LoadBasicConfigAsync(TableLoader loader);
    // The 20 game tables, then every fixed character placed at its initial place.
    Platform::Tasks::Task<void> LoadGameConfigAsync(TableLoader loader);
    // The road file beside the tables, its roads registered with TbPlace::AddRoads (none twice);
    // fails when the file cannot be had or is damaged. Needs no table loaded.
    Platform::Tasks::Task<void> LoadRoadsAsync(TableLoader loader);
    // All 22 as one group, then ResolveRef.
    Platform::Tasks::Task<void> LoadAsync(TableLoader loader);
    void ResolveRef();

private:
    enum class Group
    {
        Basic,
        Game,
        All,
    };
    Platform::Tasks::Task<void> loadGroup(Group group, TableLoader loader);
};

} // namespace cfg
