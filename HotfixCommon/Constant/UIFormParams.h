// Parameter records handed to forms as their user data.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Core/RefObject.h"

#include <functional>
#include <string>

namespace HotfixCommon {

// A fixed form opened with isOpenView false closes itself at once. Passed as a form's user data,
// so it travels inside an Object.
struct UIFormData : Platform::Core::RefObject
{
    UIFormData(bool openView, Platform::Core::Object data) : isOpenView(openView), userData(std::move(data)) {}
    bool isOpenView;
    Platform::Core::Object userData;
};

enum class PageNames
{
    Page1 = 1,
    Page2 = 2,
    Page3 = 3,
    Page4 = 4,
};

// User data of the settings form.
struct SettingParams : Platform::Core::RefObject
{
    bool BgCanCloseView = false;
    PageNames PageName = PageNames::Page1;
    std::string MusicGroupName;
    std::string SoundGroupName;
    // Only the background flag is reset.
    void Clear() { BgCanCloseView = false; }
};

enum class AssetsAniType
{
    InValid = 0,
    Gold = 1,
    Diamond = 2,
    GoldAndDiamond = 3,
};

// User data of the asset-gain animation form.
struct AssetsAniParams : Platform::Core::RefObject
{
    AssetsAniType AniType = AssetsAniType::InValid;
    std::function<void()> OnAnimClose;
    void Clear()
    {
        AniType = AssetsAniType::InValid;
        OnAnimClose = nullptr;
    }
};

// A dialog's texts and handlers. Clear resets the background flag, the texts, the user data and
// three of the handlers; the two hide flags and the close handler stay as they were.
struct ClubDialogParams
{
    using Handler = std::function<void(const Platform::Core::Object&)>;

    bool BgCanCloseView = false;
    std::string Message;
    std::string ConfirmText;
    Handler OnClickConfirm;
    std::string CancelText;
    bool HideCloseButton = false;
    bool HideCancelButton = false;
    Handler OnClickCancel;
    Handler OnClickBackground;
    Handler OnClickClose;
    Platform::Core::Object UserData;

    void Clear()
    {
        BgCanCloseView = false;
        Message.clear();
        ConfirmText.clear();
        CancelText.clear();
        UserData = Platform::Core::Object(std::string());
        OnClickConfirm = nullptr;
        OnClickCancel = nullptr;
        OnClickBackground = nullptr;
    }
};

} // namespace HotfixCommon
