// The system's UI form helper, installed by name at the hand-over. It builds form instances from
// their object templates as the framework's default helper does; the form classes' own binding
// comes with the forms.
#pragma once

#include "Platform/Framework/UI/DefaultUIFormHelper.h"

namespace Main::Runtime {

class ZarnUIFormHelper : public Platform::Framework::DefaultUIFormHelper
{
public:
    static constexpr const char* kTypeName = "Main.Runtime.ZarnUIFormHelper";
};

} // namespace Main::Runtime
