// The base of every game form, of the common forms and of the list-item views: it takes the
// optional UIFormData wrapper of the user data (a form asked to open without its view closes at
// once) and remembers the sub-forms it opened, closing them when it closes.
#pragma once

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixCommon/Constant/UIFormParams.h"
#include "Main.Runtime/UI/UIBaseForm.h"

#include <functional>
#include <map>
#include <memory>

namespace HotfixFramework::Runtime {

class UIFixBaseForm : public Main::Runtime::UIBaseForm
{
public:
    using EUIFormId = HotfixCommon::EUIFormId;

    UIFixBaseForm() = default;
    // A copy remembers no sub-forms.
    UIFixBaseForm(const UIFixBaseForm& other) : Main::Runtime::UIBaseForm(other) {}

    void OnOpen(const Platform::Core::Object& userData) override;
    void OnClose(bool isShutdown, const Platform::Core::Object& userData) override;

    // Opens the form and remembers its serial id under the form id. Opening an id that is
    // already remembered (open still or closed since) remembers the new serial id in its place,
    // so the sub-form opened last is the one closed with this form.
    int OpenSubForm(EUIFormId uiFormId, Platform::Core::Object userData = {});
    // 0 when none is remembered.
    int GetSubFormSerialId(EUIFormId uiFormId) const;

    const std::map<EUIFormId, int>& OpenSubFormSerialIds() const { return m_OpenSubFormSerialIds; }
    const std::shared_ptr<HotfixCommon::UIFormData>& UIFormData() const { return m_UIFormData; }
    bool IsShowFormView() const { return m_IsShowFormView; }

    // Runs `then` after `milliseconds` of scaled game time, unless by then the form was destroyed
    // or closed: a pooled form reopened meanwhile is another opening (another serial id), which
    // a wait from the earlier one leaves alone.
    void AfterDelay(int milliseconds, std::function<void()> then);

protected:
    std::map<EUIFormId, int> m_OpenSubFormSerialIds;
    std::shared_ptr<HotfixCommon::UIFormData> m_UIFormData;
    bool m_IsShowFormView = true;
};

} // namespace HotfixFramework::Runtime
