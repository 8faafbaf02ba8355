// Registration of the life's records in the save's type registry. A life may be put into an event's
// environment, which stores game objects of the registered types only.
#include "HotfixGamePlay/Life/LifeSaveTypes.h"

#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Life/ObjectSaveJson.h"

namespace HotfixGamePlay::Life {

void RegisterLifeSaveTypes()
{
    static const bool registered = [] {
        ObjectSaveJson::RegisterRefType<LifeData>();
        return true;
    }();
    (void)registered;
}

} // namespace HotfixGamePlay::Life
