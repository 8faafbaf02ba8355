// Button sounds by sound id.
#include "HotfixFramework.Runtime/UI/UIButtonSuperExt.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Sound/SoundComponentExtension.h"
#include "Platform/Framework/Sound/SoundComponent.h"

namespace HotfixFramework::Runtime {

// Looks up the cell for the button event with GetButtonSound and hands its sound id to the game's
// sound component; without a cell or a sound component it simply returns.
void UIButtonSuperExt::PlayButtonSound(Main::Runtime::ButtonSoundType type)
{
    const auto* cell = GetButtonSound(type);
    if (!cell) {
        return;
    }
    if (auto sound = GameEntry::Sound()) {
        SoundComponentExtension::PlaySound(*sound, cell->ButtonUISoundID, nullptr, {});
    }
}

} // namespace HotfixFramework::Runtime
