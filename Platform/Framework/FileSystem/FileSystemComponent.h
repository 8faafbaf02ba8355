// The framework's virtual file system component. Nothing reads packed file systems yet, so no
// root creates one; the accessors that name it find none until it is built.
#pragma once

#include "Platform/Framework/Component/FrameworkComponent.h"

namespace Platform::Framework {

class FileSystemComponent : public FrameworkComponent
{
};

} // namespace Platform::Framework
