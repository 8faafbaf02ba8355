// FileDownloadComponent: file downloads of the game side. It comes with the game side's "Customs" template once it is
// built; until then no template carries it and GameEntry::FileDownload() finds none.
#pragma once

#include "Platform/Framework/Component/FrameworkComponent.h"

namespace HotfixFramework::Runtime {

class FileDownloadComponent : public Platform::Framework::FrameworkComponent
{
};

} // namespace HotfixFramework::Runtime
