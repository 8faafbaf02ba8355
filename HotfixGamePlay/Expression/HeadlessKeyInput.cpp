// The code-fed keyboard.
#include "HotfixGamePlay/Expression/HeadlessKeyInput.h"

#include "Platform/Engine/Engine.h"

namespace HotfixGamePlay::Expression {

HeadlessKeyInput::HeadlessKeyInput()
{
    m_Hook = Platform::Engine::Engine::AddInputHook([this] { onInput(); });
}

HeadlessKeyInput::~HeadlessKeyInput()
{
    Platform::Engine::Engine::RemoveHook(m_Hook);
}

void HeadlessKeyInput::Press(int keyCode)
{
    m_Pending.insert(keyCode);
}

void HeadlessKeyInput::onInput()
{
    m_Down.clear();
    m_Down.swap(m_Pending);
}

} // namespace HotfixGamePlay::Expression
