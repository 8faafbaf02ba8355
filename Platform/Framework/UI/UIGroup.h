// One UI group: a name, a depth, a helper whose object is the group's root, and its open forms
// stacked with the most recently opened or refocused on top. Every form below the top one is
// covered; the forms below one that pauses covered forms are paused, as are all forms of a
// paused group.
#pragma once

#include "Platform/Framework/UI/UIGroupHelperBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::Framework {

class UIForm;

class UIGroup
{
public:
    UIGroup(std::string name, int depth, std::shared_ptr<UIGroupHelperBase> helper);
    UIGroup(const UIGroup&) = delete;
    UIGroup& operator=(const UIGroup&) = delete;

    const std::string& Name() const { return m_Name; }
    int Depth() const { return m_Depth; }
    // Tells the helper and refreshes the forms' depths.
    void SetDepth(int depth);
    bool Pause() const { return m_Pause; }
    void SetPause(bool pause);
    size_t UIFormCount() const { return m_Forms.size(); }
    // The top form, or null.
    std::shared_ptr<UIForm> CurrentUIForm() const;
    const std::shared_ptr<UIGroupHelperBase>& Helper() const { return m_Helper; }

    bool HasUIForm(int serialId) const;
    bool HasUIForm(const std::string& uiFormAssetName) const;
    std::shared_ptr<UIForm> GetUIForm(int serialId) const;
    std::shared_ptr<UIForm> GetUIForm(const std::string& uiFormAssetName) const;
    std::vector<std::shared_ptr<UIForm>> GetUIForms(const std::string& uiFormAssetName) const;
    // Top first.
    std::vector<std::shared_ptr<UIForm>> GetAllUIForms() const;

    // Manager operations. A new form goes on top, counted as covered and paused until the next
    // Refresh. Remove covers and pauses the form first; it throws std::invalid_argument when the
    // form is not in this group.
    void AddUIForm(const std::shared_ptr<UIForm>& uiForm);
    void RemoveUIForm(const std::shared_ptr<UIForm>& uiForm);
    // Moves the form to the top; std::invalid_argument when it is not in this group.
    void RefocusUIForm(const std::shared_ptr<UIForm>& uiForm);
    // Hands out depths (top form highest) and the cover, reveal, pause and resume hooks that the
    // stack calls for. Hooks may close forms; a form that left the group meanwhile is skipped.
    void Refresh();
    void Update(float elapseSeconds, float realElapseSeconds);

private:
    struct Entry
    {
        std::shared_ptr<UIForm> Form;
        bool Paused = true;
        bool Covered = true;
    };
    Entry* find(const UIForm* form);

    std::string m_Name;
    int m_Depth;
    bool m_Pause = false;
    std::shared_ptr<UIGroupHelperBase> m_Helper;
    std::vector<Entry> m_Forms; // top first
    std::vector<std::shared_ptr<UIForm>> m_UpdatePass;
};

} // namespace Platform::Framework
