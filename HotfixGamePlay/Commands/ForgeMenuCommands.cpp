// Forge form openers and the blacksmith's and apothecary's menus.
#include "HotfixGamePlay/Commands/ForgeMenuCommands.h"

#include "HotfixCommon/Config/ConfigEnums.h"
#include "HotfixGamePlay/Commands/CommandMenu.h"
#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Items/ItemNotices.h"
#include "HotfixGamePlay/UI/OpenForgeArgs.h"

#include <string>
#include <utility>
#include <vector>

namespace HotfixGamePlay::Commands {

using HotfixCommon::EUIFormId;
using Platform::Core::Object;
using Platform::Tasks::Task;

namespace {

// Common ending of the three openers. The form and the forge type are passed separately and
// nothing here checks that they fit, so each opener must name a matching pair. The type travels to
// the form inside the boxed OpenForgeArgs.
Task<Object> openForge(const Expression::ICommandResolver* self, EUIFormId form, int32_t forgeType)
{
    Items::ItemNotices::OpenOrRefocus(form, Object(std::make_shared<UI::OpenForgeArgs>(forgeType)));
    return Expression::CommandHelper::Done(self);
}

} // namespace

Task<Object> MakeWeapon::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr /*args*/,
                                 Platform::Core::EnvPtr /*env*/)
{
    // The enum value is cast because OpenForgeArgs is built from a plain integer.
    return openForge(this, EUIFormId::UIForge, static_cast<int32_t>(cfg::ForgeType::Weapon));
}

Task<Object> MakeMedicine::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr /*args*/,
                                   Platform::Core::EnvPtr /*env*/)
{
    // Medicine has a form of its own, so form and type both differ from those of MakeWeapon.
    return openForge(this, EUIFormId::UIForgeMedicine, static_cast<int32_t>(cfg::ForgeType::ZhiYao));
}

Task<Object> MakeFood::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr /*args*/,
                               Platform::Core::EnvPtr /*env*/)
{
    // Cooking pairs the food form with the type PengRen.
    return openForge(this, EUIFormId::UIForgeFood, static_cast<int32_t>(cfg::ForgeType::PengRen));
}

Task<Object> OpenForgeEquipMenu::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr /*args*/,
                                         Platform::Core::EnvPtr /*env*/)
{
    // Each entry pairs a label with a command name. The names are plain text, so renaming a
    // command means changing its entry here as well; the compiler will not notice a mismatch.
    CommandMenu::Show("操作",
                      {CommandMenu::Runs("锻造", "MakeWeapon"), CommandMenu::Runs("回炉", "BreakItemSelector")});
    // Finished as soon as the menu has been requested; the result says nothing about what the
    // player picks.
    return Expression::CommandHelper::Done(this);
}

Task<Object> OpenForgeMedicineMenu::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr /*args*/,
                                            Platform::Core::EnvPtr /*env*/)
{
    // A single entry still goes through the menu, so the form opens only after the player picks
    // it.
    CommandMenu::Show("操作", {CommandMenu::Runs("制药", "MakeMedicine")});
    return Expression::CommandHelper::Done(this);
}

} // namespace HotfixGamePlay::Commands
