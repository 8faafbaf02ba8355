// What the item commands tell the player and the rest of the game: 3000 ms toasts, the item tips,
// forms opened (and closed) by id with their user data, and the inventory-change event. Without a running
// framework (tools, bare tests) a notice is a log line and a form is not opened.
#pragma once

#include "HotfixCommon/Constant/ConstantUI.h"
#include "Platform/Core/Object.h"

#include <string>

namespace HotfixGamePlay::Items {

class ItemNotices
{
public:
    // Milliseconds a command's toast stays.
    static constexpr int ToastMs = 3000;

    static void Toast(const std::string& text);
    // A tip with background and no colour of its own.
    static void Tips(const std::string& text);
    // Opens the form, or brings the open one to the front with the new data; a single-instance
    // form still loading gets the data once it is open. The serial id; 0 when there is no form
    // manager.
    static int OpenOrRefocus(HotfixCommon::EUIFormId formId, Platform::Core::Object userData);
    // The plain open: a single-instance form already open keeps what it shows.
    static int Open(HotfixCommon::EUIFormId formId, Platform::Core::Object userData);
    // Closes the open form of that id (with its fade); nothing when none is open.
    static void Close(HotfixCommon::EUIFormId formId);
    // GAME_INVENTORY_CHANGE without payload.
    static void SendInventoryChange();
};

} // namespace HotfixGamePlay::Items
