// Building the framework root.
#include "Platform/Framework/FrameworkRoot.h"

#include "Platform/Framework/Component/BaseComponent.h"
#include "Platform/Framework/Component/DataNodeComponent.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Component/LocalizationComponent.h"
#include "Platform/Framework/Component/ObjectPoolComponent.h"
#include "Platform/Framework/Component/ProcedureComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/Component/SettingComponent.h"
#include "Platform/Framework/Debugger/DebuggerComponent.h"
#include "Platform/Framework/Download/DownloadComponent.h"
#include "Platform/Framework/Entity/EntityComponent.h"
#include "Platform/Framework/FileSystem/FileSystemComponent.h"
#include "Platform/Framework/Fsm/FsmComponent.h"
#include "Platform/Framework/Scene/SceneComponent.h"
#include "Platform/Framework/Sound/SoundComponent.h"
#include "Platform/Framework/UI/UIComponent.h"
#include "Platform/Framework/WebRequest/WebRequestComponent.h"

namespace Platform::Framework {

namespace {

// A byte count: a positive integer (64-bit, so that caps past 2 GiB can be set).
int64_t readBytes(const nlohmann::json& p, const char* key, int64_t fallback)
{
    // A missing object or key is not an error: the caller passes the component's current value as
    // the fallback, so that value is simply set again.
    if (!p.is_object() || !p.contains(key)) {
        return fallback;
    }
    const auto& v = p.at(key);
    // The type is tested first, so text such as "10" or a fraction such as 1.5 gives this message
    // and not the JSON library's own. Zero and negative numbers are refused too. An unsigned
    // number too large for int64_t turns negative in the conversion and fails the same test.
    if (!v.is_number_integer() || v.get<int64_t>() < 1) {
        throw TemplateError(std::string("property '") + key + "' must be a positive integer (bytes)");
    }
    return v.get<int64_t>();
}

} // namespace

// Ties each type name to a component class and, where there is something to configure, to a
// function that applies properties. Those functions do not run here. Create below adds its
// components directly and does not go through them, so what it builds starts from the classes' own
// defaults.
void FrameworkRoot::RegisterComponentTypes(ComponentFactory& factory)
{
    using namespace TemplateProperties;
    factory.Register<BaseComponent>("Platform.Framework.BaseComponent", [](BaseComponent& c, const nlohmann::json& p) {
        // Each property falls back to the getter of the same setting, a pattern the other
        // functions here follow. With only frameRate given as 30, the other two settings keep what
        // they had.
        c.SetEditorResourceMode(ReadBool(p, "editorResourceMode", c.EditorResourceMode()));
        c.SetFrameRate(ReadInt(p, "frameRate", c.FrameRate()));
        c.SetRunInBackground(ReadBool(p, "runInBackground", c.RunInBackground()));
    });
    factory.Register<EventComponent>("Platform.Framework.EventComponent");
    factory.Register<ProcedureComponent>("Platform.Framework.ProcedureComponent");
    factory.Register<FsmComponent>("Platform.Framework.FsmComponent");
    factory.Register<DebuggerComponent>("Platform.Framework.DebuggerComponent",
                                        [](DebuggerComponent& c, const nlohmann::json& p) {
                                            c.SetActiveWindow(ReadBool(p, "activeWindow", c.ActiveWindow()));
                                            c.SetToggleKey(ReadInt(p, "toggleKey", c.ToggleKey()));
                                        });
    factory.Register<ObjectPoolComponent>("Platform.Framework.ObjectPoolComponent");
    factory.Register<LocalizationComponent>("Platform.Framework.LocalizationComponent");
    factory.Register<ResourceComponent>(
        "Platform.Framework.ResourceComponent", [](ResourceComponent& c, const nlohmann::json& p) {
            int mode = ReadInt(p, "resourceMode", static_cast<int>(c.Manager().GetResourceMode()));
            // Tested before the cast, because the cast itself would accept any int: 3 passes,
            // while 4 or -1 throws and leaves the manager's mode unchanged.
            if (mode < 0 || mode > 3) {
                throw TemplateError("property 'resourceMode' must be 0 to 3");
            }
            c.Manager().SetResourceMode(static_cast<ResourceMode>(mode));
        });
    factory.Register<DataNodeComponent>("Platform.Framework.DataNodeComponent");
    factory.Register<SceneComponent>("Platform.Framework.SceneComponent");
    factory.Register<SettingComponent>("Platform.Framework.SettingComponent");
    factory.Register<FileSystemComponent>("Platform.Framework.FileSystemComponent");
    factory.Register<UIComponent>("Platform.Framework.UIComponent", [](UIComponent& c, const nlohmann::json& p) {
        c.SetUIFormHelperTypeName(ReadString(p, "uiFormHelperTypeName", c.UIFormHelperTypeName()));
        c.SetUIGroupHelperTypeName(ReadString(p, "uiGroupHelperTypeName", c.UIGroupHelperTypeName()));
        c.SetInstanceAutoReleaseInterval(ReadFloat(p, "instanceAutoReleaseInterval", c.InstanceAutoReleaseInterval()));
        // Read as a signed int so that a negative value can be seen. Cast straight to size_t, -1
        // would become the largest possible capacity. The setters above have already run by now,
        // so a throw here leaves their new values in the component.
        int capacity = ReadInt(p, "instanceCapacity", static_cast<int>(c.InstanceCapacity()));
        if (capacity < 0) {
            throw TemplateError("property 'instanceCapacity' must not be negative");
        }
        c.SetInstanceCapacity(static_cast<size_t>(capacity));
        float expire = ReadFloat(p, "instanceExpireTime", c.InstanceExpireTime());
        // Zero is accepted; only values below it are refused. The check comes before the setter,
        // so a refused time is not stored, though the capacity above already is.
        if (expire < 0) {
            throw TemplateError("property 'instanceExpireTime' must not be negative");
        }
        c.SetInstanceExpireTime(expire);
        c.SetInstancePriority(ReadInt(p, "instancePriority", c.InstancePriority()));
    });
    factory.Register<WebRequestComponent>("Platform.Framework.WebRequestComponent",
                                          [](WebRequestComponent& c, const nlohmann::json& p) {
                                              c.SetAgentCount(ReadInt(p, "agentCount", c.AgentCount()));
                                              c.SetTimeout(ReadFloat(p, "timeout", c.Timeout()));
                                              // Goes through readBytes because a limit such as
                                              // 3221225472 (3 GiB) does not fit the int that the
                                              // other numbers are read into.
                                              c.SetMaxBodySize(readBytes(p, "maxBodySize", c.MaxBodySize()));
                                          });
    factory.Register<DownloadComponent>("Platform.Framework.DownloadComponent",
                                        [](DownloadComponent& c, const nlohmann::json& p) {
                                            c.SetAgentCount(ReadInt(p, "agentCount", c.AgentCount()));
                                            c.SetTimeout(ReadFloat(p, "timeout", c.Timeout()));
                                            c.SetDeadline(ReadFloat(p, "deadline", c.Deadline()));
                                            c.SetMaxFileSize(readBytes(p, "maxFileSize", c.MaxFileSize()));
                                            // One setter takes both halves, so each is read with
                                            // its own fallback: giving only lowSpeedLimit keeps
                                            // the current lowSpeedTime, and the other way round.
                                            c.SetLowSpeedLimit(readBytes(p, "lowSpeedLimit", c.LowSpeedLimit()),
                                                               ReadFloat(p, "lowSpeedTime", c.LowSpeedTime()));
                                            // Read as an int, unlike the byte counts above, so it
                                            // cannot go past 2147483647. The lower bound is tested
                                            // before the cast to size_t, which would turn a
                                            // negative number into a huge one.
                                            int flush = ReadInt(p, "flushSize", static_cast<int>(c.FlushSize()));
                                            if (flush < 1) {
                                                throw TemplateError("property 'flushSize' must be at least 1");
                                            }
                                            c.SetFlushSize(static_cast<size_t>(flush));
                                        });
}

// Builds the root once and may be called again. The order of the AddComponent calls is part of the
// behaviour: a component that fires events while waking belongs after EventComponent, and one that
// a procedure uses on entry belongs before ProcedureComponent.
std::shared_ptr<Platform::Engine::GameObject> FrameworkRoot::Create()
{
    using Platform::Engine::GameObject;
    // The lookup goes by name, so any object already called kRootName is returned as it is,
    // without a check of its components or the addition of missing ones.
    if (auto existing = GameObject::Find(kRootName)) {
        return existing;
    }
    auto root = GameObject::Create(kRootName);
    GameObject::DontDestroyOnLoad(root);
    // Events first: the others may fire events while they wake up.
    root->AddComponent<EventComponent>();
    root->AddComponent<BaseComponent>();
    root->AddComponent<SettingComponent>();
    root->AddComponent<ResourceComponent>();
    root->AddComponent<ObjectPoolComponent>();
    root->AddComponent<LocalizationComponent>();
    root->AddComponent<DataNodeComponent>();
    root->AddComponent<FsmComponent>();
    root->AddComponent<SceneComponent>();
    // Before the procedures: a procedure's entry may open forms.
    root->AddComponent<UIComponent>();
    // These five, like the UI, are added ahead of the procedures, so they are already on the root
    // when ProcedureComponent arrives.
    root->AddComponent<WebRequestComponent>();
    root->AddComponent<DownloadComponent>();
    root->AddComponent<SoundComponent>();
    root->AddComponent<EntityComponent>();
    root->AddComponent<FileSystemComponent>();
    root->AddComponent<ProcedureComponent>();
    // Closed until its key is pressed; its windows come from the application.
    root->AddComponent<DebuggerComponent>();
    return root;
}

} // namespace Platform::Framework
