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
    std::deque<DialogueLinePtr> Lines;
    bool Pumping = false;
    // Bumped by ClearPending, so a pump of an ended game stops.
    uint64_t Generation = 0;
};

Pending& pending()
{
    static Pending p;
    return p;
}

// Open (showing a line, or closing after its answer) or still loading one: either way the form
// would drop a line handed to it now, or put it in place of one the player has not answered.
bool dialogueBusy()
{
    auto ui = GameEntry::UI();
    return ui && UIExtension::HasOrLoadingUIForm(*ui, ConstantUI::EUIFormId::UITalkDialog);
}

void open(const DialogueLinePtr& line)
{
    if (auto ui = GameEntry::UI()) {
        UIExtension::OpenUIForm(*ui, ConstantUI::EUIFormId::UITalkDialog, Platform::Core::Object(line));
    }
}

Platform::Tasks::Task<void> pump(uint64_t generation)
{
    auto& p = pending();
    while (p.Generation == generation && !p.Lines.empty()) {
        if (dialogueBusy()) {
            // Looked at every frame: a form closed by an answer is free at the end of that frame,
            // and the next line comes up in the frame after.
            co_await Platform::Tasks::NextFrame();
            continue;
        }
        auto line = p.Lines.front();
        p.Lines.pop_front();
        open(line);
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
    if (!GameEntry::UI()) {
        Platform::Core::Log::Warning("No form manager: the dialogue \"" + line->title + "\" cannot be shown");
        return false;
    }
    auto& p = pending();
    if (!p.Pumping && p.Lines.empty() && !dialogueBusy()) {
        open(line);
        return true;
    }
    p.Lines.push_back(line);
    if (!p.Pumping) {
        p.Pumping = true;
        pump(p.Generation).Forget();
    }
    return true;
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
