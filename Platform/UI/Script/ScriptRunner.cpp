// ScriptRunner: parsing and playing UI scripts.
#include "Platform/UI/Script/ScriptRunner.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Application.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Input/Input.h"
#include "Platform/Engine/Input/KeyCode.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/Engine/Screen.h"
#include "Platform/Engine/Time.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Engine/World/Camera.h"
#include "Platform/Framework/Template/ObjectTemplate.h"
#include "Platform/UI/Controls/InputField.h"
#include "Platform/UI/Controls/ScrollRect.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/UIDrawContext.h"
#include "Platform/UI/UIRuntime.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

namespace Platform::UI {

using namespace Platform::Engine;

namespace {

std::string trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) {
        return {};
    }
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> words(const std::string& s)
{
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

bool toInt(const std::string& s, int& out)
{
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// A finite number: "nan" and "inf", which from_chars reads, would send the pointer nowhere.
bool toFloat(const std::string& s, float& out)
{
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// How long a spread drag holds the press before it moves (seconds of the engine's real time): a
// world map takes a move as a drag only some milliseconds after the press.
constexpr double kGestureHoldSeconds = 0.05;
// A spread drag gives up holding after this many frames (a clock that does not advance).
constexpr int kGestureHoldFrameCap = 600;
constexpr float kPositionTolerance = 0.01f;

// Where on screen (y down, as backends report) the middle of a UI object is, or a world object's
// position as the main camera shows it.
std::optional<Vector2> screenCentre(GameObject& object)
{
    auto* rt = dynamic_cast<RectTransform*>(object.transform().get());
    if (rt == nullptr) {
        Camera* camera = Camera::main();
        if (camera == nullptr) {
            return std::nullopt;
        }
        const Vector3 s = camera->WorldToScreenPoint(object.transform()->position());
        return Vector2{s.x, static_cast<float>(Screen::height()) - s.y};
    }
    const Vector2 c = WorldRectOf(*rt).center();
    return Vector2{c.x, static_cast<float>(Screen::height()) - c.y};
}

// "#N" with N of 1 or more: an item by its place in a list; 0 when `segment` is not one.
int itemPlace(std::string_view segment)
{
    int n = 0;
    if (segment.size() < 2 || segment[0] != '#' || !toInt(std::string(segment.substr(1)), n) || n < 1) {
        return 0;
    }
    return n;
}

bool looksLikeItemPlace(std::string_view segment)
{
    return !segment.empty() && segment[0] == '#';
}

std::vector<std::string> pathSegments(const std::string& path)
{
    std::vector<std::string> out;
    std::string segment;
    std::istringstream in(path);
    while (std::getline(in, segment, '/')) {
        if (!segment.empty()) {
            out.push_back(segment);
        }
    }
    return out;
}

// Follows `segments` [from, to) down from `node` through active children; several children may
// share a name, so every one is tried.
std::shared_ptr<GameObject> followActive(const std::shared_ptr<GameObject>& node,
                                         const std::vector<std::string>& segments, size_t from, size_t to)
{
    if (from == to) {
        return node;
    }
    for (const auto& child : node->children()) {
        if (child->activeInHierarchy() && child->name() == segments[from]) {
            if (auto found = followActive(child, segments, from + 1, to)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Whether a child of this name answers to a path segment: its own name, or, for a row a list made
// from a row template (named "<template>[<index>]"), the template's name.
bool answersTo(const std::string& name, const std::string& segment)
{
    if (name == segment) {
        return true;
    }
    if (name.size() < segment.size() + 3 || name.compare(0, segment.size(), segment) != 0 ||
        name[segment.size()] != '[' || name.back() != ']') {
        return false;
    }
    const std::string index = name.substr(segment.size() + 1, name.size() - segment.size() - 2);
    return std::all_of(index.begin(), index.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Every object `segments` [from, to) lead to down from `node` through active children, in order.
void collectActive(const std::shared_ptr<GameObject>& node, const std::vector<std::string>& segments, size_t from,
                   size_t to, std::vector<std::shared_ptr<GameObject>>& found)
{
    if (from == to) {
        if (std::find(found.begin(), found.end(), node) == found.end()) {
            found.push_back(node);
        }
        return;
    }
    for (const auto& child : node->children()) {
        if (child->activeInHierarchy() && answersTo(child->name(), segments[from])) {
            collectActive(child, segments, from + 1, to, found);
        }
    }
}

// Whether the player cannot see the object: a form drawn over it covers it.
bool covered(const GameObject& object)
{
    auto* runtime = UIRuntime::Current();
    return runtime != nullptr && runtime->IsCovered(object);
}

// The objects the names [0, to) of `segments` lead to that the player can see. A rooted path (a
// leading '/') is a path from a root and nothing else. Otherwise a path whose first name is a
// root's is tried from there first; then the first name may be any active object's (a form's root
// object: "UIBattlePanel/Panel/Btn_Confirm"), every one in turn, and the rest goes on through its
// active children, every child of a name (a list's rows by their template's name: ".../Content/
// Log_Item"). A match under a form drawn over it (a form left open below the game, a card
// under a dialogue) is passed over. Empty with the reason in `error`.
std::vector<std::shared_ptr<GameObject>> findNamed(const std::vector<std::string>& segments, size_t to, bool rooted,
                                                   std::string& error)
{
    std::string path = rooted ? "/" : "";
    for (size_t i = 0; i < to; ++i) {
        path += (i > 0 ? "/" : "") + segments[i];
    }
    std::vector<std::shared_ptr<GameObject>> found;
    if (rooted) {
        if (auto object = GameObject::Find(path)) {
            found.push_back(std::move(object));
        } else {
            error = "no active object at '" + path + "'";
        }
        return found;
    }
    std::vector<std::shared_ptr<GameObject>> matches;
    if (to > 1) {
        if (auto object = GameObject::Find(path)) {
            matches.push_back(std::move(object));
        }
    }
    for (const auto& start : GameObject::FindAll(segments[0])) {
        collectActive(start, segments, 1, to, matches);
    }
    for (auto& object : matches) {
        if (!covered(*object)) {
            found.push_back(std::move(object));
        }
    }
    if (matches.empty()) {
        error = "no active object at '" + path + "'";
    } else if (found.empty()) {
        error = "no object at '" + path + "' that can be seen: " + std::to_string(matches.size()) +
                (matches.size() == 1 ? " lies" : " lie") + " under a form drawn over it";
    }
    return found;
}

// A label's text may hold line breaks, which a script line cannot: "\n" stands for one and "\\"
// for a backslash. False for any other backslash.
bool unescapeLineBreaks(const std::string& text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 1 == text.size() || (text[i + 1] != 'n' && text[i + 1] != '\\')) {
            return false;
        }
        out.push_back(text[++i] == 'n' ? '\n' : '\\');
    }
    return true;
}

// The other way, so that a failure reads on one line.
std::string escapeLineBreaks(const std::string& text)
{
    std::string out;
    for (char ch : text) {
        if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\\') {
            out += "\\\\";
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

// Rows closer than this (canvas units) count as one row of a grid.
constexpr float kSameRowTolerance = 0.5f;

InputEvent mouse(InputEventType type, Vector2 at)
{
    InputEvent e;
    e.Type = type;
    e.Position = at;
    e.Button = 0;
    return e;
}

} // namespace

ScriptRunner ScriptRunner::Parse(const std::string& text, const std::string& fileName)
{
    ScriptRunner runner;
    runner.m_File = fileName;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto bad = [&](const std::string& what) {
        throw ScriptError("script " + fileName + ":" + std::to_string(lineNo) + ": " + what);
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const size_t space = line.find_first_of(" \t");
        Step step;
        step.Line = lineNo;
        step.Command = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : trim(line.substr(space));
        const auto args = words(rest);
        const std::string& c = step.Command;
        const bool takesPath = c == "click" || c == "scroll" || c == "drag" || c == "expect-text" || c == "wait-text" ||
                               c == "expect-position";
        if (takesPath && !args.empty()) {
            for (const auto& segment : pathSegments(args[0])) {
                if (looksLikeItemPlace(segment) && itemPlace(segment) == 0) {
                    bad("'" + segment + "' in '" + args[0] + "' is no item place (#1 is a list's first shown item)");
                }
            }
        }
        if (c == "type") {
            if (rest.empty()) {
                bad("type needs the text to type");
            }
            step.Args = {rest};
        } else if (c == "expect-text" || c == "wait-text") {
            const size_t gap = rest.find_first_of(" \t");
            if (rest.empty()) {
                bad(c + " needs an object path and a text");
            }
            std::string expected;
            if (gap != std::string::npos && !unescapeLineBreaks(trim(rest.substr(gap)), expected)) {
                bad(c + ": a '\\' in the text stands before 'n' (a line break) or another '\\'");
            }
            step.Args = {rest.substr(0, gap), expected};
        } else if (c == "click" || c == "open" || c == "screenshot") {
            if (args.size() != 1) {
                bad(c + " needs one argument");
            }
            step.Args = args;
        } else if (c == "key") {
            if (args.size() != 1 || !KeyCode::FromName(args[0])) {
                bad("key needs a key name (Escape, Return, Backspace, Tab, Space, Up, Down, Left, Right, a letter "
                    "or digit, F1..F12)");
            }
            step.Args = args;
        } else if (c == "wait") {
            int n = 0;
            if (args.size() != 1 || !toInt(args[0], n) || n < 0) {
                bad("wait needs a frame count of 0 or more");
            }
            step.Args = args;
        } else if (c == "scroll") {
            float n = 0;
            if (args.size() != 2 || !toFloat(args[1], n)) {
                bad("scroll needs an object path and a notch count (a finite number)");
            }
            step.Args = args;
        } else if (c == "drag") {
            float dx = 0, dy = 0;
            int frames = 0;
            if ((args.size() != 3 && args.size() != 4) || !toFloat(args[1], dx) || !toFloat(args[2], dy) ||
                (args.size() == 4 && (!toInt(args[3], frames) || frames < 1))) {
                bad("drag needs an object path, two distances in pixels (finite numbers) and optionally a frame "
                    "count of 1 or more");
            }
            step.Args = args;
        } else if (c == "expect-position") {
            float x = 0, y = 0;
            if (args.size() != 3 || !toFloat(args[1], x) || !toFloat(args[2], y)) {
                bad("expect-position needs an object path and two coordinates (finite numbers)");
            }
            step.Args = args;
        } else if (c == "quit") {
            if (!args.empty()) {
                bad("quit takes no argument");
            }
        } else {
            bad("unknown step '" + c +
                "' (steps: open, click, scroll, drag, type, key, wait, expect-text, wait-text, expect-position, "
                "screenshot, "
                "quit)");
        }
        runner.m_Steps.push_back(std::move(step));
    }
    return runner;
}

std::vector<std::shared_ptr<GameObject>> ScriptRunner::ShownItems(const std::shared_ptr<GameObject>& list)
{
    std::shared_ptr<GameObject> holder = list;
    auto* clip = dynamic_cast<RectTransform*>(list->transform().get());
    if (auto scroll = list->GetComponent<ScrollRect>(); scroll && scroll->content()) {
        holder = scroll->content()->gameObject();
        if (scroll->viewport()) {
            clip = scroll->viewport().get();
        }
    }
    struct Shown
    {
        std::shared_ptr<GameObject> Object;
        Rect Bounds;
    };
    std::vector<Shown> shown;
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // A list without a rectangle of its own is clipped by the screen alone.
    const Rect view = clip ? WorldRectOf(*clip) : screen;
    for (const auto& child : holder->children()) {
        auto* rt = dynamic_cast<RectTransform*>(child->transform().get());
        if (!child->activeInHierarchy() || rt == nullptr) {
            continue;
        }
        const Rect bounds = WorldRectOf(*rt);
        const Vector2 middle = bounds.center();
        if (screen.Contains(middle) && view.Contains(middle)) {
            shown.push_back({child, bounds});
        }
    }
    // Canvas units are y up: the top row first, then left to right within a row.
    std::stable_sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
        if (std::fabs(a.Bounds.yMax() - b.Bounds.yMax()) > kSameRowTolerance) {
            return a.Bounds.yMax() > b.Bounds.yMax();
        }
        return a.Bounds.xMin() < b.Bounds.xMin();
    });
    std::vector<std::shared_ptr<GameObject>> out;
    out.reserve(shown.size());
    for (auto& s : shown) {
        out.push_back(std::move(s.Object));
    }
    return out;
}

std::vector<std::shared_ptr<GameObject>> ScriptRunner::FindTargets(const std::string& path, std::string& error)
{
    const auto segments = pathSegments(path);
    const bool rooted = !path.empty() && path.front() == '/';
    if (segments.empty()) {
        error = "no active object at '" + path + "'";
        return {};
    }
    size_t place = 0;
    while (place < segments.size() && itemPlace(segments[place]) == 0) {
        ++place;
    }
    if (place == segments.size()) {
        return findNamed(segments, segments.size(), rooted, error);
    }
    if (place == 0) {
        error = "'" + path + "' names no list before '" + segments[0] + "'";
        return {};
    }
    const auto lists = findNamed(segments, place, rooted, error);
    if (lists.empty()) {
        return {};
    }
    std::shared_ptr<GameObject> node = lists.front();
    std::string listPath = rooted ? "/" : "";
    for (size_t i = 0; i < place; ++i) {
        listPath += (i > 0 ? "/" : "") + segments[i];
    }
    // Each "#N" picks among the items its list shows; the names after it go on from that item.
    while (place < segments.size()) {
        const int n = itemPlace(segments[place]);
        const auto items = ShownItems(node);
        if (n > static_cast<int>(items.size())) {
            error = "'" + listPath + "' shows " + std::to_string(items.size()) + " item" +
                    (items.size() == 1 ? "" : "s") + ", not a " + segments[place];
            return {};
        }
        listPath += "/" + segments[place];
        size_t next = place + 1;
        while (next < segments.size() && itemPlace(segments[next]) == 0) {
            ++next;
        }
        node = followActive(items[static_cast<size_t>(n - 1)], segments, place + 1, next);
        for (size_t i = place + 1; i < next; ++i) {
            listPath += "/" + segments[i];
        }
        if (!node) {
            error = "no active object at '" + listPath + "'";
            return {};
        }
        place = next;
    }
    return {node};
}

// Whether one of the objects PATH names shows TEXT (an input field's text, or the first label at or
// below it); otherwise `failure` says what was found. Several objects of the name may be up at once
// (two toasts, a dialogue beside them): the one that shows the text is enough, else the first is
// reported.
bool ScriptRunner::showsText(const std::string& path, const std::string& text, std::string& failure)
{
    const auto objects = FindTargets(path, failure);
    if (objects.empty()) {
        return false;
    }
    std::optional<std::string> first;
    for (const auto& object : objects) {
        std::string shown;
        if (auto field = object->GetComponent<InputField>()) {
            shown = field->text();
        } else if (auto label = object->GetComponentInChildren<Text>()) {
            shown = label->text();
        } else {
            continue;
        }
        if (shown == text) {
            return true;
        }
        if (!first) {
            first = shown;
        }
    }
    failure = first
                  ? "'" + path + "' shows '" + escapeLineBreaks(*first) + "', expected '" + escapeLineBreaks(text) + "'"
                  : "'" + path + "' has no text";
    return false;
}

std::shared_ptr<GameObject> ScriptRunner::FindTarget(const std::string& path, std::string& error)
{
    auto found = FindTargets(path, error);
    return found.empty() ? nullptr : found.front();
}

ScriptRunner ScriptRunner::Load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ScriptError("script " + file.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

ScriptRunner::~ScriptRunner()
{
    Stop();
}

void ScriptRunner::Start(std::filesystem::path screenshotDir)
{
    m_ShotDir = std::move(screenshotDir);
    m_Started = true;
    // After the window's events, before the UI's routing (order 100) sees this frame's input.
    m_Hook = Platform::Engine::Engine::AddInputHook([this] { frame(); }, 50);
}

void ScriptRunner::Stop()
{
    if (m_Hook != 0) {
        Platform::Engine::Engine::RemoveHook(m_Hook);
        m_Hook = 0;
    }
}

void ScriptRunner::fail(const Step& step, const std::string& message)
{
    const std::string text = m_File + ":" + std::to_string(step.Line) + ": " + step.Command + ": " + message;
    m_Failures.push_back(text);
    m_Failed = true;
    Core::Log::Error("script " + text);
}

void ScriptRunner::CollectFailures()
{
    for (auto& f : *m_AsyncFailures) {
        m_Failures.push_back(f);
        m_Failed = true;
        Core::Log::Error("script " + f);
    }
    m_AsyncFailures->clear();
}

void ScriptRunner::frame()
{
    // Screenshots finish in the late stage of the frame they were asked in.
    CollectFailures();
    if (m_Failed) {
        Stop();
        Application::Quit();
        return;
    }
    if (m_Gesture.Active) {
        stepGesture();
        return;
    }
    if (m_WaitFrames > 0) {
        --m_WaitFrames;
        return;
    }
    while (m_Next < m_Steps.size()) {
        const Step& step = m_Steps[m_Next++];
        if (!run(step)) {
            break;
        }
    }
    if (m_Failed || (m_Next >= m_Steps.size() && m_WaitFrames == 0 && !m_Gesture.Active)) {
        Stop();
        Application::Quit();
    }
}

bool ScriptRunner::run(const Step& step)
{
    const std::string& c = step.Command;
    auto find = [&](const std::string& path) -> std::shared_ptr<GameObject> {
        std::string error;
        auto object = FindTarget(path, error);
        if (!object) {
            fail(step, error);
        }
        return object;
    };
    if (c == "wait") {
        int n = 0;
        toInt(step.Args[0], n);
        // This frame counts as the first of the N.
        m_WaitFrames = n > 0 ? n - 1 : 0;
        return n == 0;
    }
    if (c == "quit") {
        m_Next = m_Steps.size();
        return false;
    }
    if (c == "open") {
        std::filesystem::path file(step.Args[0]);
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            file = Core::AppPaths::ReadOnlyDataDir() / step.Args[0];
        }
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            fail(step, "no template file " + step.Args[0] + " (looked in the current folder and in " +
                           Core::AppPaths::ReadOnlyDataDir().string() + ")");
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        try {
            Platform::Framework::ObjectTemplate::Parse(step.Args[0], text.str(), file.string())->Instantiate();
        } catch (const std::exception& e) {
            fail(step, e.what());
            return false;
        }
        return true;
    }
    if (c == "click" || c == "scroll" || c == "drag") {
        auto object = find(step.Args[0]);
        if (!object) {
            return false;
        }
        auto at = screenCentre(*object);
        if (!at) {
            fail(step, "'" + step.Args[0] + "' is not a UI object");
            return false;
        }
        Input::QueueEvent(mouse(InputEventType::MouseMove, *at));
        if (c == "click") {
            Input::QueueEvent(mouse(InputEventType::MouseButtonDown, *at));
            Input::QueueEvent(mouse(InputEventType::MouseButtonUp, *at));
        } else if (c == "scroll") {
            float n = 0;
            toFloat(step.Args[1], n);
            InputEvent e = mouse(InputEventType::MouseWheel, *at);
            e.Delta = {0.0f, n};
            Input::QueueEvent(e);
        } else if (step.Args.size() == 4) {
            float dx = 0, dy = 0;
            int frames = 1;
            toFloat(step.Args[1], dx);
            toFloat(step.Args[2], dy);
            toInt(step.Args[3], frames);
            Input::QueueEvent(mouse(InputEventType::MouseButtonDown, *at));
            m_Gesture = Gesture{};
            m_Gesture.Active = true;
            m_Gesture.Start = *at;
            m_Gesture.Delta = {dx, -dy};
            m_Gesture.Frames = frames;
            m_Gesture.PressedAt = Time::realtimeSinceStartup();
            return false; // the next steps wait for the release
        } else {
            float dx = 0, dy = 0;
            toFloat(step.Args[1], dx);
            toFloat(step.Args[2], dy);
            Input::QueueEvent(mouse(InputEventType::MouseButtonDown, *at));
            // In steps, as a hand moves; y up in the script, y down for the backend.
            constexpr int kSteps = 8;
            for (int i = 1; i <= kSteps; ++i) {
                const float t = static_cast<float>(i) / kSteps;
                Input::QueueEvent(mouse(InputEventType::MouseMove, {at->x + dx * t, at->y - dy * t}));
            }
            Input::QueueEvent(mouse(InputEventType::MouseButtonUp, {at->x + dx, at->y - dy}));
        }
        return true;
    }
    if (c == "type") {
        InputEvent e;
        e.Type = InputEventType::TextInput;
        e.Text = step.Args[0];
        Input::QueueEvent(e);
        return true;
    }
    if (c == "key") {
        InputEvent e;
        e.Type = InputEventType::KeyDown;
        e.Key = *KeyCode::FromName(step.Args[0]);
        Input::QueueEvent(e);
        e.Type = InputEventType::KeyUp;
        Input::QueueEvent(e);
        return true;
    }
    if (c == "expect-text" || c == "wait-text") {
        std::string failure;
        if (showsText(step.Args[0], step.Args[1], failure)) {
            m_TextWaitSince = -1.0;
            return true;
        }
        if (c == "wait-text") {
            constexpr double kTextWaitSeconds = 10.0;
            const double now =
                std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
            if (m_TextWaitSince < 0.0) {
                m_TextWaitSince = now;
            }
            if (now - m_TextWaitSince < kTextWaitSeconds) {
                --m_Next; // the same step again next frame
                return false;
            }
            m_TextWaitSince = -1.0;
        }
        fail(step, failure);
        return false;
    }
    if (c == "expect-position") {
        auto object = find(step.Args[0]);
        if (!object) {
            return false;
        }
        float x = 0, y = 0;
        toFloat(step.Args[1], x);
        toFloat(step.Args[2], y);
        const Vector3 p = object->transform()->position();
        if (std::fabs(p.x - x) > kPositionTolerance || std::fabs(p.y - y) > kPositionTolerance) {
            fail(step, "'" + step.Args[0] + "' is at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                           "), expected (" + step.Args[1] + ", " + step.Args[2] + ")");
            return false;
        }
        return true;
    }
    if (c == "screenshot") {
        std::filesystem::path file = m_ShotDir.empty() ? std::filesystem::path(step.Args[0]) : m_ShotDir / step.Args[0];
        std::error_code ec;
        if (file.has_parent_path()) {
            std::filesystem::create_directories(file.parent_path(), ec);
        }
        auto failures = m_AsyncFailures;
        const std::string where = m_File + ":" + std::to_string(step.Line) + ": screenshot: ";
        m_Shots.push_back(file);
        UIRuntime::Ensure().RequestScreenshot(file, [failures, where, file](const std::string& error) {
            if (!error.empty()) {
                failures->push_back(where + file.string() + ": " + error);
            }
        });
        return true;
    }
    fail(step, "unknown step");
    return false;
}

void ScriptRunner::stepGesture()
{
    Gesture& g = m_Gesture;
    if (g.Holding) {
        // Held still: a move on the spot each frame, until the hold time has passed.
        Input::QueueEvent(mouse(InputEventType::MouseMove, g.Start));
        if (Time::realtimeSinceStartup() - g.PressedAt >= kGestureHoldSeconds || ++g.Moved >= kGestureHoldFrameCap) {
            g.Holding = false;
            g.Moved = 0;
        }
        return;
    }
    if (g.Moved < g.Frames) {
        ++g.Moved;
        const float t = static_cast<float>(g.Moved) / static_cast<float>(g.Frames);
        Input::QueueEvent(mouse(InputEventType::MouseMove, {g.Start.x + g.Delta.x * t, g.Start.y + g.Delta.y * t}));
        return;
    }
    Input::QueueEvent(mouse(InputEventType::MouseButtonUp, {g.Start.x + g.Delta.x, g.Start.y + g.Delta.y}));
    g.Active = false;
}

} // namespace Platform::UI
