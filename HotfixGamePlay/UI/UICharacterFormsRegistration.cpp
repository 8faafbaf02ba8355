// The battle, character and equipment forms' registrations, in declaration order.
#include "HotfixGamePlay/UI/UICharacterFormsRegistration.h"

#include "HotfixGamePlay/UI/NpcPropertyView.h"
#include "HotfixGamePlay/UI/UIBattleItems.h"
#include "HotfixGamePlay/UI/UIBattlePanel.h"
#include "HotfixGamePlay/UI/UICharacterDetail.h"
#include "HotfixGamePlay/UI/UICharacterSelectors.h"
#include "HotfixGamePlay/UI/UIEquipCards.h"
#include "HotfixGamePlay/UI/UIEquipItemSelector.h"
#include "HotfixGamePlay/UI/UIEquipmentDetail.h"
#include "HotfixGamePlay/UI/UIFormTypeRegistration.h"
#include "Platform/Core/TypeRegistry.h"
#include "Platform/Framework/Template/ComponentFactory.h"

#include <nlohmann/json.hpp>

namespace HotfixGamePlay::UI {

// Enters the battle, character and equipment forms and their row views in the assembly, the forms
// through AddFormType and the views through AddViewType. NpcPropertyView is added by hand instead,
// because it also needs a reader that fills one of its fields from the template's JSON.
void RegisterCharacterForms(Platform::Core::Assembly& assembly)
{
    AddFormType<UIBattlePanel>(assembly);
    AddViewType<UIBattleLog>(assembly);
    AddViewType<Btn_Battle_Character>(assembly);
    AddFormType<UICharacterDetail>(assembly);
    AddViewType<Card_Skill_3>(assembly);
    AddFormType<UICharacterSelector>(assembly);
    AddFormType<UICharacterItemSelector>(assembly);
    AddViewType<Btn_Grid_Character>(assembly);
    AddFormType<UIEquipmentDetail>(assembly);
    AddFormType<UIEquipItemSelector>(assembly);
    // Each label's property kind is a setting of its template.
    assembly.Add<NpcPropertyView, Platform::Engine::Component>(NpcPropertyView::TypeName);
    // The reader receives a view that already exists and changes only its PropertyType, so
    // whatever else the view holds stays as constructed.
    Platform::Framework::ComponentFactory::Instance().Register<NpcPropertyView>(
        NpcPropertyView::TypeName, [](NpcPropertyView& view, const nlohmann::json& p) {
            namespace P = Platform::Framework::TemplateProperties;
            // The view's present kind goes in as the fallback value for the setting.
            const int32_t kind = P::ReadInt(p, "PropertyType", static_cast<int32_t>(view.PropertyType));
            // Checked before the cast, so no number outside the enum's range reaches the view: -1
            // and kSubPropertyTypeCount itself both throw, while 0 and kSubPropertyTypeCount - 1
            // pass. On a throw PropertyType keeps its earlier value.
            if (kind < 0 || kind >= Life::kSubPropertyTypeCount) {
                throw Platform::Framework::TemplateError("property 'PropertyType': " + std::to_string(kind) +
                                                         " is no property kind");
            }
            view.PropertyType = static_cast<Life::SubPropertyType>(kind);
        });
}

} // namespace HotfixGamePlay::UI
