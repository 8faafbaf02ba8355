// The form manager: groups, loading, opening, refocusing, closing and the instance pool.
#include "Platform/Framework/UI/UIComponent.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Time.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/GameFrameworkLog.h"
#include "Platform/Framework/UI/UIEvents.h"
#include "Platform/Framework/UI/UIForm.h"

#include <algorithm>
#include <stdexcept>

namespace Platform::Framework {

using Platform::Engine::GameObject;
using Platform::Engine::IsAlive;
using Platform::Engine::Time;

namespace {

ObjectPoolBase::Options instancePoolOptions()
{
    ObjectPoolBase::Options o;
    o.AutoReleaseInterval = 60.0f;
    o.Capacity = 16;
    o.ExpireTime = 60.0f;
    o.Priority = 0;
    return o;
}

} // namespace

// The pool is made here, not in Awake, so it exists for the component's whole life.
UIComponent::UIComponent()
    : m_InstancePool(std::make_unique<ObjectPool<UIFormInstanceObject>>("UI Instance Pool", instancePoolOptions()))
{
}

void UIComponent::Awake()
{
    FrameworkComponent::Awake();
    auto self = gameObject();
    // The instance root has to exist before the default group is added at the end of Awake,
    // because AddUIGroup parents each group's object under it.
    m_InstanceRoot = GameObject::Create(kInstanceRootName, self, Platform::Engine::TransformKind::Rect);
    // A helper given through SetUIFormHelper before Awake wins over the type name, and its object
    // is neither renamed nor moved.
    if (!m_UIFormHelper) {
        auto helper = CreateHelper<UIFormHelperBase>(m_UIFormHelperTypeName);
        if (!helper) {
            // A missing helper does not stop Awake: groups can still be added, and OpenUIForm
            // throws until SetUIFormHelper supplies one.
            GameFrameworkLog::Error("Can not create UI form helper '" + m_UIFormHelperTypeName + "'.");
        } else {
            helper->GameObject()->SetName(kUIFormHelperName);
            helper->GameObject()->SetParent(self, false);
            m_UIFormHelper = std::move(helper);
        }
    }
    AddUIGroup(kDefaultUIGroupName, 0);
}

void UIComponent::SetUIFormHelper(std::shared_ptr<UIFormHelperBase> helper)
{
    if (!helper) {
        throw std::invalid_argument("UI form helper is invalid.");
    }
    // Pool entries made earlier keep the helper they were registered with, while later
    // instantiations and every later CreateUIForm call use the new one.
    m_UIFormHelper = std::move(helper);
}

// The pointer is borrowed: m_Groups owns the group, and OnDestroy frees it. Both AddUIGroup
// overloads refuse a name already in use, so the first match is the only one.
UIGroup* UIComponent::GetUIGroup(const std::string& name) const
{
    for (const auto& g : m_Groups) {
        if (g->Name() == name) {
            return g.get();
        }
    }
    return nullptr;
}

std::vector<UIGroup*> UIComponent::GetAllUIGroups() const
{
    std::vector<UIGroup*> all;
    for (const auto& g : m_Groups) {
        all.push_back(g.get());
    }
    return all;
}

bool UIComponent::AddUIGroup(const std::string& name, int depth)
{
    // Checked before the helper is made, so a refused duplicate leaves no stray helper object in
    // the scene.
    if (HasUIGroup(name)) {
        return false;
    }
    auto helper = CreateHelper<UIGroupHelperBase>(m_UIGroupHelperTypeName);
    if (!helper) {
        GameFrameworkLog::Error("Can not create UI group helper for group '" + name + "'.");
        return false;
    }
    return AddUIGroup(name, depth, std::move(helper));
}

// An empty name or a null helper is a caller's mistake and throws, while a name already taken just
// returns false and leaves the existing group as it was.
bool UIComponent::AddUIGroup(const std::string& name, int depth, std::shared_ptr<UIGroupHelperBase> helper)
{
    if (name.empty()) {
        throw std::invalid_argument("UI group name is invalid.");
    }
    if (!helper) {
        throw std::invalid_argument("UI group helper is invalid.");
    }
    if (HasUIGroup(name)) {
        return false;
    }
    // A helper made by FrameworkHelper::Create already has a scene object, which is renamed and
    // moved under the instance root; a bare one gets a fresh object there.
    if (!helper->GameObject()) {
        helper->Attach(GameObject::Create("UI Group - " + name, m_InstanceRoot, Platform::Engine::TransformKind::Rect));
    } else {
        helper->GameObject()->SetName("UI Group - " + name);
        if (IsAlive(m_InstanceRoot)) {
            helper->GameObject()->SetParent(m_InstanceRoot, false);
        }
    }
    helper->GameObject()->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    // Groups stay in the order they were added, whatever their depth, and the lookups across
    // groups walk them in that order.
    m_Groups.push_back(std::make_unique<UIGroup>(name, depth, std::move(helper)));
    return true;
}

// Returns the serial id before the form is open; the outcome arrives later as a success or failure
// event carrying that id. Bad arguments and missing parts throw at once, whereas loading and
// instantiation errors go through fail().
int UIComponent::OpenUIForm(const std::string& uiFormAssetName, const std::string& uiGroupName, int priority,
                            bool pauseCoveredUIForm, Platform::Core::Object userData)
{
    if (!m_UIFormHelper) {
        throw std::logic_error("You must set UI form helper first.");
    }
    if (uiFormAssetName.empty()) {
        throw std::invalid_argument("UI form asset name is invalid.");
    }
    if (uiGroupName.empty()) {
        throw std::invalid_argument("UI group name is invalid.");
    }
    if (!HasUIGroup(uiGroupName)) {
        throw std::invalid_argument("UI group '" + uiGroupName + "' is not exist.");
    }
    // Required even when the pool could serve the request. Checking it before an id is drawn or an
    // instance taken means that a throw leaves nothing to undo.
    auto resources = FrameworkComponents::Get<ResourceComponent>();
    if (!resources) {
        throw std::logic_error("Can not open UI form '" + uiFormAssetName + "': the resource component is missing.");
    }

    // An id is not handed out again when its open fails or is cancelled. Zero is kept to mean "no
    // form", as GetLoadingUIFormSerialId and IsValidUIForm rely on.
    const int serialId = ++m_Serial;
    Loading loading{
        uiFormAssetName,    uiGroupName, pauseCoveredUIForm, std::move(userData), Time::realtimeSinceStartup(),
        Time::frameCount(), nullptr};
    // An idle instance is taken now, so that two opens never share it; it opens on the next frame.
    while (auto pooled = m_InstancePool->Spawn(uiFormAssetName)) {
        if (IsAlive(pooled->Instance())) {
            loading.Pooled = std::move(pooled);
            break;
        }
        // Destroyed behind the pool's back: let it go and look further.
        m_InstancePool->Unspawn(pooled->Instance().get());
        // The dead entry is given back first and then dropped from the pool; left in, it could be
        // handed out again by the next Spawn and the loop would not end.
        m_InstancePool->ReleaseObject(pooled->Instance().get());
    }
    // Read before the next line moves `loading` away, after which Pooled can no longer be asked.
    const bool fromPool = loading.Pooled != nullptr;
    // The entry goes in before the load is requested, because both load callbacks find the request
    // by its id and treat an unknown id as cancelled.
    m_Loading.emplace(serialId, std::move(loading));
    if (!fromPool) {
        // The callbacks hold the component weakly, so a slow load does not keep it in memory. The
        // IsAlive test beside each lock also turns away a component that was destroyed but is
        // still referenced somewhere.
        std::weak_ptr<UIComponent> weak = std::static_pointer_cast<UIComponent>(shared_from_this());
        LoadAssetCallbacks callbacks;
        callbacks.Success = [weak, serialId](const std::string&, const std::shared_ptr<Asset>& asset, float,
                                             const Platform::Core::Object&) {
            if (auto self = weak.lock(); self && IsAlive(self)) {
                self->onTemplateLoaded(serialId, std::static_pointer_cast<ObjectTemplate>(asset));
            }
        };
        callbacks.Failure = [weak, serialId](const std::string&, LoadResourceStatus, const std::string& message,
                                             const Platform::Core::Object&) {
            if (auto self = weak.lock(); self && IsAlive(self)) {
                self->onTemplateFailed(serialId, message);
            }
        };
        resources->Manager().LoadAsset<ObjectTemplate>(uiFormAssetName, std::move(callbacks),
                                                       Platform::Core::Object(serialId), priority);
    }
    return serialId;
}

void UIComponent::onTemplateLoaded(int serialId, const std::shared_ptr<ObjectTemplate>& uiFormAsset)
{
    auto it = m_Loading.find(serialId);
    // No entry means that CloseUIForm cancelled the request while the template was loading. The id
    // noted in m_ReleaseOnLoad is used up here and the unwanted template is unloaded, with no
    // event fired.
    if (it == m_Loading.end()) {
        if (m_ReleaseOnLoad.erase(serialId) != 0) {
            if (auto resources = FrameworkComponents::Get<ResourceComponent>()) {
                resources->Manager().UnloadAsset(uiFormAsset);
            }
        }
        return;
    }
    // Taken out of m_Loading before any helper or form code runs, so hooks no longer see this id
    // as loading and cannot invalidate the iterator in use.
    Loading loading = std::move(it->second);
    m_Loading.erase(it);
    std::shared_ptr<GameObject> instance;
    try {
        instance = m_UIFormHelper->InstantiateUIForm(uiFormAsset);
    } catch (const std::exception& e) {
        fail(serialId, loading, std::string("Can not instantiate UI form: ") + e.what());
        return;
    }
    if (!IsAlive(instance)) {
        fail(serialId, loading, "Can not instantiate UI form in UI form helper.");
        return;
    }
    auto object = std::make_shared<UIFormInstanceObject>(loading.AssetName, uiFormAsset, instance, m_UIFormHelper);
    // Registered as already in use, since it is opened right away. The matching Unspawn comes from
    // Update after the form closes, or from openInstance when no form can be made.
    m_InstancePool->Register(object, true);
    openInstance(serialId, std::move(loading), instance, true);
}

void UIComponent::onTemplateFailed(int serialId, const std::string& message)
{
    auto it = m_Loading.find(serialId);
    if (it == m_Loading.end()) {
        // A cancelled request whose load failed has no template to unload, so forgetting the id is
        // enough.
        m_ReleaseOnLoad.erase(serialId);
        return;
    }
    Loading loading = std::move(it->second);
    m_Loading.erase(it);
    fail(serialId, loading, message);
}

// Both paths end here: a freshly loaded template and an instance from the pool. The caller has
// already removed the request from m_Loading and holds the instance as spawned, so a failure must
// give it back.
void UIComponent::openInstance(int serialId, Loading loading, const std::shared_ptr<GameObject>& instance,
                               bool isNewInstance)
{
    UIGroup* group = GetUIGroup(loading.GroupName);
    std::shared_ptr<UIForm> form;
    try {
        form = group ? m_UIFormHelper->CreateUIForm(instance, *group, loading.UserData) : nullptr;
    } catch (const std::exception& e) {
        // After a throw `form` is still null, so the case continues into the failure branch below
        // and is reported there as well.
        GameFrameworkLog::Error(std::string("UI form helper failed: ") + e.what());
    }
    if (!form) {
        // The instance itself is still usable, so it returns to the pool for a later open of the
        // same asset.
        m_InstancePool->Unspawn(instance.get());
        fail(serialId, loading, group ? "Can not create UI form in UI form helper." : "UI group is invalid.");
        return;
    }
    // Update needs this entry to find which instance to return once the form is closed. It is
    // written before the hooks run, as OnOpen may already close the form.
    m_OpenInstances[form.get()] = instance;
    form->OnInit(serialId, loading.AssetName, *group, loading.PauseCoveredUIForm, isNewInstance, loading.UserData);
    // The form joins its group between OnInit and OnOpen. Code run from OnOpen can therefore find
    // it by id, refocus it or close it, while during OnInit the id is neither loading nor open.
    group->AddUIForm(form);
    form->OnOpen(loading.UserData);
    group->Refresh();

    auto e = std::make_shared<OpenUIFormSuccessEventArgs>();
    e->SerialId = serialId;
    e->UIFormAssetName = loading.AssetName;
    e->Form = form;
    // Measured from the OpenUIForm call, so it includes the load or, for a pooled instance, the
    // wait for the next frame: requested at 10.0 and opened at 10.25 gives 0.25.
    e->Duration = static_cast<float>(Time::realtimeSinceStartup() - loading.StartTime);
    e->UserData = loading.UserData;
    fire(std::move(e));
}

void UIComponent::fail(int serialId, const Loading& loading, const std::string& message)
{
    // With asset "Shop", group "Main" and an invalid group, the text reads: Open UI form 'Shop' in
    // group 'Main' failed: UI group is invalid. Listeners get this whole text as ErrorMessage.
    const std::string text =
        "Open UI form '" + loading.AssetName + "' in group '" + loading.GroupName + "' failed: " + message;
    auto events = FrameworkComponents::Get<EventComponent>();
    if (!events || events->Pool().Count(OpenUIFormFailureEventArgs::EventId) == 0) {
        // Nobody listens: the failure must not pass unseen.
        GameFrameworkLog::Error(text);
    }
    auto e = std::make_shared<OpenUIFormFailureEventArgs>();
    e->SerialId = serialId;
    e->UIFormAssetName = loading.AssetName;
    e->UIGroupName = loading.GroupName;
    e->PauseCoveredUIForm = loading.PauseCoveredUIForm;
    e->ErrorMessage = text;
    e->UserData = loading.UserData;
    fire(std::move(e));
}

void UIComponent::fire(std::shared_ptr<const GameEventArgs> e)
{
    // Without an event component the event is dropped silently, which is why fail() logs in that
    // case.
    if (auto events = FrameworkComponents::Get<EventComponent>()) {
        events->Fire(shared_from_this(), std::move(e));
    }
}

std::shared_ptr<UIForm> UIComponent::GetUIForm(int serialId) const
{
    for (const auto& g : m_Groups) {
        if (auto f = g->GetUIForm(serialId)) {
            return f;
        }
    }
    return nullptr;
}

bool UIComponent::HasUIForm(const std::string& uiFormAssetName) const
{
    for (const auto& g : m_Groups) {
        if (g->HasUIForm(uiFormAssetName)) {
            return true;
        }
    }
    return false;
}

// The same asset may be open several times; this returns a match from the earliest added group
// that has one. GetUIForms gives them all.
std::shared_ptr<UIForm> UIComponent::GetUIForm(const std::string& uiFormAssetName) const
{
    for (const auto& g : m_Groups) {
        if (auto f = g->GetUIForm(uiFormAssetName)) {
            return f;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<UIForm>> UIComponent::GetUIForms(const std::string& uiFormAssetName) const
{
    std::vector<std::shared_ptr<UIForm>> found;
    for (const auto& g : m_Groups) {
        for (auto& f : g->GetUIForms(uiFormAssetName)) {
            found.push_back(std::move(f));
        }
    }
    return found;
}

// The result is a separate list, so callers can close forms while walking it. Requests still
// loading are not in it, nor are closed forms waiting to be recycled.
std::vector<std::shared_ptr<UIForm>> UIComponent::GetAllLoadedUIForms() const
{
    std::vector<std::shared_ptr<UIForm>> all;
    for (const auto& g : m_Groups) {
        for (auto& f : g->GetAllUIForms()) {
            all.push_back(std::move(f));
        }
    }
    return all;
}

// With several requests for one asset pending, the first one met in m_Loading is returned. Zero
// means none is loading.
int UIComponent::GetLoadingUIFormSerialId(const std::string& uiFormAssetName) const
{
    for (const auto& [serial, loading] : m_Loading) {
        if (loading.AssetName == uiFormAssetName) {
            return serial;
        }
    }
    return 0;
}

std::vector<int> UIComponent::GetAllLoadingUIFormSerialIds() const
{
    std::vector<int> ids;
    for (const auto& [serial, loading] : m_Loading) {
        ids.push_back(serial);
    }
    return ids;
}

bool UIComponent::IsValidUIForm(const std::shared_ptr<UIForm>& uiForm) const
{
    if (!uiForm || uiForm->SerialId() == 0) {
        return false;
    }
    // Looking the id up in the groups rules out a form that was closed but is still held by
    // someone, since closing removes it from its group.
    auto open = GetUIForm(uiForm->SerialId());
    return open == uiForm;
}

void UIComponent::RefocusUIForm(const std::shared_ptr<UIForm>& uiForm, Platform::Core::Object userData)
{
    if (!IsValidUIForm(uiForm)) {
        throw std::invalid_argument("Can not refocus UI form: it is not open.");
    }
    UIGroup* group = uiForm->GetUIGroup();
    // The group is reordered and refreshed before OnRefocus, so the hook sees the form in its new
    // place.
    group->RefocusUIForm(uiForm);
    group->Refresh();
    uiForm->OnRefocus(userData);
}

void UIComponent::CloseUIForm(int serialId, Platform::Core::Object userData)
{
    // Loading requests are looked at first because they have no UIForm yet and no group knows
    // their id. Cancelling one fires no event, and `userData` goes unused.
    if (IsLoadingUIForm(serialId)) {
        auto it = m_Loading.find(serialId);
        if (it->second.Pooled) {
            // The taken instance goes back at once; nothing was opened.
            m_InstancePool->Unspawn(it->second.Pooled->Instance().get());
        } else {
            // The running load is not stopped; the id is noted so that onTemplateLoaded unloads
            // the template when it arrives.
            m_ReleaseOnLoad.insert(serialId);
        }
        m_Loading.erase(it);
        return;
    }
    auto form = GetUIForm(serialId);
    if (!form) {
        throw std::invalid_argument("Can not find UI form '" + std::to_string(serialId) + "'.");
    }
    CloseUIForm(form, std::move(userData));
}

void UIComponent::CloseUIForm(const std::shared_ptr<UIForm>& uiForm, Platform::Core::Object userData)
{
    if (!IsValidUIForm(uiForm)) {
        throw std::invalid_argument("Can not close UI form '" + (uiForm ? uiForm->ToString() : std::string("null")) +
                                    "': it is not open.");
    }
    UIGroup* group = uiForm->GetUIGroup();
    // Removed before OnClose runs, so an attempt to close the same form from inside that hook
    // throws instead of recursing.
    group->RemoveUIForm(uiForm);
    uiForm->OnClose(m_IsShutdown, userData);
    group->Refresh();
    // The instance stays marked as in use until Update handles this queue, so an open requested in
    // the meantime cannot take it while its closing hooks are still running.
    m_RecycleQueue.push_back(uiForm);
}

void UIComponent::CloseAllLoadedUIForms(Platform::Core::Object userData)
{
    // Works on a snapshot: forms that a hook opens during the loop are not closed by it.
    for (const auto& form : GetAllLoadedUIForms()) {
        // A hook of an earlier form may have closed this one already.
        if (IsValidUIForm(form)) {
            CloseUIForm(form, userData);
        }
    }
}

void UIComponent::CloseAllLoadingUIForms()
{
    for (int serial : GetAllLoadingUIFormSerialIds()) {
        CloseUIForm(serial);
    }
}

void UIComponent::Update()
{
    // Closed forms go back to the pool a frame later, after every hook of the frame ran.
    auto recycle = std::move(m_RecycleQueue);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. Forms that an
    // OnRecycle hook closes land in this fresh queue and wait for the next Update.
    m_RecycleQueue.clear();
    for (const auto& form : recycle) {
        // OnRecycle comes before Unspawn, so the form has cleaned up by the time its instance can
        // be handed out again.
        form->OnRecycle();
        auto it = m_OpenInstances.find(form.get());
        if (it != m_OpenInstances.end()) {
            m_InstancePool->Unspawn(it->second.get());
            m_OpenInstances.erase(it);
        }
    }

    // Opens served from the pool, requested on an earlier frame.
    const int64_t frame = Time::frameCount();
    // Ids are gathered first because opening a form runs hooks that may open or close others,
    // changing m_Loading under a running loop.
    std::vector<int> due;
    for (const auto& [serial, loading] : m_Loading) {
        // A request made in frame 100 is skipped by an Update in frame 100 (100 < 100 is false)
        // and opened in frame 101. Requests without a pooled instance wait for their load callback
        // instead.
        if (loading.Pooled && loading.Frame < frame) {
            due.push_back(serial);
        }
    }
    for (int serial : due) {
        auto it = m_Loading.find(serial);
        if (it == m_Loading.end()) {
            continue; // closed by a hook of an earlier one
        }
        Loading loading = std::move(it->second);
        m_Loading.erase(it);
        auto instance = loading.Pooled->Instance();
        // The instance was alive when OpenUIForm took it but may have been destroyed since, so it
        // is checked again. A dead one leaves the pool, and the request fails instead of starting
        // a load.
        if (!IsAlive(instance)) {
            m_InstancePool->Unspawn(instance.get());
            m_InstancePool->ReleaseObject(instance.get());
            fail(serial, loading, "the pooled instance was destroyed.");
            continue;
        }
        openInstance(serial, std::move(loading), instance, false);
    }

    // Runs after the returns and openings above, so the pool's upkeep already counts this frame's
    // recycled instances as idle.
    m_InstancePool->Update(Time::deltaTime(), Time::unscaledDeltaTime());
    for (const auto& g : m_Groups) {
        g->Update(Time::deltaTime(), Time::unscaledDeltaTime());
    }
}

void UIComponent::OnDestroy()
{
    // Set before the forms are closed, because CloseUIForm passes it to OnClose to tell a shutdown
    // from an ordinary close.
    m_IsShutdown = true;
    try {
        CloseAllLoadedUIForms();
    } catch (const std::exception& e) {
        // An exception from a hook ends the closing loop but not the teardown, which goes on below
        // with the remaining forms unclosed.
        GameFrameworkLog::Error(std::string("UI component shutdown: ") + e.what());
    }
    // No further Update will serve this queue, so forms closed just now get OnClose but no
    // OnRecycle, and their instances are left to the pool's Shutdown.
    m_RecycleQueue.clear();
    m_OpenInstances.clear();
    m_Loading.clear();
    m_ReleaseOnLoad.clear();
    m_InstancePool->Shutdown();
    m_Groups.clear();
    FrameworkComponent::OnDestroy();
}

} // namespace Platform::Framework
