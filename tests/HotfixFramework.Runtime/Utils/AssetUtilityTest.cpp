// Asset paths: the builders' formats (a table, "UIForge" with no "Form" to remove, sub-form
// names), the effect-quality suffix from the settings store and the quality variant preferred
// when the resources have it; every registered form id finds its layout in the staged
// installation, and every layout's bind list resolves and matches what its form binds.
#include "../../Main.Runtime/UI/FormTestSupport.h"

#include "App/BuiltInAssemblies.h"
#include "HotfixFramework.Runtime/Assembly.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixFramework.Runtime/Utils/AssetUtility.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Main.Runtime/UI/UIBaseForm.h"
#include "Main.Runtime/Utils/AssetUtility.h"
#include "Platform/Core/Log.h"
#include "Platform/Framework/Component/SettingComponent.h"
#include "Platform/Framework/Resource/AssetPath.h"
#include "Platform/Framework/Template/ObjectTemplate.h"

#include <fstream>
#include <sstream>

using namespace HotfixFramework::Runtime;
using HotfixCommon::ConstantUI;
using Platform::Engine::GameObject;

namespace {

// The tests go from plain string building to the running framework and on to files on disk. The
// first compares built paths with literals, the next two change settings, resource files and
// resource groups and watch the answers change, and the last walks the registered forms and
// instantiates each layout. They all rely on SetUp having registered the modules' types and
// started the framework, since the helpers fetch live components from it.
class AssetUtilityTest : public FormTests::FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Every module's forms: the layouts name the common forms' classes as well.
        Main::Runtime::LoadBuiltInAssemblies();
        // Started last, when the types are registered. settings() and the resource manager are
        // taken from the running framework, so no test can do without this step.
        StartFramework();
    }
    // Only the type and the name vary between cases. "BaseAssets" is the folder that turns up in
    // the expected paths, while the group and the two flags are the same for all.
    static ConstantUI::UIFormInfo info(ConstantUI::EUIFormType type, const std::string& name)
    {
        return ConstantUI::UIFormInfo(type, "BaseAssets", name, ConstantUI::EUIGroupName::PopUI, false, false);
    }
    // Gives a reference into the live setting component and dereferences without a check, so it
    // may be called only after the framework has started.
    Platform::Framework::SettingStore& settings()
    {
        return *Platform::Framework::FrameworkComponents::Get<Platform::Framework::SettingComponent>()->Settings();
    }
};

