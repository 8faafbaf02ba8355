// Registration file of the HotfixBusiness module. Every class that is found by name or by base type
// (procedures, commands, fields, forms, components) is listed here, in declaration order.
#include "HotfixBusiness/Assembly.h"

#include "HotfixBusiness/Data/DataManagerEntry.h"
#include "HotfixBusiness/Procedure/ProcedureChangeScene.h"
#include "HotfixBusiness/Procedure/ProcedureCheckAssets.h"
#include "HotfixBusiness/Procedure/ProcedureMainMenu.h"
#include "HotfixBusiness/Procedure/ProcedurePreload.h"
#include "HotfixBusiness/Procedure/ProcedureResetMain.h"
#include "HotfixBusiness/UI/UIDialogForm.h"
#include "HotfixBusiness/UI/UIGameLoadProgress.h"
#include "HotfixBusiness/UI/UILoadingOneForm.h"
#include "HotfixBusiness/UI/UIMainMenuForm.h"
#include "HotfixBusiness/UI/UINoticesDemo.h"
#include "HotfixBusiness/UI/UITipsForm.h"
#include "HotfixBusiness/UI/UIToastForm.h"
#include "Platform/Framework/Template/ComponentFactory.h"

namespace HotfixBusiness {

namespace {

// Fills the module's assembly on the first GetAssembly call, entering each class under its full
// name together with the base types it can be found by. registerTypes walks the list once. Forms
// go through addForm, which also gives the class to the component factory under the same string,
// so a form can be looked up by type and created by name. A new class of the module needs its
// entry here.
template <typename T> void addForm(Platform::Core::Assembly& assembly, const char* fullName)
{
    // The bases are spelled out from nearest to farthest because C++ keeps no list of them at run
    // time; one left out here is not recorded for the form.
    assembly.Add<T, HotfixFramework::Runtime::UIFixBaseForm, Main::Runtime::UIBaseForm,
                 Platform::Framework::UIFormLogic, Platform::Engine::Component>(fullName);
    Platform::Framework::ComponentFactory::Instance().Register<T>(fullName);
}

// Procedures pass their own FullName constant rather than a literal, so code that asks for a
// procedure by that constant compares the same text as is registered here.
void registerTypes(Platform::Core::Assembly& assembly)
{
    // The procedures after the hand-over.
    assembly
        .Add<Procedure::ProcedurePreload, Main::Runtime::Procedure::ProcedureBase, Platform::Framework::ProcedureBase>(
            Procedure::ProcedurePreload::FullName);
    assembly
        .Add<Procedure::ProcedureMainMenu, Main::Runtime::Procedure::ProcedureBase, Platform::Framework::ProcedureBase>(
            Procedure::ProcedureMainMenu::FullName);
    assembly.Add<Procedure::ProcedureCheckAssets, Main::Runtime::Procedure::ProcedureBase,
                 Platform::Framework::ProcedureBase>(Procedure::ProcedureCheckAssets::FullName);
    assembly.Add<Procedure::ProcedureResetMain, Main::Runtime::Procedure::ProcedureBase,
                 Platform::Framework::ProcedureBase>(Procedure::ProcedureResetMain::FullName);
    assembly.Add<Procedure::ProcedureChangeScene, Main::Runtime::Procedure::ProcedureBase,
                 Platform::Framework::ProcedureBase>(Procedure::ProcedureChangeScene::FullName);
    // The user data.
    assembly.Add<Data::DataManagerEntry, Platform::Engine::Component>("HotfixBusiness.Data.DataManagerEntry");
    // The start screen.
    addForm<UI::UIMainMenuForm>(assembly, "HotfixBusiness.UI.UIMainMenuForm");
    // The common forms.
    addForm<UI::UIDialogForm>(assembly, "HotfixBusiness.UI.UIDialogForm");
    addForm<UI::UIToastForm>(assembly, "HotfixBusiness.UI.UIToastForm");
    addForm<UI::UITipsForm>(assembly, "HotfixBusiness.UI.UITipsForm");
    addForm<UI::UILoadingOneForm>(assembly, "HotfixBusiness.UI.UILoadingOneForm");
    // The asset check's progress panel.
    addForm<UI::UIGameLoadProgress>(assembly, "HotfixBusiness.UI.UIGameLoadProgress");
    // The notices demonstration template's behaviour.
    assembly.Add<UI::UINoticesDemo, Platform::Engine::Component>("HotfixBusiness.UI.UINoticesDemo");
    // This behaviour is a plain component and has none of the form bases addForm would claim for
    // it, so both registrations are written out; their two strings must stay equal.
    Platform::Framework::ComponentFactory::Instance().Register<UI::UINoticesDemo>("HotfixBusiness.UI.UINoticesDemo");
}

} // namespace

const Platform::Core::Assembly& GetAssembly()
{
    static Platform::Core::Assembly assembly("HotfixBusiness");
    // The comma expression runs registerTypes for its effect and yields true. As the initialiser
    // of a local static it runs on the first call only, so later calls do not add the classes
    // again. The assembly must be declared before it, since it is filled here.
    static const bool registered = (registerTypes(assembly), true);
    (void)registered;
    return assembly;
}

} // namespace HotfixBusiness
