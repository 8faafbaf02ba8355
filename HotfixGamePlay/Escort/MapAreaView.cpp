// The world map found through the form manager, with a replaceable lookup.
#include "HotfixGamePlay/Escort/MapAreaView.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "Main.Runtime/UI/UIBaseForm.h"

namespace HotfixGamePlay::Escort {

namespace {

// Built on the first call, so a lookup can be set even during another file's static
// initialisation; the reference lets SetLookup overwrite what OpenMap reads.
std::function<std::shared_ptr<IMapAreaView>()>& lookupSlot()
{
    static std::function<std::shared_ptr<IMapAreaView>()> lookup;
    return lookup;
}

std::shared_ptr<IMapAreaView> fromForms()
{
    auto ui = HotfixFramework::Runtime::GameEntry::UI();
    if (!ui) {
        return nullptr;
    }
    using HotfixFramework::Runtime::UIExtension;
    if (!UIExtension::HasUIForm(*ui, HotfixCommon::EUIFormId::UIMapPanel)) {
        return nullptr;
    }
    // The cast yields null for a form that does not implement IMapAreaView; otherwise the result
    // shares ownership with the form.
    return std::dynamic_pointer_cast<IMapAreaView>(UIExtension::GetUIForm(*ui, HotfixCommon::EUIFormId::UIMapPanel));
}

} // namespace

std::shared_ptr<IMapAreaView> MapAreaView::OpenMap()
{
    const auto& lookup = lookupSlot();
    // A set lookup has the last word: if it returns null, the forms are not tried.
    return lookup ? lookup() : fromForms();
}

void MapAreaView::SetLookup(std::function<std::shared_ptr<IMapAreaView>()> lookup)
{
    lookupSlot() = std::move(lookup);
}

} // namespace HotfixGamePlay::Escort
