// The procedure state machine.
#include "Platform/Framework/Fsm/ProcedureOwner.h"

#include "Platform/Core/RefObject.h"
#include "Platform/Framework/Fsm/ProcedureBase.h"

namespace Platform::Framework {

namespace {
// Runs a set of procedures, unique by concrete type, as a state machine: construction checks and
// initializes them, Start enters one, ChangeState swaps the current one and Shutdown ends the
// machine for good. Hooks receive the machine and may call back into it, so the order of field
// updates around each hook matters.
std::string typeName(std::type_index type)
{
    return Platform::Core::DemangledName(type.name());
}
} // namespace

ProcedureOwner::ProcedureOwner(std::string name, std::vector<std::shared_ptr<ProcedureBase>> procedures)
    : m_Name(std::move(name))
{
    for (auto& p : procedures) {
        if (!p) {
            throw FsmError("Procedure machine '" + m_Name + "': a procedure is missing");
        }
        // Dereferencing gives the concrete class, since ProcedureBase is polymorphic. find
        // compares the same way, so a lookup needs the exact type and a base class does not match.
        if (find(typeid(*p))) {
            throw FsmError("Procedure machine '" + m_Name + "': procedure " + typeName(typeid(*p)) +
                           " is listed twice");
        }
        m_Procedures.push_back(std::move(p));
    }
    // A separate loop, so an OnInit can already look up every other procedure and a bad list
    // throws before any hook has run.
    for (auto& p : m_Procedures) {
        p->OnInit(*this);
    }
}

ProcedureOwner::~ProcedureOwner() = default;

std::shared_ptr<ProcedureBase> ProcedureOwner::find(std::type_index type) const
{
    for (const auto& p : m_Procedures) {
        if (std::type_index(typeid(*p)) == type) {
            return p;
        }
    }
    return nullptr;
}

void ProcedureOwner::Start(std::type_index type)
{
    if (m_Destroyed) {
        throw FsmError("Procedure machine '" + m_Name + "' was destroyed");
    }
    if (m_Current) {
        throw FsmError("Procedure machine '" + m_Name + "' is already running");
    }
    auto next = find(type);
    if (!next) {
        throw FsmError("Procedure machine '" + m_Name + "' has no procedure " + typeName(type));
    }
    m_CurrentTime = 0.0f;
    m_Current = next;
    next->OnEnter(*this);
}

void ProcedureOwner::ChangeState(std::type_index type)
{
    if (!m_Current) {
        throw FsmError("Procedure machine '" + m_Name + "' changes state before it was started");
    }
    // Resolved before OnLeave, so an unknown type throws with the current procedure still in
    // place.
    auto next = find(type);
    if (!next) {
        throw FsmError("Procedure machine '" + m_Name + "' has no procedure " + typeName(type));
    }
    // Keep the leaving procedure alive through its own OnLeave.
    auto leaving = m_Current;
    leaving->OnLeave(*this, false);
    m_CurrentTime = 0.0f;
    // Set before OnEnter, because a nested ChangeState from there has to leave this procedure and
    // not the old one.
    m_Current = next;
    next->OnEnter(*this);
}

void ProcedureOwner::Update(float elapseSeconds, float realElapseSeconds)
{
    if (!m_Current) {
        return;
    }
    auto current = m_Current;
    // Added before OnUpdate, so a change of state inside the hook leaves the new procedure's time
    // at 0.
    m_CurrentTime += elapseSeconds;
    current->OnUpdate(*this, elapseSeconds, realElapseSeconds);
}

void ProcedureOwner::Shutdown()
{
    if (m_Destroyed) {
        return;
    }
    // Set before the hooks, so a Shutdown called from OnLeave or OnDestroy returns at once.
    m_Destroyed = true;
    if (auto current = m_Current) {
        current->OnLeave(*this, true);
        m_Current = nullptr;
    }
    for (auto& p : m_Procedures) {
        p->OnDestroy(*this);
    }
    // Cleared after the hooks, which can still read the shared data.
    m_Data.Clear();
    m_CurrentTime = 0.0f;
}

void ProcedureOwner::SetData(const std::string& name, Platform::Core::Object value)
{
    if (name.empty()) {
        throw FsmError("Procedure machine '" + m_Name + "': data name is empty");
    }
    m_Data.Set(name, std::move(value));
}

Platform::Core::Object ProcedureOwner::GetData(const std::string& name) const
{
    return m_Data.Get(name);
}

bool ProcedureOwner::HasData(const std::string& name) const
{
    return m_Data.Contains(name);
}

bool ProcedureOwner::RemoveData(const std::string& name)
{
    return m_Data.Remove(name);
}

} // namespace Platform::Framework
