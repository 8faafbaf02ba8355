// The battle, character and equipment forms' registrations, in declaration order.
#include "HotfixGamePlay/UI/UICharacterFormsRegistration.h"

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/UI/NpcPropertyView.h"
#include "HotfixGamePlay/UI/UIBattleItems.h"
#include "HotfixGamePlay/UI/UIBattlePanel.h"
#include "HotfixGamePlay/UI/UICharacterDetail.h"
#include "HotfixGamePlay/UI/UICharacterSelectors.h"
#include "HotfixGamePlay/UI/UIEquipCards.h"
#include "HotfixGamePlay/UI/UIEquipItemSelector.h"
#include "HotfixGamePlay/UI/UIEquipmentDetail.h"
#include "Platform/Core/TypeRegistry.h"
#include "Platform/Framework/Template/ComponentFactory.h"
#include "Platform/Framework/UI/UIFormLogic.h"

#include <nlohmann/json.hpp>

namespace HotfixGamePlay::UI {

namespace {

template <typename T> void addForm(Platform::Core::Assembly& assembly)
{
    assembly.Add<T, HotfixFramework::Runtime::UIFixBaseForm, Main::Runtime::UIBaseForm,
                 Platform::Framework::UIFormLogic, Platform::Engine::Component>(T::TypeName);
    Platform::Framework::ComponentFactory::Instance().Register<T>(T::TypeName);
}

template <typename T> void addRow(Platform::Core::Assembly& assembly)
{
    assembly.Add<T, Platform::Engine::Component>(T::TypeName);
    Platform::Framework::ComponentFactory::Instance().Register<T>(T::TypeName);
}

} // namespace

void RegisterCharacterForms(Platform::Core::Assembly& assembly)
{
    addForm<UIBattlePanel>(assembly);
    addRow<UIBattleLog>(assembly);
    addRow<Btn_Battle_Character>(assembly);
    addForm<UICharacterDetail>(assembly);
    addRow<Card_Skill_3>(assembly);
    addForm<UICharacterSelector>(assembly);
    addForm<UICharacterItemSelector>(assembly);
    addRow<Btn_Grid_Character>(assembly);
    addForm<UIEquipmentDetail>(assembly);
    addForm<UIEquipItemSelector>(assembly);
    // Each label's property kind is a setting of its template.
    assembly.Add<NpcPropertyView, Platform::Engine::Component>(NpcPropertyView::TypeName);
    Platform::Framework::ComponentFactory::Instance().Register<NpcPropertyView>(
        NpcPropertyView::TypeName, [](NpcPropertyView& view, const nlohmann::json& p) {
            namespace P = Platform::Framework::TemplateProperties;
            const int32_t kind = P::ReadInt(p, "PropertyType", static_cast<int32_t>(view.PropertyType));
            if (kind < 0 || kind >= Life::kSubPropertyTypeCount) {
                throw Platform::Framework::TemplateError("property 'PropertyType': " + std::to_string(kind) +
                                                         " is no property kind");
            }
            view.PropertyType = static_cast<Life::SubPropertyType>(kind);
        });
}

} // namespace HotfixGamePlay::UI
