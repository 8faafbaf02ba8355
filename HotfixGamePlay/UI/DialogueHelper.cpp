// The dialogue queue: one pump at a time waits, a frame at a time, for the form to be free.
#include "HotfixGamePlay/UI/DialogueHelper.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "Platform/Core/Log.h"
#include "Platform/Framework/UI/UIComponent.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <deque>

namespace HotfixGamePlay::UI {

namespace {

using HotfixCommon::ConstantUI;
using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;

struct Pending
{
    // The line last handed to the form, while the form may still show it.
    std::weak_ptr<DialogueLine> Shown;
    std::deque<DialogueLinePtr> Lines;
    bool Pumping = false;
    // Bumped by ClearPending, so a pump of an ended game stops.
    uint64_t Generation = 0;
};

constexpr int kPollFrames = 5;

Pending& pending()
{
    static Pending p;
    return p;
}

bool dialogueBusy()
{
    auto ui = GameEntry::UI();
    return ui && UIExtension::HasOrLoadingUIForm(*ui, ConstantUI::EUIFormId::UITalkDialog);
}

Platform::Tasks::Task<void> pump(uint64_t generation)
{
    auto& p = pending();
    while (p.Generation == generation && !p.Lines.empty()) {
        if (dialogueBusy()) {
            // A few frames between looks: a dialogue stays up for seconds.
            co_await Platform::Tasks::DelayFrame(kPollFrames);
            continue;
        }
        auto line = p.Lines.front();
        p.Lines.pop_front();
        DialogueHelper::Show(line);
        // The form opens over a frame or more; the next line waits for it to be seen and closed.
        co_await Platform::Tasks::NextFrame();
    }
    if (p.Generation == generation) {
        p.Pumping = false;
    }
}

} // namespace

bool DialogueHelper::Show(const DialogueLinePtr& line)
{
    auto ui = GameEntry::UI();
    if (!ui) {
        Platform::Core::Log::Warning("No form manager: the dialogue \"" + line->title + "\" cannot be shown");
        return false;
    }
    // A line the form still shows is replaced by this one: its cancel action runs, so whatever
    // waits for its answer is not left waiting.
    DialogueLinePtr replaced;
    if (UIExtension::HasOrLoadingUIForm(*ui, ConstantUI::EUIFormId::UITalkDialog)) {
        replaced = pending().Shown.lock();
    }
    pending().Shown = line;
    UIExtension::OpenOrRefocusUIForm(*ui, ConstantUI::EUIFormId::UITalkDialog, Platform::Core::Object(line));
    if (replaced && replaced != line && replaced->onCancel) {
        auto cancel = replaced->onCancel;
        cancel();
    }
    return true;
}

void DialogueHelper::ShowWhenFree(const DialogueLinePtr& line)
{
    auto& p = pending();
    if (!p.Pumping && p.Lines.empty() && !dialogueBusy()) {
        Show(line);
        return;
    }
    p.Lines.push_back(line);
    if (!p.Pumping) {
        p.Pumping = true;
        pump(p.Generation).Forget();
    }
}

size_t DialogueHelper::PendingCount()
{
    return pending().Lines.size();
}

void DialogueHelper::ClearPending()
{
    auto& p = pending();
    p.Lines.clear();
    p.Pumping = false;
    ++p.Generation;
}

} // namespace HotfixGamePlay::UI
