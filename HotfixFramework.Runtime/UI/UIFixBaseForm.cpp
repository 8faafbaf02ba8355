// The game forms' base: the UIFormData wrapper and the sub-form bookkeeping.
#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "Platform/Framework/UI/UIComponent.h"
#include "Platform/Framework/UI/UIForm.h"
#include "Platform/Tasks/PlayerLoop.h"
#include "Platform/Tasks/Task.h"

#include <stdexcept>

namespace HotfixFramework::Runtime {

namespace {

// Ties delayed actions and sub-forms to a single opening of a form. Opening a sub-form records its
// serial id under its form id; closing the form empties that record, then closes the recorded
// sub-forms that are still there. A delayed action remembers the serial id the form had at the
// call and is dropped when the form no longer carries it. The user data is read on open, and a
// wrapper that asks for no view closes the form from inside its own open.
Platform::Tasks::Task<> runAfterDelay(std::weak_ptr<UIFixBaseForm> weak, int serialId, int milliseconds,
                                      std::function<void()> then)
{
    co_await Platform::Tasks::Delay(milliseconds, Platform::Tasks::DelayType::Scaled);
    // The wait holds the form weakly, so it does not keep it in memory. The engine-side check is
    // separate because a form can be destroyed while something still holds a pointer to it.
    auto self = weak.lock();
    if (!self || !Platform::Engine::IsAlive(self)) {
        co_return;
    }
    auto form = self->Form();
    auto ui = GameEntry::UI();
    if (!form || form->SerialId() != serialId || !ui || !ui->IsValidUIForm(form)) {
        co_return;
    }
    then();
}

} // namespace

void UIFixBaseForm::AfterDelay(int milliseconds, std::function<void()> then)
{
    auto form = Form();
    if (!form || !then) {
        return;
    }
    runAfterDelay(std::static_pointer_cast<UIFixBaseForm>(shared_from_this()), form->SerialId(), milliseconds,
                  std::move(then))
        .Forget();
}

void UIFixBaseForm::OnOpen(const Platform::Core::Object& userData)
{
    // The base opens first, so the Close below acts on a form whose base part has already been
    // opened.
    Main::Runtime::UIBaseForm::OnOpen(userData);
    m_UIFormData = userData.As<HotfixCommon::UIFormData>();
    if (m_UIFormData && !m_UIFormData->isOpenView) {
        m_IsShowFormView = false;
        Close(true, kDefaultFadeSeconds, nullptr);
    }
}

void UIFixBaseForm::OnClose(bool isShutdown, const Platform::Core::Object& userData)
{
    Main::Runtime::UIBaseForm::OnClose(isShutdown, userData);
    // Taken out first: closing a sub-form may run code that opens or closes others.
    auto serialIds = std::move(m_OpenSubFormSerialIds);
    // A moved-from map is valid but not guaranteed to be empty, hence the explicit clear.
    m_OpenSubFormSerialIds.clear();
    auto ui = GameEntry::UI();
    if (!ui) {
        return;
    }
    for (const auto& [id, serial] : serialIds) {
        // A sub-form closed by other means is no longer there under its serial id.
        if (ui->HasUIForm(serial)) {
            ui->CloseUIForm(serial);
        }
    }
}

int UIFixBaseForm::OpenSubForm(EUIFormId uiFormId, Platform::Core::Object userData)
{
    auto ui = GameEntry::UI();
    if (!ui) {
        throw std::logic_error("OpenSubForm: no UI component");
    }
    const int serial = UIExtension::OpenUIForm(*ui, uiFormId, std::move(userData));
    // Recorded only after the open has returned, so an open that throws leaves the earlier entry
    // as it was.
    m_OpenSubFormSerialIds[uiFormId] = serial;
    return serial;
}

int UIFixBaseForm::GetSubFormSerialId(EUIFormId uiFormId) const
{
    auto it = m_OpenSubFormSerialIds.find(uiFormId);
    return it == m_OpenSubFormSerialIds.end() ? 0 : it->second;
}

} // namespace HotfixFramework::Runtime
