// The effect form.
#include "HotfixFramework.Runtime/UI/UIClickEffect.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "Platform/Core/Convert.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/UI/UIComponent.h"
#include "Platform/Framework/UI/UIForm.h"
#include "Platform/Tasks/PlayerLoop.h"
#include "Platform/Tasks/Task.h"
#include "Platform/UI/ParticleSystem.h"

namespace HotfixFramework::Runtime {

namespace {

// A close asked for meanwhile keeps the trail off: the finger has gone.
Platform::Tasks::Task<> enableTrailNextFrame(std::weak_ptr<UIClickEffect> weak)
{
    // The wait holds only a weak reference, so the form may be destroyed before the next frame;
    // that is why everything is checked again afterwards.
    co_await Platform::Tasks::NextFrame();
    auto self = weak.lock();
    if (self && Platform::Engine::IsAlive(self) && self->particle && !self->ClosePending()) {
        self->particle->trails().enabled = true;
    }
}

} // namespace

// The source serves as the identity of one close request: it is compared with the form's current
// one after the delay, so an outdated wait ends without touching the form.
Platform::Tasks::Task<> UIClickEffect::closeAfter(std::weak_ptr<UIClickEffect> weak,
                                                  std::shared_ptr<Platform::Tasks::CancellationTokenSource> source,
                                                  int milliseconds)
{
    co_await Platform::Tasks::Delay(milliseconds, Platform::Tasks::DelayType::Scaled);
    auto self = weak.lock();
    // A cancelled close, or one replaced by a later request, does nothing.
    if (!self || !Platform::Engine::IsAlive(self) || source->IsCancellationRequested() ||
        self->autoCloseSource != source) {
        co_return;
    }
    // Cleared before the close, so ClosePending is already false while Close runs.
    self->autoCloseSource = nullptr;
    self->closeFromDelay();
}

void UIClickEffect::OnInit(const Platform::Core::Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
        particle = go->GetComponent<Platform::UI::ParticleSystem>();
    }
}

void UIClickEffect::OnOpen(const Platform::Core::Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    follow(userData);
}

void UIClickEffect::OnRefocus(const Platform::Core::Object& userData)
{
    UIFixBaseForm::OnRefocus(userData);
    follow(userData);
}

// Restarts the effect at the new place and keeps the form open. Data that is not a list of three
// numbers skips only the move; the restart and the cancelled close still happen.
void UIClickEffect::follow(const Platform::Core::Object& position)
{
    // Must come before cancelClose: it reads autoCloseSource to tell a returning touch from one
    // that merely moved, and cancelClose clears it.
    resetParticleEffect();
    if (position.Kind() == Platform::Core::ObjectKind::List) {
        const auto& list = *position.ListPtr();
        if (list.size() == 3 && list[0].IsNumber() && list[1].IsNumber() && list[2].IsNumber()) {
            namespace Convert = Platform::Core::Convert;
            if (auto t = transform()) {
                t->SetPosition({Convert::ToSingle(list[0]), Convert::ToSingle(list[1]), Convert::ToSingle(list[2])});
            }
        }
    }
    cancelClose();
}

void UIClickEffect::resetParticleEffect()
{
    if (!particle) {
        return;
    }
    // A pending close means the finger had gone, so the old particles are cleared and the clock
    // goes back to zero. During a held touch this is skipped and the particles run on.
    if (autoCloseSource) {
        particle->Stop(Platform::UI::ParticleSystem::StopBehavior::StopEmittingAndClear);
        particle->time = 0.0f;
    }
    if (particle->isStopped()) {
        particle->Play();
    }
    enableTrial();
}

void UIClickEffect::enableTrial()
{
    if (particle) {
        // Needs the form to be owned by a shared_ptr, or shared_from_this throws. The task is not
        // awaited; if CloseAsync runs before the next frame, the trail stays off.
        enableTrailNextFrame(std::static_pointer_cast<UIClickEffect>(shared_from_this())).Forget();
    }
}

void UIClickEffect::cancelClose()
{
    if (autoCloseSource) {
        autoCloseSource->Cancel();
        autoCloseSource = nullptr;
    }
}

void UIClickEffect::CloseAsync()
{
    // A repeated request starts the delay afresh: asked at 0 ms and again at 600 ms, the form
    // closes at about 1600 ms.
    cancelClose();
    if (particle) {
        particle->trails().enabled = false;
    }
    autoCloseSource = std::make_shared<Platform::Tasks::CancellationTokenSource>();
    closeAfter(std::static_pointer_cast<UIClickEffect>(shared_from_this()), autoCloseSource, kCloseDelayMs).Forget();
}

// The form may have been closed some other way during the delay, so the manager is asked whether
// it is still valid first.
void UIClickEffect::closeFromDelay()
{
    auto form = Form();
    auto ui = GameEntry::UI();
    if (form && ui && ui->IsValidUIForm(form)) {
        Close();
    }
}

} // namespace HotfixFramework::Runtime
