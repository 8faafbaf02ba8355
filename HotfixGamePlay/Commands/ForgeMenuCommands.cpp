// Forge form openers and the blacksmith's and apothecary's menus.
#include "HotfixGamePlay/Commands/ForgeMenuCommands.h"

#include "HotfixCommon/Config/ConfigEnums.h"
#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Items/ItemNotices.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"
#include "HotfixGamePlay/UI/OpenForgeArgs.h"

#include <string>
#include <utility>
#include <vector>

namespace HotfixGamePlay::Commands {

using HotfixCommon::EUIFormId;
using Platform::Core::Object;
using Platform::Tasks::Task;

namespace {

Task<Object> openForge(const Expression::ICommandResolver* self, EUIFormId form, int32_t forgeType)
{
    Items::ItemNotices::OpenOrRefocus(form, Object(std::make_shared<UI::OpenForgeArgs>(forgeType)));
    return Expression::CommandHelper::Done(self);
}

// A menu choice runs its command by name, unawaited, once the dialogue has closed.
UI::DialogueChoice runs(std::string text, std::string command)
{
    return {std::move(text),
            [command] { Expression::ExpressionExecutor::Execute(command, "", nullptr, nullptr).Forget(); }};
}

Task<Object> openMenu(const Expression::ICommandResolver* self, std::vector<UI::DialogueChoice> choices)
{
    auto line = std::make_shared<UI::DialogueLine>();
    line->title = "操作";
    line->choices = std::move(choices);
    UI::DialogueHelper::Show(line);
    return Expression::CommandHelper::Done(self);
}

} // namespace

Task<Object> MakeWeapon::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr /*args*/,
                                 Platform::Core::EnvPtr /*env*/)
{
    return openForge(this, EUIFormId::UIForge, static_cast<int32_t>(cfg::ForgeType::Weapon));
}

Task<Object> MakeMedicine::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr /*args*/,
                                   Platform::Core::EnvPtr /*env*/)
{
    return openForge(this, EUIFormId::UIForgeMedicine, static_cast<int32_t>(cfg::ForgeType::ZhiYao));
}

Task<Object> MakeFood::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr /*args*/,
                               Platform::Core::EnvPtr /*env*/)
{
    return openForge(this, EUIFormId::UIForgeFood, static_cast<int32_t>(cfg::ForgeType::PengRen));
}

Task<Object> OpenForgeEquipMenu::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr /*args*/,
                                         Platform::Core::EnvPtr /*env*/)
{
    return openMenu(this, {runs("锻造", "MakeWeapon"), runs("回炉", "BreakItemSelector")});
}

Task<Object> OpenForgeMedicineMenu::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr /*args*/,
                                            Platform::Core::EnvPtr /*env*/)
{
    return openMenu(this, {runs("制药", "MakeMedicine")});
}

} // namespace HotfixGamePlay::Commands
