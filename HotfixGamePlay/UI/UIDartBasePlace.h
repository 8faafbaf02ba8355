// The agency's home base (UIDartBasePlace, id 42): the agency's name, its rooms (guest rooms,
// storeroom, stable, accounts office, smithy, apothecary) and the money-bought level-ups of the
// guest rooms, the storeroom and the stable.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Escort/DartBaseConfig.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::Engine {
class RectTransform;
}
namespace Platform::UI {
class Text;
}
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class UIDartBasePlace : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIDartBasePlace";
    static constexpr const char* AgencySuffix = "镖局";
    static constexpr const char* RoomTitle = "升级厢房";
    static constexpr const char* RoomText = "花费{0}获得额外的两个人口上限";
    static constexpr const char* InventoryTitle = "升级库房";
    static constexpr const char* InventoryText = "花费{0}获得额外的十个仓库空间";
    static constexpr const char* HorseTitle = "升级车马间";
    static constexpr const char* HorseText = "花费{0}获得额外的一个镖车以创建镖队";
    static constexpr const char* NotEnoughMoney = "金钱不足";
    static constexpr const char* LevelledUp = "升级成功";
    static constexpr const char* Confirm = "确定";
    static constexpr const char* Cancel = "取消";
    // Knapsack places each storeroom level adds.
    static constexpr int32_t InventoryPlacesPerLevel = 10;
    // Milliseconds a notice shows.
    static constexpr int ToastMs = 3000;

    UIDartBasePlace() = default;
    UIDartBasePlace(const UIDartBasePlace& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    // The argument is ignored.
    void OnOpen(const Platform::Core::Object& userData) override;

    void Btn_CloseEvent();
    void Btn_RoomEvent();
    void Btn_RoomLvEvent();
    void Btn_InventoryEvent();
    void Btn_InventoryLvEvent();
    void Btn_HorseRoomEvent();
    void Btn_HorseLvEvent();
    void Btn_AccountingEvent();
    void Btn_TiejiangPuEvent();
    void Btn_YaoluEvent();
    // What these would do is not settled yet; the accounts office has no level.
    void Btn_BiaoJuEvent() {}
    void Btn_AccountingLvEvent() {}
    void Btn_ConfirmEvent() {}

    // The answers "确定" of the three level-up questions: charge the price, raise the level.
    void onConfirmLevelUpRoom();
    void onConfirmLevelUpInventory();
    void onConfirmLevelUpHorse();

    const std::shared_ptr<Escort::DartBaseConfig>& BaseConfig() const { return baseConfig; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Name;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Type;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Description;
    std::shared_ptr<Platform::Engine::RectTransform> m_Trans_BasicContent;
    std::shared_ptr<Platform::Engine::RectTransform> m_Trans_SubPlaces;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_BiaoJu;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Room;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_RoomLv;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Inventory;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_InventoryLv;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_HorseRoom;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_HorseLv;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Accounting;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_AccountingLv;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_TiejiangPu;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Yaolu;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Confirm;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Confirm;

private:
    enum class LevelKind
    {
        Room,
        Inventory,
        Horse
    };
    void refreshUI();
    void askLevelUp(LevelKind kind);
    void confirmLevelUp(LevelKind kind);
    // The level field of the kind, its highest value and its price per level.
    int32_t* level(LevelKind kind) const;
    static int32_t maxLevel(LevelKind kind);
    static int32_t price(LevelKind kind);

    std::shared_ptr<Escort::DartBaseConfig> baseConfig;
};

} // namespace HotfixGamePlay::UI
