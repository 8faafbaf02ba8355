// The procedure state machine: the procedures it holds, the current one and the data shared
// between them. One procedure is current at a time.
#pragma once

#include "Platform/Core/Env.h"
#include "Platform/Core/Object.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace Platform::Framework {

class ProcedureBase;

// Misuse of the machine (unknown procedure, changing state before start, starting twice).
class FsmError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

class ProcedureOwner : public Platform::Core::RefObject
{
public:
    // Builds the machine over `procedures` and runs every OnInit in list order. Two procedures of
    // one type are refused.
    ProcedureOwner(std::string name, std::vector<std::shared_ptr<ProcedureBase>> procedures);
    ~ProcedureOwner() override;

    const std::string& Name() const { return m_Name; }
    bool IsRunning() const { return m_Current != nullptr; }
    bool IsDestroyed() const { return m_Destroyed; }

    const std::vector<std::shared_ptr<ProcedureBase>>& Procedures() const { return m_Procedures; }
    bool HasProcedure(std::type_index type) const { return find(type) != nullptr; }
    std::shared_ptr<ProcedureBase> GetProcedure(std::type_index type) const { return find(type); }

    std::shared_ptr<ProcedureBase> CurrentProcedure() const { return m_Current; }
    // Seconds of scaled time spent in the current procedure.
    float CurrentProcedureTime() const { return m_CurrentTime; }

    void Start(std::type_index type);
    // Leaves the current procedure and enters the one of `type`; may be called from inside an
    // OnEnter or OnUpdate (the nested change runs at once).
    void ChangeState(std::type_index type);
    template <typename T> void ChangeState() { ChangeState(std::type_index(typeid(T))); }

    void Update(float elapseSeconds, float realElapseSeconds);

    // Leaves the current procedure (isShutdown true), then every procedure's OnDestroy in list
    // order; the data is dropped. The machine cannot be used afterwards.
    void Shutdown();

    // Data shared between the procedures; lost when the machine is destroyed.
    void SetData(const std::string& name, Platform::Core::Object value);
    Platform::Core::Object GetData(const std::string& name) const;
    bool HasData(const std::string& name) const;
    bool RemoveData(const std::string& name);

private:
    std::shared_ptr<ProcedureBase> find(std::type_index type) const;

    std::string m_Name;
    std::vector<std::shared_ptr<ProcedureBase>> m_Procedures;
    std::shared_ptr<ProcedureBase> m_Current;
    float m_CurrentTime = 0.0f;
    bool m_Destroyed = false;
    Platform::Core::Env m_Data;
};

} // namespace Platform::Framework
