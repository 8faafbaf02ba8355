// Test helpers for the UI: a fixture on a fresh engine with the UI's component types, and small
// builders for canvases and rectangles placed in screen pixels (y up, origin at the lower left).
#pragma once

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Input/Input.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/Engine/Render/SoftwareRenderer.h"
#include "Platform/Engine/Screen.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text/FontLibrary.h"
#include "Platform/UI/UIComponentTypes.h"
#include "Platform/UI/UIRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace UITests {

using namespace Platform::Engine;
using namespace Platform::UI;

class UITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Shutdown();
        Engine::Start();
        UIComponentTypes::Register();
        UIRuntime::SetRenderer(nullptr);
        FontLibrary::Instance().SetFontPath(FontLibrary::kDefaultFontPath);
    }
    void TearDown() override
    {
        Engine::Shutdown();
        UIRuntime::SetRenderer(nullptr);
        FontLibrary::Instance().SetFontPath(FontLibrary::kDefaultFontPath);
    }

    // A software renderer at the screen's size, set as the UI's renderer.
    std::shared_ptr<SoftwareRenderer> UseSoftwareRenderer()
    {
        auto r = std::make_shared<SoftwareRenderer>(Screen::width(), Screen::height());
        UIRuntime::SetRenderer(r);
        return r;
    }

    static std::shared_ptr<GameObject> MakeCanvas(const std::string& name, int sortingOrder = 0)
    {
        auto go = GameObject::Create(name, nullptr, TransformKind::Rect);
        go->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
        return go;
    }

    // A child rectangle at (x, y) of size (w, h) in the parent's space, measured from the parent's
    // lower-left corner.
    static std::shared_ptr<GameObject> MakeRect(const std::shared_ptr<GameObject>& parent, const std::string& name,
                                                float x, float y, float w, float h)
    {
        auto go = GameObject::Create(name, parent, TransformKind::Rect);
        auto rt = std::static_pointer_cast<RectTransform>(go->transform());
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({x, y});
        rt->SetSizeDelta({w, h});
        return go;
    }

    static std::shared_ptr<Image> MakeImage(const std::shared_ptr<GameObject>& parent, const std::string& name, float x,
                                            float y, float w, float h, Color color)
    {
        auto go = MakeRect(parent, name, x, y, w, h);
        auto image = go->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }

    // Input events in screen pixels, y up (converted to the backends' y-down).
    static void QueueMouse(InputEventType type, float x, float y, int button = 0)
    {
        InputEvent e;
        e.Type = type;
        e.Button = button;
        e.Position = {x, static_cast<float>(Screen::height()) - y};
        Input::QueueEvent(e);
    }
    static void Click(float x, float y)
    {
        QueueMouse(InputEventType::MouseMove, x, y);
        QueueMouse(InputEventType::MouseButtonDown, x, y);
        QueueMouse(InputEventType::MouseButtonUp, x, y);
        Engine::StepFrame();
    }
    static void Key(int key)
    {
        InputEvent e;
        e.Type = InputEventType::KeyDown;
        e.Key = key;
        Input::QueueEvent(e);
        e.Type = InputEventType::KeyUp;
        Input::QueueEvent(e);
    }
    static void Type(const std::string& text)
    {
        InputEvent e;
        e.Type = InputEventType::TextInput;
        e.Text = text;
        Input::QueueEvent(e);
    }

    static bool FontAvailable() { return FontLibrary::Instance().Available(); }

    // The colour of a frame pixel at (x, y) in screen pixels, y up.
    static Color Pixel(const std::shared_ptr<Texture>& frame, int x, int y)
    {
        return frame->GetPixel(x, frame->height() - 1 - y);
    }
};

inline bool Near(const Color& a, const Color& b, float tolerance = 0.02f)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

} // namespace UITests
