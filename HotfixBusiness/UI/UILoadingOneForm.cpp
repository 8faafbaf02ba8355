// The blocking loading view.
#include "HotfixBusiness/UI/UILoadingOneForm.h"

#include "Main.Runtime/Messenger/MessengerInfo.h"
#include "Platform/Core/Convert.h"

namespace HotfixBusiness::UI {

// Opens the blocking view and, if the bag's param1 is a positive number, schedules its own close.
void UILoadingOneForm::OnInit(const Platform::Core::Object& userData)
{
    UIFixBaseForm::OnInit(userData);
}

void UILoadingOneForm::OnOpen(const Platform::Core::Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    auto bag = userData.As<Main::Runtime::MessengerInfo>();
    // No bag or a param1 that is no number counts as 0, which sets no timer: the view then stays
    // until closed from outside.
    const int timeOut = bag && bag->param1.IsNumber() ? Platform::Core::Convert::ToInt32(bag->param1) : 0;
    if (timeOut > 0) {
        std::weak_ptr<UILoadingOneForm> weak = std::static_pointer_cast<UILoadingOneForm>(shared_from_this());
        AfterDelay(timeOut, [weak]() {
            if (auto self = weak.lock()) {
                self->Close();
            }
        });
    }
}

} // namespace HotfixBusiness::UI
