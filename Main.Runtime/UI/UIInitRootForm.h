// The launcher's root form: the one form the launcher keeps open from its start, holding its
// loading, progress and dialog views. The form itself comes with the launcher's forms; what the
// hand-over needs of it is that it can show its loading view, and UIExtension finds the open one.
#pragma once

namespace Main::Runtime {

class UIInitRootForm
{
public:
    virtual ~UIInitRootForm() = default;
    // Shows (true) or hides (false) the loading view.
    virtual void OnOpenLoadingForm(bool isShow) = 0;
};

} // namespace Main::Runtime