TEST_F(AssetUtilityTest, EveryBuilderKeepsItsFormat)
{
    using T = ConstantUI::EUIFormType;
    using UI = AssetUtility::UI;
    struct Case
    {
        std::string Got;
        std::string Want;
    };
    // The calls run while the table is being built. A form's folder is its name with every "Form"
    // removed, and the file keeps the full name: "UIFormFormForm" goes into "UI", and "UIForge"
    // stays whole. A sub-form's folder is the part before the first "_", so "UIShop_Goods_SubForm"
    // goes into "UIShop". Common sub-forms share the folder "UISub". GetUIAssetName picks the
    // builder by the form's type and must agree with calling it directly.
    const std::vector<Case> cases = {
        {UI::GetUIFormAsset(info(T::MainForm, "UIDialogForm")),
         "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIForms/UIDialog/UIDialogForm.prefab"},
        {UI::GetUIFormAsset(info(T::MainForm, "UIForge")),
         "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIForms/UIForge/UIForge.prefab"},
        {UI::GetUIFormAsset(info(T::MainForm, "UIFormFormForm")),
         "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIForms/UI/UIFormFormForm.prefab"},
        {UI::GetUISubFormAsset(info(T::SubForm, "UIShop_GoodsSubForm")),
         "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIForms/UIShop/UIShop_GoodsSubForm.prefab"},
        {UI::GetUISubFormAsset(info(T::SubForm, "UIShop_Goods_SubForm")),
         "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIForms/UIShop/UIShop_Goods_SubForm.prefab"},
        {UI::GetUIComSubFormAsset(info(T::ComSubForm, "UICommonTabs")),
         "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIForms/UISub/UICommonTabs.prefab"},
        {UIExtension::GetUIAssetName(info(T::SubForm, "UIShop_GoodsSubForm")),
         "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIForms/UIShop/UIShop_GoodsSubForm.prefab"},
        {UIExtension::GetUIAssetName(info(T::ComSubForm, "UICommonTabs")),
         "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIForms/UISub/UICommonTabs.prefab"},
        {UI::GetSpritePath("BaseAssets", "Icon"), "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIArt/UISprites/Icon.png"},
        {UI::GetSpriteCollectionPath("BaseAssets", "Items"),
         "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIArt/AtlasCollection/Items.asset"},
        {UI::GetTexturePath("BaseAssets", "Map"), "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIArt/Texture/Map.png"},
        {UI::GetRenderTexturePath("Rt"), "Assets/Zarn/AssetsHotfix/UI/UIArt/Texture/Rt.renderTexture"},
        {UI::GetUIDamagePrefabPath("Crit"), "Assets/Zarn/AssetsHotfix/UI/UIPrefab/UIUnit/DamagePrefab/Crit.prefab"},
        {UI::GetUITopUnitPrefabPath("Top"), "Assets/Zarn/AssetsHotfix/UI/UIPrefab/UIUnit/UIFightUnit/Top.prefab"},
        {UI::GetHPChangePrefabPath(), "Assets/Zarn/AssetsHotfix/UI/UIPrefab/UIUnit/HPChange.prefab"},
        {UI::GetPlayerHudPath(), "Assets/Zarn/AssetsHotfix/UI/UIPrefab/UIHUD/UIPlayerHUDPanel.prefab"},
        {UI::GetMonsterHudPath(), "Assets/Zarn/AssetsHotfix/UI/UIPrefab/UIHUD/UIMonsterHUD.prefab"},
        {UI::GetNpcHudPath(), "Assets/Zarn/AssetsHotfix/UI/UIPrefab/UIHUD/UINpcHUDPanel.prefab"},
        {UI::GetHeadIcon("Hero"), "Assets/Zarn/AssetsHotfix/UI/IconNew/Hero.png"},
        {UI::GetWeaponIcon("Sword"), "Assets/Zarn/AssetsHotfix/UI/IconNew/Sword.png"},
        {UI::GetDefaultIcon(), "Assets/Zarn/AssetsHotfix/UI/IconNew/Icon_Empty.png"},
        {AssetUtility::Sound::GetMusicAsset("BaseAssets", "bgm.mp3"),
         "Assets/Zarn/AssetsHotfix/BaseAssets/Sounds/bgm.mp3"},
        {AssetUtility::Sound::GetSoundAsset("BaseAssets", "hit.wav"),
         "Assets/Zarn/AssetsHotfix/BaseAssets/Sounds/hit.wav"},
        {AssetUtility::Sound::GetUISoundAsset("BaseAssets", "ui.wav"),
         "Assets/Zarn/AssetsHotfix/BaseAssets/Sounds/ui.wav"},
        {AssetUtility::Entity::GetEntityAsset("BaseAssets", "Cart"),
         "Assets/Zarn/AssetsHotfix/BaseAssets/EntityPrefabs/Cart.prefab"},
        {AssetUtility::Entity::GetUIEntityAsset("Model"), "Assets/Zarn/AssetsHotfix/BrovikHotfix/Prefabs/Model.prefab"},
        {AssetUtility::Entity::GetCharacterMatPath("Skin"), "Assets/Asset/CharacterResources/Skin.mat"},
        {AssetUtility::Character::GetCharacterMatPath("Skin"), "Assets/Asset/CharacterResources/Skin.mat"},
        {AssetUtility::Character::GetCharacterPath("Hero"), "Assets/Asset/Prefabs/CharacterPrefab/Hero.prefab"},
        {AssetUtility::Weapon::GetWeaponAsset("Sword"), "Assets/Asset/Prefabs/WeaponPrefab/Sword.prefab"},
        {AssetUtility::Weapon::GetBullletAsset("Arrow"), "Assets/Asset/Prefabs/EffectPrefab/Arrow.prefab"},
        {AssetUtility::Scene::GetSceneAsset("BaseAssets", "World"),
         "Assets/Zarn/AssetsHotfix/BaseAssets/Scenes/World.unity"},
        {AssetUtility::Scene::GetTempSceneAsset("Town"), "Assets/Zarn/AssetsArt/Scenes/Town.unity"},
        {AssetUtility::Scene::GetSceneUnitAsset("Tree"), "Assets/Asset/Prefabs/Tree.prefab"},
        {Main::Runtime::AssetUtility::UI::GetUIFormAsset("UIDialogForm"),
         "Assets/Zarn/AssetsHotfix/UI/UIForms/UIDialog/UIDialogForm.prefab"},
        {Main::Runtime::AssetUtility::UI::GetSpritePath("S"), "Assets/UITemp/S.png"},
        {Main::Runtime::AssetUtility::UI::GetSpriteCollectionPath("C"),
         "Assets/Zarn/Asset/UI/UIArt/AtlasCollection/C.asset"},
        {Main::Runtime::AssetUtility::UI::GetTexturePath("T"), "Assets/Zarn/Asset/UI/UIArt/Texture/T.png"},
        {Main::Runtime::AssetUtility::UI::GetRenderTexturePath("R"),
         "Assets/Zarn/Asset/UI/UIArt/Texture/R.renderTexture"},
    };
    // The checks do not stop at a mismatch, so one run reports every path that differs.
    for (const auto& c : cases) {
        EXPECT_EQ(c.Got, c.Want);
    }
    EXPECT_EQ(AssetUtility::CharacterSceneMatQualityLevelName(), "");

    // A sub-form name without "_" gives no path, and its message is not printed.
    Platform::Core::LogCapture log;
    // The folder is cut from the text before "_", so without one there is no folder to name.
    // Callers get an empty string and have to test for it.
    EXPECT_EQ(UI::GetUISubFormAsset(info(T::SubForm, "UIShopGoods")), "");
    // The capture starts just above, after the table's calls, so it covers this one call.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AssetUtilityTest, TheEffectQualityComesFromTheSettingsAndItsVariantIsPreferred)
{
    struct Case
    {
        std::optional<int> Stored;
        const char* Suffix;
    };
    // Nothing stored counts as level 2. A stored number outside 1 to 3 does not fall back to that
    // default but gives no suffix at all, as 0 and 7 show.
    for (const Case& c :
         {Case{std::nullopt, "_m"}, Case{1, "_l"}, Case{2, "_m"}, Case{3, "_h"}, Case{7, ""}, Case{0, ""}}) {
        if (c.Stored) {
            settings().SetInt(AssetUtility::kEffectQualitySetting, *c.Stored);
        } else {
            // The setting has to be removed, not set to some number, since an absent value and a
            // stored one take different routes.
            settings().RemoveSetting(AssetUtility::kEffectQualitySetting);
        }
        // In the failure message, -1 stands for nothing stored.
        EXPECT_EQ(AssetUtility::EffectQualityLevelName(), c.Suffix) << (c.Stored ? *c.Stored : -1);
    }
    // The last case left 0 stored, which means no suffix. Removing it brings back "_m", which the
    // variant checks below depend on.
    settings().RemoveSetting(AssetUtility::kEffectQualitySetting);

    // Without a variant in the resources, the plain effect.
    EXPECT_EQ(AssetUtility::Effect::GetBeHitEffectPrefabPath("", true),
              "Assets/Asset/Prefabs/EffectPrefab/CommonEffect/Effect_Common_Crit.prefab");
    // With an empty effect name the flag picks the common effect: true gives the critical one,
    // false the ordinary hit.
    EXPECT_EQ(AssetUtility::Effect::GetBeHitEffectPrefabPath("", false),
              "Assets/Asset/Prefabs/EffectPrefab/CommonEffect/Effect_Common_Hit.prefab");
    EXPECT_EQ(AssetUtility::Effect::GetEffectPrefabPath("Fire"), "Assets/Asset/Prefabs/EffectPrefab/Fire.prefab");
    // With one, the variant.
    WriteAsset("Asset/Prefabs/EffectPrefab/Fire_m.prefab.json", R"({"name": "Fire_m"})");
    // The file path drops the leading "Assets/" of the asset name and adds ".json". "Fire" was
    // already looked up before its variant was written, so an earlier miss must not be remembered.
    WriteAsset("Asset/Prefabs/EffectPrefab/CommonEffect/Effect_Common_Hit_m.prefab.json", R"({"name": "Hit_m"})");
    EXPECT_EQ(AssetUtility::Effect::GetEffectPrefabPath("Fire"), "Assets/Asset/Prefabs/EffectPrefab/Fire_m.prefab");
    // Once an effect is named, the name decides: the critical flag is set here and the result is
    // still Fire's own variant.
    EXPECT_EQ(AssetUtility::Effect::GetBeHitEffectPrefabPath("Fire", true),
              "Assets/Asset/Prefabs/EffectPrefab/Fire_m.prefab");
    EXPECT_EQ(AssetUtility::Effect::GetBeHitEffectPrefabPath("", false),
              "Assets/Asset/Prefabs/EffectPrefab/CommonEffect/Effect_Common_Hit_m.prefab");
    // Level 3 asks for "Fire_h", which does not exist. The fallback is the plain effect, not the
    // "_m" variant that is present.
    settings().SetInt(AssetUtility::kEffectQualitySetting, 3);
    EXPECT_EQ(AssetUtility::Effect::GetEffectPrefabPath("Fire"), "Assets/Asset/Prefabs/EffectPrefab/Fire.prefab");
}

TEST_F(AssetUtilityTest, AProcedureNeedsAnUpdateOnlyWhileItsGroupIsNotReady)
{
    auto& manager = Platform::Framework::FrameworkComponents::Get<Platform::Framework::ResourceComponent>()->Manager();
    // A procedure whose group is unknown counts as needing no update, so a missing group does not
    // hold it back.
    EXPECT_FALSE(AssetUtility::Procedure::isNeedUpdate("HotfixBusiness.Procedure.ProcedureResetMain")); // no group
    manager.AddResourceGroup("BaseAssets", false);
    // This procedure depends on the "BaseAssets" group: the answer is true while the group is not
    // ready and turns false once it is marked ready, with nothing else changed.
    EXPECT_TRUE(AssetUtility::Procedure::isNeedUpdate("HotfixGamePlay.Procedure.ProcedureNewGame"));
    manager.SetResourceGroupReady("BaseAssets", true);
    EXPECT_FALSE(AssetUtility::Procedure::isNeedUpdate("HotfixGamePlay.Procedure.ProcedureNewGame"));
}

// Reads in binary mode, so the bytes arrive without newline translation. A file that cannot be
// opened yields an empty string and no error, which is why the caller checks that it exists first.
std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every registered form id has its layout where the one mapping rule puts it in the staged
// installation, and the layout's bind list resolves to widgets of its kinds, in the order its
// form class binds them.
TEST_F(AssetUtilityTest, EveryRegisteredFormFindsAConformingLayout)
{
    const std::filesystem::path share = QUORVALE_SHARE_DIR;
    // With an empty registry the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(ConstantUI::uiForms().empty());
    for (const auto& [id, formInfo] : ConstantUI::uiForms()) {
        const std::string name(ConstantUI::FormIdName(id));
        SCOPED_TRACE(name);
        const std::string asset = UIExtension::GetUIAssetName(*formInfo);
        auto relative = Platform::Framework::AssetPath::ToRelativeFile(asset);
        // The ASSERTs in this loop leave the whole test at the first form that fails them, because
        // the steps after them dereference the result. The EXPECTs let the remaining entries and
        // forms be checked.
        ASSERT_TRUE(relative.has_value()) << asset;
        const auto file = share / *relative;
        ASSERT_TRUE(std::filesystem::exists(file)) << file;

        // Parsing takes the asset name for identity, the text as content and the real file path as
        // a further label; Instantiate then builds live objects, so the bind list is resolved
        // against real components.
        auto layout = Platform::Framework::ObjectTemplate::Parse(asset, readFile(file), file.string());
        auto root = layout->Instantiate();
        EXPECT_TRUE(root->GetComponent<Main::Runtime::UIBaseForm>()) << "the layout carries no form logic";
        auto tool = root->GetComponent<Main::Runtime::ComponentAutoBindTool>();
        ASSERT_TRUE(tool) << "the layout carries no bind list";
        std::vector<std::string> kinds;
        // BindComs runs parallel to Entries: item i is the component found for entry i. Both are
        // indexed together below, so their order and length must agree.
        const auto& bound = tool->BindComs();
        for (size_t i = 0; i < tool->Entries().size(); ++i) {
            const auto& entry = tool->Entries()[i];
            kinds.push_back(entry.Kind);
            // An expired pointer means that the entry's path and kind led to no component.
            EXPECT_FALSE(bound[i].expired()) << entry.Field << " at '" << entry.Path << "' is no " << entry.Kind;
        }
        for (const auto& component : root->components()) {
            // Only components that implement the binding interface are compared. The vectors must
            // be equal in length and order as well as content, so swapping two entries of
            // different kinds in a layout fails here.
            if (auto* binder = dynamic_cast<Main::Runtime::IBindComponents*>(component.get())) {
                EXPECT_EQ(binder->BindKinds(), kinds) << "the form binds other kinds than its layout lists";
            }
        }
        // Destroyed at once, so that the objects of one form are gone before the next layout is
        // built.
        GameObject::DestroyImmediate(root);
    }
}

} // namespace
