// The launcher's root form and its views.
#include "Main.Runtime/UI/UIInitRootForm.h"

#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/UI/UIDialogForm.h"
#include "Main.Runtime/UI/UIExtension.h"
#include "Main.Runtime/UI/UILoadingForm.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/Framework/Template/ObjectTemplate.h"

#include <fstream>
#include <sstream>

namespace Main::Runtime {

using Platform::Engine::GameObject;
using Platform::Engine::RectTransform;

namespace {

void setActive(const std::shared_ptr<RectTransform>& rect, bool active)
{
    if (rect) {
        if (auto go = rect->gameObject()) {
            go->SetActive(active);
        }
    }
}

} // namespace

std::shared_ptr<UIInitRootForm> UIInitRootForm::Instance()
{
    auto held = instance.lock();
    return held && Platform::Engine::IsAlive(held) ? held : nullptr;
}

std::shared_ptr<GameObject> UIInitRootForm::Install(const std::shared_ptr<GameObject>& instanceRoot)
{
    if (!instanceRoot) {
        return nullptr;
    }
    if (auto existing = instanceRoot->FindChild(UIExtension::kUIInitRootFormName)) {
        return existing;
    }
    const auto file = Platform::Core::AppPaths::ReadOnlyDataDir() / kTemplateFile;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw Platform::Framework::TemplateError("the launcher's root form: cannot read " + file.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto layout = Platform::Framework::ObjectTemplate::Parse(kTemplateFile, text.str(), file.string());
    // The root form stretches over the instance root as the game's forms do, so the instance root
    // is made the screen-sized canvas now, not only when the game's groups come: under the bare
    // rectangle it is until then, the root form's own canvas would be placed off the screen's
    // corner (by half that rectangle's size).
    UIExtension::EnsureInstanceRootCanvas(instanceRoot);
    auto root = layout->Instantiate(instanceRoot);
    root->SetName(UIExtension::kUIInitRootFormName);
    // It waits, inactive, for the launcher's first procedure to activate it (whatever the
    // template says).
    root->SetActive(false);
    return root;
}

std::vector<std::string> UIInitRootForm::BindKinds() const
{
    return {"Platform.Engine.RectTransform", "Platform.Engine.RectTransform", "Platform.Engine.RectTransform"};
}

void UIInitRootForm::GetBindComponents(GameObject& go)
{
    auto tool = go.GetComponent<ComponentAutoBindTool>();
    if (!tool) {
        return;
    }
    m_Trans_LaunchView = tool->GetBindComponent<RectTransform>(0);
    m_Trans_LoadingForm = tool->GetBindComponent<RectTransform>(1);
    m_Trans_UIDialogForm = tool->GetBindComponent<RectTransform>(2);
}

void UIInitRootForm::Awake()
{
    OnInit(Platform::Core::Object(shared_from_this()));
}

void UIInitRootForm::OnInit(const Platform::Core::Object& userData)
{
    UIBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    instance = std::static_pointer_cast<UIInitRootForm>(shared_from_this());
    auto findOn = [](const std::shared_ptr<RectTransform>& rect) -> std::shared_ptr<GameObject> {
        return rect ? rect->gameObject() : nullptr;
    };
    if (auto go = findOn(m_Trans_LoadingForm)) {
        UILoadingForm = go->GetComponent<Main::Runtime::UILoadingForm>();
    }
    if (auto go = findOn(m_Trans_UIDialogForm)) {
        UIDialogForm = go->GetComponent<UI::UIDialogForm>();
    }
    CloseAllView();
    OnOpenLoadingForm(false);
}

void UIInitRootForm::OnOpenUIDialogForm(const Platform::Core::Object& userData)
{
    setActive(m_Trans_UIDialogForm, true);
    if (UIDialogForm) {
        UIDialogForm->OpenView(userData.As<DialogParams>());
    }
}

void UIInitRootForm::OnOpenLoadingForm(bool /*isOpen*/)
{
    setActive(m_Trans_LoadingForm, false);
}

void UIInitRootForm::OnRefreshLoadingProgress(float, float, const std::string&)
{
}

void UIInitRootForm::OnHideLoadingProgress()
{
}

void UIInitRootForm::OnOpenLaunchView(bool /*isLandscape*/)
{
    Logger::Debug("OnOpenLaunchView", false);
    setActive(m_Trans_LaunchView, true);
}

void UIInitRootForm::OnCloseLaunchView()
{
    setActive(m_Trans_LaunchView, false);
    setActive(m_Trans_LoadingForm, false);
}

void UIInitRootForm::CloseAllView()
{
    setActive(m_Trans_LoadingForm, true);
    setActive(m_Trans_UIDialogForm, false);
}

} // namespace Main::Runtime
