// UI group: the form stack and its refresh.
#include "Platform/Framework/UI/UIGroup.h"

#include "Platform/Framework/UI/UIForm.h"

#include <algorithm>
#include <stdexcept>

namespace Platform::Framework {

UIGroup::UIGroup(std::string name, int depth, std::shared_ptr<UIGroupHelperBase> helper)
    : m_Name(std::move(name)), m_Depth(depth), m_Helper(std::move(helper))
{
    if (!m_Helper) {
        throw std::invalid_argument("UI group '" + m_Name + "': the group helper is missing");
    }
    m_Helper->SetDepth(depth);
}

void UIGroup::SetDepth(int depth)
{
    if (m_Depth == depth) {
        return;
    }
    m_Depth = depth;
    m_Helper->SetDepth(depth);
    Refresh();
}

void UIGroup::SetPause(bool pause)
{
    if (m_Pause == pause) {
        return;
    }
    m_Pause = pause;
    Refresh();
}

std::shared_ptr<UIForm> UIGroup::CurrentUIForm() const
{
    return m_Forms.empty() ? nullptr : m_Forms.front().Form;
}

UIGroup::Entry* UIGroup::find(const UIForm* form)
{
    for (auto& e : m_Forms) {
        if (e.Form.get() == form) {
            return &e;
        }
    }
    return nullptr;
}

bool UIGroup::HasUIForm(int serialId) const
{
    return GetUIForm(serialId) != nullptr;
}

bool UIGroup::HasUIForm(const std::string& uiFormAssetName) const
{
    // Asked every frame by the game's drivers: no reference to the form is taken.
    for (const auto& e : m_Forms) {
        if (e.Form->UIFormAssetName() == uiFormAssetName) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<UIForm> UIGroup::GetUIForm(int serialId) const
{
    for (const auto& e : m_Forms) {
        if (e.Form->SerialId() == serialId) {
            return e.Form;
        }
    }
    return nullptr;
}

std::shared_ptr<UIForm> UIGroup::GetUIForm(const std::string& uiFormAssetName) const
{
    for (const auto& e : m_Forms) {
        if (e.Form->UIFormAssetName() == uiFormAssetName) {
            return e.Form;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<UIForm>> UIGroup::GetUIForms(const std::string& uiFormAssetName) const
{
    std::vector<std::shared_ptr<UIForm>> found;
    for (const auto& e : m_Forms) {
        if (e.Form->UIFormAssetName() == uiFormAssetName) {
            found.push_back(e.Form);
        }
    }
    return found;
}

std::vector<std::shared_ptr<UIForm>> UIGroup::GetAllUIForms() const
{
    std::vector<std::shared_ptr<UIForm>> all;
    all.reserve(m_Forms.size());
    for (const auto& e : m_Forms) {
        all.push_back(e.Form);
    }
    return all;
}

void UIGroup::AddUIForm(const std::shared_ptr<UIForm>& uiForm)
{
    m_Forms.insert(m_Forms.begin(), Entry{uiForm, true, true});
}

void UIGroup::RemoveUIForm(const std::shared_ptr<UIForm>& uiForm)
{
    Entry* e = find(uiForm.get());
    if (!e) {
        throw std::invalid_argument("UI group '" + m_Name + "' does not have UI form '" + uiForm->ToString() + "'.");
    }
    if (!e->Covered) {
        e->Covered = true;
        uiForm->OnCover();
    }
    if ((e = find(uiForm.get())) && !e->Paused) {
        e->Paused = true;
        uiForm->OnPause();
    }
    auto it = std::find_if(m_Forms.begin(), m_Forms.end(), [&](const Entry& x) { return x.Form == uiForm; });
    if (it != m_Forms.end()) {
        m_Forms.erase(it);
    }
}

void UIGroup::RefocusUIForm(const std::shared_ptr<UIForm>& uiForm)
{
    auto it = std::find_if(m_Forms.begin(), m_Forms.end(), [&](const Entry& x) { return x.Form == uiForm; });
    if (it == m_Forms.end()) {
        throw std::invalid_argument("UI group '" + m_Name + "' does not have UI form '" + uiForm->ToString() + "'.");
    }
    Entry moved = *it;
    m_Forms.erase(it);
    m_Forms.insert(m_Forms.begin(), std::move(moved));
}

void UIGroup::Refresh()
{
    const auto snapshot = GetAllUIForms();
    bool pause = m_Pause;
    bool cover = false;
    int depth = static_cast<int>(snapshot.size());
    for (const auto& form : snapshot) {
        if (!find(form.get())) {
            continue;
        }
        form->OnDepthChanged(m_Depth, depth--);
        Entry* e = find(form.get());
        if (!e) {
            continue;
        }
        if (pause) {
            if (!e->Covered) {
                e->Covered = true;
                form->OnCover();
                if (!(e = find(form.get()))) {
                    continue;
                }
            }
            if (!e->Paused) {
                e->Paused = true;
                form->OnPause();
            }
            continue;
        }
        if (e->Paused) {
            e->Paused = false;
            form->OnResume();
            if (!(e = find(form.get()))) {
                continue;
            }
        }
        if (form->PauseCoveredUIForm()) {
            pause = true;
        }
        if (cover) {
            if (!e->Covered) {
                e->Covered = true;
                form->OnCover();
            }
        } else {
            if (e->Covered) {
                e->Covered = false;
                form->OnReveal();
            }
            cover = true;
        }
    }
}

void UIGroup::Update(float elapseSeconds, float realElapseSeconds)
{
    if (m_Forms.empty()) {
        return;
    }
    // A snapshot (a form's update may open or close forms), in storage kept between frames.
    std::vector<std::shared_ptr<UIForm>> pass = std::move(m_UpdatePass);
    pass.clear();
    for (const auto& e : m_Forms) {
        pass.push_back(e.Form);
    }
    for (const auto& form : pass) {
        if (find(form.get())) {
            form->OnUpdate(elapseSeconds, realElapseSeconds);
        }
    }
    pass.clear();
    m_UpdatePass = std::move(pass);
}

} // namespace Platform::Framework
