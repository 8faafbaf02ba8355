// UI component registration and template property readers.
#include "Platform/UI/UIComponentTypes.h"

#include "Platform/Engine/Render/TextureCache.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/Dropdown.h"
#include "Platform/UI/Controls/InputField.h"
#include "Platform/UI/Controls/ScrollRect.h"
#include "Platform/UI/Controls/Slider.h"
#include "Platform/UI/Controls/Toggle.h"
#include "Platform/UI/Demo/DemoPanel.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Layout/LayoutElement.h"
#include "Platform/UI/Layout/LayoutGroup.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/ParticleSystem.h"
#include "Platform/UI/Text/Text.h"

#include <array>

namespace Platform::UI {

using namespace Platform::Engine;
using Platform::Framework::TemplateError;
using json = nlohmann::json;
namespace P = Platform::Framework::TemplateProperties;

namespace {

// Turns the JSON properties of an object template into setter calls on freshly typed UI
// components. Register pairs a type name with a small reader for the factory to run, and the
// readers lean on the shared helpers here for colours, vectors, enums, graphics, selectable
// controls and layout groups. Most reads pass the component's current value as the fallback, so an
// omitted key leaves that property as it was. A present value of the wrong shape ends in a
// TemplateError that names the property. Readers apply properties one by one, so those set before
// a throw stay set.
Color readColor(const json& props, const char* key, Color fallback)
{
    // Presence is tested before the lookup because operator[] on a const json object must not be
    // given a missing key. The object test lets a component with null or no properties fall
    // through to its defaults.
    if (!props.is_object() || !props.contains(key)) {
        return fallback;
    }
    const json& v = props[key];
    // Text goes to Color::Parse whatever it holds; an empty result becomes an error that quotes
    // the text, so a misspelt colour stops the template instead of quietly keeping the fallback.
    if (v.is_string()) {
        auto c = Color::Parse(v.get<std::string>());
        if (!c) {
            throw TemplateError(std::string("property '") + key + "': '" + v.get<std::string>() + "' is not a colour");
        }
        return *c;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Starting from ones gives a three-number colour full opacity: [1, 0.5, 0] fills the first
        // three places and leaves alpha at 1, while [1, 0.5, 0, 0.25] overwrites it with 0.25.
        std::array<float, 4> c{1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) {
                throw TemplateError(std::string("property '") + key + "' must hold numbers");
            }
            c[i] = v[i].get<float>();
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    // Reached by arrays of another length and by numbers, booleans, objects and an explicit null:
    // a key present with null is an error, not a request for the fallback.
    throw TemplateError(std::string("property '") + key + "' must be a colour text or [r, g, b, a]");
}

// Returns the fallback only when the key is absent. Anything other than exactly two numbers
// throws, so a vector is never half taken from the template and half from the component.
Vector2 readVector2(const json& props, const char* key, Vector2 fallback)
{
    if (!props.is_object() || !props.contains(key)) {
        return fallback;
    }
    const json& v = props[key];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        throw TemplateError(std::string("property '") + key + "' must be [x, y]");
    }
    return {v[0].get<float>(), v[1].get<float>()};
}

// Maps a name to an enumerator by its position in `names`, so the array must list the names in the
// order of the enum's values, counted from 0 without gaps. With {"Simple", "Sliced", "Filled"},
// "Filled" is found at index 2 and returned as E(2). Reordering the enum without the array would
// compile and pick the wrong value.
template <typename E, size_t N>
E readEnum(const json& props, const char* key, E fallback, const std::array<const char*, N>& names)
{
    if (!props.is_object() || !props.contains(key)) {
        return fallback;
    }
    // The key is known to be present here, so the empty default does not stand for "not given": an
    // empty text is compared like any other and, matching no name, is refused. The comparison is
    // exact, including upper and lower case.
    const std::string value = P::ReadString(props, key, "");
    for (size_t i = 0; i < N; ++i) {
        if (value == names[i]) {
            return static_cast<E>(i);
        }
    }
    std::string allowed;
    for (const char* n : names) {
        // The separator goes before each name except the first, giving for example "Simple,
        // Sliced, Filled" in the message.
        allowed += allowed.empty() ? n : std::string(", ") + n;
    }
    throw TemplateError(std::string("property '") + key + "': '" + value + "' is not one of " + allowed);
}

// Runs row by row from the top, three columns to a row, so the index is row * 3 + column:
// "MiddleRight" is 1 * 3 + 2 = 5. Both a text's alignment and a layout group's child alignment are
// read through this table, so both enums have to follow this order.
constexpr std::array<const char*, 9> kAnchors = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                 "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                 "LowerLeft",  "LowerCenter",  "LowerRight"};

void readGraphic(Graphic& g, const json& p)
{
    g.SetColor(readColor(p, "color", g.color()));
    g.SetRaycastTarget(P::ReadBool(p, "raycastTarget", g.raycastTarget()));
}

// Shared by the controls below and, through ReadSelectable, by readers elsewhere; a control's
// reader calls it first and then reads its own keys.
void readSelectable(Selectable& s, const json& p)
{
    s.SetInteractable(P::ReadBool(p, "interactable", s.interactable()));
    // Unlike the other properties here, an omitted path does not keep the present one: it is set
    // to the empty text. The same holds for the path properties of the controls registered below.
    s.SetTargetGraphicPath(P::ReadString(p, "targetGraphic", ""));
    // The block is copied, changed and set back whole, so a template that names only pressedColor
    // keeps the other colours and the fade time. A bad colour throws before SetColors, leaving the
    // component's colours untouched.
    ColorBlock c = s.colors();
    c.normalColor = readColor(p, "normalColor", c.normalColor);
    c.highlightedColor = readColor(p, "highlightedColor", c.highlightedColor);
    c.pressedColor = readColor(p, "pressedColor", c.pressedColor);
    c.selectedColor = readColor(p, "selectedColor", c.selectedColor);
    c.disabledColor = readColor(p, "disabledColor", c.disabledColor);
    c.fadeDuration = P::ReadFloat(p, "fadeDuration", c.fadeDuration);
    s.SetColors(c);
}

// Takes the common base so the horizontal and vertical groups share one reader.
void readLayoutGroup(HorizontalOrVerticalLayoutGroup& g, const json& p)
{
    g.spacing = P::ReadFloat(p, "spacing", g.spacing);
    // Padding is given whole or not at all: four entries in the order left, right, top, bottom, so
    // [10, 10, 4, 4] pads the sides by 10 and the top and bottom by 4. Without the key the group's
    // padding stays.
    if (p.is_object() && p.contains("padding")) {
        const json& v = p["padding"];
        if (!v.is_array() || v.size() != 4) {
            throw TemplateError("property 'padding' must be [left, right, top, bottom]");
        }
        g.padding = RectOffset{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    }
    // get() hands over the bare enum. readEnum deduces E from this argument, and deduction would
    // otherwise settle on the wrapper type rather than convert it. The reads around it need no
    // get(), since a conversion to a plain bool or float happens by itself.
    g.childAlignment = readEnum(p, "childAlignment", g.childAlignment.get(), kAnchors);
    g.childControlWidth = P::ReadBool(p, "childControlWidth", g.childControlWidth);
    g.childControlHeight = P::ReadBool(p, "childControlHeight", g.childControlHeight);
    g.childForceExpandWidth = P::ReadBool(p, "childForceExpandWidth", g.childForceExpandWidth);
    g.childForceExpandHeight = P::ReadBool(p, "childForceExpandHeight", g.childForceExpandHeight);
}

} // namespace

// Gives readers outside this file access to the file-local helper, so derived controls accept the
// same keys with the same defaults.
void UIComponentTypes::ReadSelectable(Selectable& selectable, const json& properties)
{
    readSelectable(selectable, properties);
}

void UIComponentTypes::Register(Platform::Framework::ComponentFactory& factory)
{
    factory.Register<Canvas>("Platform.UI.Canvas", [](Canvas& c, const json& p) {
        c.SetSortingOrder(P::ReadInt(p, "sortingOrder", c.sortingOrder()));
        c.SetOverrideSorting(P::ReadBool(p, "overrideSorting", c.overrideSorting()));
    });
    factory.Register<CanvasScaler>("Platform.UI.CanvasScaler", [](CanvasScaler& c, const json& p) {
        c.SetReferenceResolution(readVector2(p, "referenceResolution", c.referenceResolution()));
        c.SetMatchWidthOrHeight(P::ReadFloat(p, "matchWidthOrHeight", c.matchWidthOrHeight()));
    });
    factory.Register<CanvasGroup>("Platform.UI.CanvasGroup", [](CanvasGroup& g, const json& p) {
        g.SetAlpha(P::ReadFloat(p, "alpha", g.alpha()));
        g.SetInteractable(P::ReadBool(p, "interactable", g.interactable()));
        g.SetBlocksRaycasts(P::ReadBool(p, "blocksRaycasts", g.blocksRaycasts()));
        g.SetIgnoreParentGroups(P::ReadBool(p, "ignoreParentGroups", g.ignoreParentGroups()));
    });
    // Registered without a reader, so no properties are read for it here.
    factory.Register<RectMask2D>("Platform.UI.RectMask2D");
    factory.Register<Image>("Platform.UI.Image", [](Image& image, const json& p) {
        readGraphic(image, p);
        const std::string sprite = P::ReadString(p, "sprite", "");
        // An omitted or empty path loads nothing and leaves the image's present sprite in place.
        if (!sprite.empty()) {
            try {
                image.SetSprite(TextureCache::Instance().GetSprite(sprite));
            } catch (const TextureError& e) {
                // A loading failure is rethrown as a TemplateError, so whoever handles template
                // errors catches one type and learns which property was at fault.
                throw TemplateError(std::string("property 'sprite': ") + e.what());
            }
        }
        image.SetType(readEnum(p, "type", image.type(), std::array<const char*, 3>{"Simple", "Sliced", "Filled"}));
        image.SetFillMethod(readEnum(p, "fillMethod", image.fillMethod(),
                                     std::array<const char*, 3>{"Horizontal", "Vertical", "Radial360"}));
        image.SetFillOrigin(P::ReadInt(p, "fillOrigin", image.fillOrigin()));
        image.SetFillClockwise(P::ReadBool(p, "fillClockwise", image.fillClockwise()));
        image.SetFillAmount(P::ReadFloat(p, "fillAmount", image.fillAmount()));
        image.SetPreserveAspect(P::ReadBool(p, "preserveAspect", image.preserveAspect()));
    });
    factory.Register<ParticleSystem>("Platform.UI.ParticleSystem", [](ParticleSystem& ps, const json& p) {
        readGraphic(ps, p);
        // readGraphic keeps the component's own raycast setting when the key is missing; this read
        // makes the default false instead, so particles take raycasts only when the template asks
        // for it.
        ps.SetRaycastTarget(P::ReadBool(p, "raycastTarget", false));
        ps.emissionRate = P::ReadFloat(p, "emissionRate", ps.emissionRate);
        ps.startLifetime = P::ReadFloat(p, "startLifetime", ps.startLifetime);
        ps.startSpeed = P::ReadFloat(p, "startSpeed", ps.startSpeed);
        ps.startSize = P::ReadFloat(p, "startSize", ps.startSize);
        ps.maxParticles = P::ReadInt(p, "maxParticles", ps.maxParticles);
        ps.playOnAwake = P::ReadBool(p, "playOnAwake", ps.playOnAwake);
        ps.trails().enabled = P::ReadBool(p, "trails", ps.trails().enabled);
    });
    factory.Register<RawImage>("Platform.UI.RawImage", [](RawImage& image, const json& p) {
        readGraphic(image, p);
        const std::string texture = P::ReadString(p, "texture", "");
        if (!texture.empty()) {
            try {
                image.SetTexture(TextureCache::Instance().Get(texture));
            } catch (const TextureError& e) {
                throw TemplateError(std::string("property 'texture': ") + e.what());
            }
        }
    });
    factory.Register<Text>("Platform.UI.Text", [](Text& t, const json& p) {
        readGraphic(t, p);
        t.SetText(P::ReadString(p, "text", t.text()));
        t.SetFontSize(P::ReadInt(p, "fontSize", t.fontSize()));
        t.SetAlignment(readEnum(p, "alignment", t.alignment(), kAnchors));
        t.SetRichText(P::ReadBool(p, "richText", t.richText()));
        t.SetHorizontalOverflow(
            readEnum(p, "horizontalOverflow", t.horizontalOverflow(), std::array<const char*, 2>{"Wrap", "Overflow"}));
        t.SetVerticalOverflow(
            readEnum(p, "verticalOverflow", t.verticalOverflow(), std::array<const char*, 2>{"Truncate", "Overflow"}));
        t.SetLineSpacing(P::ReadFloat(p, "lineSpacing", t.lineSpacing()));
        t.SetSpriteAsset(P::ReadString(p, "spriteAsset", t.spriteAsset()));
        t.SetOutlineWidth(P::ReadFloat(p, "outlineWidth", t.outlineWidth()));
        // Set only when the key is present, so a text whose template gives no outline colour never
        // has SetOutlineColor called on it.
        if (p.is_object() && p.contains("outlineColor")) {
            t.SetOutlineColor(readColor(p, "outlineColor", Color::Black()));
        }
    });
    // A button has no keys of its own beyond the selectable ones.
    factory.Register<Button>("Platform.UI.Button", [](Button& b, const json& p) { readSelectable(b, p); });
    factory.Register<Toggle>("Platform.UI.Toggle", [](Toggle& t, const json& p) {
        readSelectable(t, p);
        t.SetIsOnWithoutNotify(P::ReadBool(p, "isOn", t.isOn()));
        t.SetGraphicPath(P::ReadString(p, "graphic", ""));
        t.SetGroupPath(P::ReadString(p, "group", ""));
    });
    factory.Register<ToggleGroup>("Platform.UI.ToggleGroup", [](ToggleGroup& g, const json& p) {
        g.SetAllowSwitchOff(P::ReadBool(p, "allowSwitchOff", g.allowSwitchOff()));
    });
    factory.Register<Slider>("Platform.UI.Slider", [](Slider& s, const json& p) {
        readSelectable(s, p);
        // Both ends go in together, each falling back on its own: a template with only maxValue 10
        // on a slider whose minimum is 0 calls SetRange(0, 10).
        s.SetRange(P::ReadFloat(p, "minValue", s.minValue()), P::ReadFloat(p, "maxValue", s.maxValue()));
        s.SetWholeNumbers(P::ReadBool(p, "wholeNumbers", s.wholeNumbers()));
        s.SetDirection(
            readEnum(p, "direction", s.direction(),
                     std::array<const char*, 4>{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}));
        // Comes after the range and the whole-number setting, so the value is handed to a slider
        // that already has the template's limits. Keep this order when adding keys.
        s.SetValueWithoutNotify(P::ReadFloat(p, "value", s.value()));
        s.SetFillRectPath(P::ReadString(p, "fillRect", ""));
        s.SetHandleRectPath(P::ReadString(p, "handleRect", ""));
    });
    factory.Register<InputField>("Platform.UI.InputField", [](InputField& f, const json& p) {
        readSelectable(f, p);
        // The limit is set ahead of the text, so the text reaches a field that already carries the
        // template's limit.
        f.SetCharacterLimit(P::ReadInt(p, "characterLimit", f.characterLimit()));
        f.SetTextWithoutNotify(P::ReadString(p, "text", f.text()));
        f.SetTextComponentPath(P::ReadString(p, "textComponent", ""));
        f.SetPlaceholderPath(P::ReadString(p, "placeholder", ""));
    });
    factory.Register<Dropdown>("Platform.UI.Dropdown", [](Dropdown& d, const json& p) {
        readSelectable(d, p);
        d.SetCaptionTextPath(P::ReadString(p, "captionText", ""));
        d.SetTemplatePath(P::ReadString(p, "template", ""));
        // Without the key the present options stay, whereas an empty list replaces them with none.
        if (p.is_object() && p.contains("options")) {
            if (!p["options"].is_array()) {
                throw TemplateError("property 'options' must be a list of texts");
            }
            // Collected in a local list first: an entry that is not a text throws before
            // SetOptions, so the dropdown never ends up with part of a list.
            std::vector<std::string> options;
            for (const auto& o : p["options"]) {
                if (!o.is_string()) {
                    throw TemplateError("property 'options' must be a list of texts");
                }
                options.push_back(o.get<std::string>());
            }
            d.SetOptions(std::move(options));
        }
        // Read after the options, because the value is an index that belongs to the new list, and
        // the fallback d.value() is then whatever the dropdown holds once they are in place.
        d.SetValueWithoutNotify(P::ReadInt(p, "value", d.value()));
    });
    factory.Register<ScrollRect>("Platform.UI.ScrollRect", [](ScrollRect& s, const json& p) {
        s.SetContentPath(P::ReadString(p, "content", ""));
        s.SetViewportPath(P::ReadString(p, "viewport", ""));
        s.SetHorizontal(P::ReadBool(p, "horizontal", s.horizontal()));
        s.SetVertical(P::ReadBool(p, "vertical", s.vertical()));
        s.SetScrollSensitivity(P::ReadFloat(p, "scrollSensitivity", s.scrollSensitivity()));
    });
    factory.Register<HorizontalLayoutGroup>("Platform.UI.HorizontalLayoutGroup",
                                            [](HorizontalLayoutGroup& g, const json& p) { readLayoutGroup(g, p); });
    factory.Register<VerticalLayoutGroup>("Platform.UI.VerticalLayoutGroup",
                                          [](VerticalLayoutGroup& g, const json& p) { readLayoutGroup(g, p); });
    factory.Register<LayoutElement>("Platform.UI.LayoutElement", [](LayoutElement& e, const json& p) {
        e.ignoreLayout = P::ReadBool(p, "ignoreLayout", e.ignoreLayout);
        e.minWidth = P::ReadFloat(p, "minWidth", e.minWidth);
        e.minHeight = P::ReadFloat(p, "minHeight", e.minHeight);
        e.preferredWidth = P::ReadFloat(p, "preferredWidth", e.preferredWidth);
        e.preferredHeight = P::ReadFloat(p, "preferredHeight", e.preferredHeight);
        e.flexibleWidth = P::ReadFloat(p, "flexibleWidth", e.flexibleWidth);
        e.flexibleHeight = P::ReadFloat(p, "flexibleHeight", e.flexibleHeight);
    });
    factory.Register<ContentSizeFitter>("Platform.UI.ContentSizeFitter", [](ContentSizeFitter& f, const json& p) {
        // One table serves both axes, so horizontalFit and verticalFit accept the same names;
        // "PreferredSize" is index 2 for either.
        constexpr std::array<const char*, 3> modes{"Unconstrained", "MinSize", "PreferredSize"};
        f.horizontalFit = readEnum(p, "horizontalFit", f.horizontalFit.get(), modes);
        f.verticalFit = readEnum(p, "verticalFit", f.verticalFit.get(), modes);
    });
    factory.Register<LoopListView>("Platform.UI.LoopListView", [](LoopListView& l, const json& p) {
        l.SetArrangement(
            readEnum(p, "arrangement", l.arrangement(), std::array<const char*, 2>{"TopToBottom", "LeftToRight"}));
        l.SetItemSpacing(P::ReadFloat(p, "itemSpacing", l.itemSpacing()));
        l.SetColumns(P::ReadInt(p, "columns", l.columns()));
    });
    factory.Register<LoopListViewItem>("Platform.UI.LoopListViewItem");
    factory.Register<DemoPanel>("Platform.UI.Demo.DemoPanel", [](DemoPanel& d, const json& p) {
        d.SetRowCount(P::ReadInt(p, "rowCount", d.rowCount()));
    });
}

} // namespace Platform::UI
