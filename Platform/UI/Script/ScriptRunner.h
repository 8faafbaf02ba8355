// ScriptRunner: plays a script of UI steps, one step list per frame, so a play-through can run
// headless and be checked. One step a line; blank lines and lines starting with '#' are skipped:
//   open TEMPLATE          instantiate an object template (a file, or an asset under the data folder)
//   click PATH             press and release the left button on the middle of an object
//   scroll PATH N          N wheel notches over an object (N > 0: towards the top)
//   drag PATH DX DY [N]    press on an object, move by (DX, DY) screen pixels (y up), release; with
//                          N frames, as a hand does it: pressed, held still for 50 ms of the
//                          engine's real time, moved over N frames, released in the frame after
//                          (the next step waits for the release)
// (numbers must be finite: "nan" and "inf" are refused like any other bad argument)
//   type TEXT              type the rest of the line (UTF-8)
//   key NAME               press and release a key (Escape, Return, Backspace, a letter, ...)
//   wait N                 let N frames pass
//   expect-text PATH TEXT  the object's text (an input field's, or the first label at or below
//                          it) is TEXT; otherwise the run fails. Of several objects PATH names
//                          (two toasts up at once) one showing TEXT is enough. In TEXT "\n" is a
//                          line break and "\\" a backslash
//   wait-text PATH TEXT    as expect-text, but frames pass until the text is shown, for up to 10 s
//                          of wall time (a toast after a save, which a worker thread writes)
//   expect-position PATH X Y  the object's world position is (X, Y) within 0.01 world units
//   screenshot FILE        save this frame's picture as PNG (relative to the screenshot folder)
//   quit                   stop here
// PATH is an object path from a root ("DemoCanvas/Panel/ClickButton"; with a leading '/' from a
// root only), or a path that starts at any active object by its name, such as a form's root object
// ("UIBattlePanel/Panel/Btn_Confirm"; past the first name a list's rows answer to their template's
// name, "Content/Log_Item" for "Log_Item[3]"), or one name alone for an active object of that name
// anywhere. An object the player cannot see, under a form drawn over it, is passed over for the
// next of its name (a form left open under the game, a card under a dialogue). A segment "#N" (N
// from 1) stands for the N-th item a list shows: after the list object's path,
// "VListS_Store/#2/Btn_Purchase" is the buy button of the second card on screen. The items are the
// children of the list's scroll content (of the object itself when it has no scroll rect) that are
// active and whose middle lies inside the list's viewport and the screen, counted in on-screen
// order: top to bottom, then left to right in a row.
// A virtualised list keeps rows built ahead out of sight and reuses pooled rows in any order, so
// neither a row's name nor its place among its siblings says where it is shown. The rest of the
// path goes on through active children. Pointer steps aim at the middle of a UI object, or at the
// position of a world object as the main camera shows it. The steps run in the input stage of the
// frame; pointer steps go through the normal event routing, so a click reaches whatever is on top
// there. The script ends the run when it is done (Application::Quit).
#pragma once

#include "Platform/Engine/CallbackList.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Geometry.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform::UI {

// A script that cannot be read; the message names the file and the line.
class ScriptError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class ScriptRunner
{
public:
    struct Step
    {
        int Line = 0;
        std::string Command;
        std::vector<std::string> Args; // "type" and "expect-text" keep the rest of the line whole
    };

    // Throws ScriptError naming the file and line for an unknown command or a bad argument.
    static ScriptRunner Parse(const std::string& text, const std::string& fileName);
    static ScriptRunner Load(const std::filesystem::path& file);

    // The active objects a step's PATH names ("#N" segments included) that the player can see, in
    // search order, or none with what is missing in `error`. FindTarget takes the first: what a
    // pointer step aims at.
    static std::vector<std::shared_ptr<Platform::Engine::GameObject>> FindTargets(const std::string& path,
                                                                                  std::string& error);
    static std::shared_ptr<Platform::Engine::GameObject> FindTarget(const std::string& path, std::string& error);
    // The items `list` shows, in on-screen order (see "#N" above).
    static std::vector<std::shared_ptr<Platform::Engine::GameObject>>
    ShownItems(const std::shared_ptr<Platform::Engine::GameObject>& list);

    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner(ScriptRunner&&) = default;
    ~ScriptRunner();

    // Hooks into the frame (the engine must be started). Screenshots go to `screenshotDir`. The
    // hook refers to this runner: keep it in place (do not move it) until Stop or its end.
    void Start(std::filesystem::path screenshotDir);
    void Stop();

    bool finished() const { return m_Next >= m_Steps.size() || m_Failed; }
    // Takes in the failures of screenshots written after the last step ran; call after the run.
    void CollectFailures();
    bool failed() const { return m_Failed; }
    // What went wrong ("file:line: ..."), one entry per failure.
    const std::vector<std::string>& failures() const { return m_Failures; }
    const std::vector<Step>& steps() const { return m_Steps; }
    // Screenshots written.
    const std::vector<std::filesystem::path>& screenshots() const { return m_Shots; }

private:
    ScriptRunner() = default;
    void frame();
    // Runs one step; false when the script must stop for this frame (wait) or for good.
    bool run(const Step& step);
    void fail(const Step& step, const std::string& message);
    static bool showsText(const std::string& path, const std::string& text, std::string& failure);

    // A drag spread over frames (drag with a frame count).
    struct Gesture
    {
        bool Active = false;
        Platform::Engine::Vector2 Start; // y down, as backends report
        Platform::Engine::Vector2 Delta; // y down
        int Frames = 0;
        int Moved = 0;
        bool Holding = true;
        double PressedAt = 0.0; // the engine's real time, seconds
    };
    void stepGesture();

    std::string m_File;
    std::vector<Step> m_Steps;
    Gesture m_Gesture;
    size_t m_Next = 0;
    int m_WaitFrames = 0;
    // When the wait-text step now running began waiting (steady clock, seconds); negative: none.
    double m_TextWaitSince = -1.0;
    bool m_Failed = false;
    bool m_Started = false;
    std::vector<std::string> m_Failures;
    std::vector<std::filesystem::path> m_Shots;
    std::filesystem::path m_ShotDir;
    Platform::Engine::CallbackId m_Hook = 0;
    // Shared with the screenshot callbacks, which may run after the runner moved.
    std::shared_ptr<std::vector<std::string>> m_AsyncFailures = std::make_shared<std::vector<std::string>>();
};

} // namespace Platform::UI
