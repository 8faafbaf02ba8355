// Registration of the agency's people and settlements as values an event's environment may hold.
#pragma once

namespace HotfixGamePlay::Recruit {

// Idempotent; called from the module's registration list.
void RegisterRecruitSaveTypes();

} // namespace HotfixGamePlay::Recruit
