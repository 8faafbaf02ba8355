// The forms' button whose sounds go through the game's sound table (by the cell's sound id)
// instead of by file path.
#pragma once

#include "Main.Runtime/UI/UIButtonSuper.h"

namespace HotfixFramework::Runtime {

class UIButtonSuperExt : public Main::Runtime::UIButtonSuper
{
public:
    // Plays the cell's ButtonUISoundID through the game's sound table; an id the table lacks
    // plays nothing.
    void PlayButtonSound(Main::Runtime::ButtonSoundType type) override;
};

} // namespace HotfixFramework::Runtime
