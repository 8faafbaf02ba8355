// The forms' button: counted clicks, long press, per-pointer-button events, multi-graphic tint
// and button sounds.
#include "Main.Runtime/UI/UIButtonSuper.h"

#include "Platform/UI/Events/EventSystem.h"

#include "Main.Runtime/Base/GameEntryMain.h"
#include "Main.Runtime/UI/MultiImageTargetGraphics.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Time.h"
#include "Platform/Framework/Sound/SoundComponent.h"
#include "Platform/Framework/Template/ComponentFactory.h"
#include "Platform/UI/UIComponentTypes.h"

namespace Main::Runtime {

using nlohmann::json;
using Platform::UI::PointerButton;
using Platform::UI::PointerEventData;
namespace P = Platform::Framework::TemplateProperties;

namespace {

// Turns pointer events into counted clicks, long presses, sounds and a shared tint. The press and
// click handlers mostly record state: which pointer holds the button, for how long, and how many
// clicks wait. Update reads that state and raises the click, double-click and press events. An
// idle button parks its Update, so a handler that records a press or a click must unpark it. Drags
// go to the button's own callbacks or, when it has none, to a handler above it.
template <typename E>
E readEnumIndex(const json& p, const char* key, E fallback, std::initializer_list<const char*> names)
{
    if (!p.is_object() || !p.contains(key)) {
        return fallback;
    }
    const std::string value = P::ReadString(p, key, "");
    // The position in the list becomes the enum's value, so the names must stand in the enum's
    // order: "Click" in the sound list below is index 2.
    int i = 0;
    for (const char* n : names) {
        if (value == n) {
            return static_cast<E>(i);
        }
        ++i;
    }
    // Only an absent key gives the fallback; a key with an unlisted name stops the reading.
    throw Platform::Framework::TemplateError(std::string("property '") + key + "': '" + value + "' is not known");
}

} // namespace

void UIButtonSuper::ReadProperties(UIButtonSuper& b, const json& p)
{
    Platform::UI::UIComponentTypes::ReadSelectable(b, p);
    // Each read passes the current value as its fallback, so a template needs to name only what
    // differs from the defaults.
    b.m_CanClick = P::ReadBool(p, "m_CanClick", b.m_CanClick);
    b.m_CanDoubleClick = P::ReadBool(p, "m_CanDoubleClick", b.m_CanDoubleClick);
    b.m_DoubleClickIntervalTime = P::ReadFloat(p, "m_DoubleClickIntervalTime", b.m_DoubleClickIntervalTime);
    b.m_CanLongPress = P::ReadBool(p, "m_CanLongPress", b.m_CanLongPress);
    b.m_ResponseOnceByPress = P::ReadBool(p, "m_ResponseOnceByPress", b.m_ResponseOnceByPress);
    b.m_LongPressDurationTime = P::ReadFloat(p, "m_LongPressDurationTime", b.m_LongPressDurationTime);
    if (p.is_object() && p.contains("m_ButtonUISounds")) {
        if (!p["m_ButtonUISounds"].is_array()) {
            throw Platform::Framework::TemplateError("property 'm_ButtonUISounds' must be a list");
        }
        // Built aside and moved in at the end: if a cell throws, the button keeps its earlier
        // sounds. A list that is present replaces the old one whole, and an empty list leaves the
        // button silent.
        std::vector<ButtonSoundCell> cells;
        for (const auto& c : p["m_ButtonUISounds"]) {
            ButtonSoundCell cell;
            cell.ButtonSoundAssetType =
                readEnumIndex(c, "ButtonSoundAssetType", cell.ButtonSoundAssetType, {"Hotfix", "Packed"});
            cell.ButtonSoundType = readEnumIndex(c, "ButtonSoundType", cell.ButtonSoundType,
                                                 {"Down", "Up", "Click", "Enter", "Exit", "Drag"});
            cell.ButtonUISoundID = P::ReadInt(c, "ButtonUISoundID", cell.ButtonUISoundID);
            cell.ButtonSoundName = P::ReadString(c, "ButtonSoundName", cell.ButtonSoundName);
            cell.ButtonUISoundAssetGroup = P::ReadString(c, "ButtonUISoundAssetGroup", cell.ButtonUISoundAssetGroup);
            cells.push_back(std::move(cell));
        }
        b.m_ButtonUISounds = std::move(cells);
    }
}

// Only the settings are carried over. The press state, the click count, the press and double-click
// events and the drag callbacks start afresh in the copy.
UIButtonSuper::UIButtonSuper(const UIButtonSuper& other)
    : Platform::UI::Button(other), m_ButtonUISounds(other.m_ButtonUISounds), m_CanClick(other.m_CanClick),
      m_CanDoubleClick(other.m_CanDoubleClick), m_DoubleClickIntervalTime(other.m_DoubleClickIntervalTime),
      m_CanLongPress(other.m_CanLongPress), m_ResponseOnceByPress(other.m_ResponseOnceByPress),
      m_LongPressDurationTime(other.m_LongPressDurationTime)
{
}

const ButtonSoundCell* UIButtonSuper::GetButtonSound(ButtonSoundType type) const
{
    // The first cell of a type wins; later ones of the same type are not reached. The pointer
    // refers into the list, so it must not be kept across a change of the list.
    for (const auto& cell : m_ButtonUISounds) {
        if (cell.ButtonSoundType == type) {
            return &cell;
        }
    }
    return nullptr;
}

std::string UIButtonSuper::SoundAssetPath(const ButtonSoundCell& cell)
{
    // Example: a Packed cell with group "Main" and name "tap.wav" gives
    // "Assets/Zarn/AssetsPacked/Main/Sounds/tap.wav". The name is added as it stands.
    std::string path = cell.ButtonSoundAssetType == ButtonSoundAssetType::Packed ? "Assets/Zarn/AssetsPacked/"
                                                                                 : "Assets/Zarn/AssetsHotfix/";
    path += cell.ButtonUISoundAssetGroup;
    path += "/Sounds/";
    path += cell.ButtonSoundName;
    return path;
}

void UIButtonSuper::PlayButtonSound(ButtonSoundType type)
{
    const ButtonSoundCell* cell = GetButtonSound(type);
    if (!cell) {
        return;
    }
    auto sound = GameEntryMain::Sound();
    if (!sound) {
        return;
    }
    // The group is made by the first button that plays a sound, and the check keeps later ones
    // from adding it again.
    if (!sound->HasSoundGroup(kSoundGroup)) {
        sound->AddSoundGroup(kSoundGroup, kSoundAgents);
    }
    Platform::Framework::PlaySoundParams params;
    params.Loop = false;
    params.Priority = kSoundPriority;
    params.VolumeInSoundGroup = 1.0f;
    params.SpatialBlend = 0.0f;
    sound->PlaySound(SoundAssetPath(*cell), kSoundGroup, kSoundLoadPriority, params);
}

void UIButtonSuper::OnPointerEnter(PointerEventData& data)
{
    Platform::UI::Button::OnPointerEnter(data);
    if (IsInteractable()) {
        PlayButtonSound(ButtonSoundType::Enter);
    }
}

void UIButtonSuper::OnPointerDown(PointerEventData& data)
{
    Platform::UI::Button::OnPointerDown(data);
    // Mouse buttons other than the primary one (ids below -1) do not hold the button; a second
    // finger is ignored while one holds it.
    if (!IsInteractable() || data.pointerId < -1 || fingerId != kNoPointer) {
        return;
    }
    fingerId = static_cast<int>(data.pointerId);
    isDownExit = false;
    // Long presses are timed from this press, so time left from an earlier hold must not count.
    downTime = 0.0f;
    // A copy, because Update needs the pointer button in later frames, after this event has ended.
    pointerDownEventData = data;
    isDown = true;
    // A parked Update would not see isDown, and no long press would be timed.
    SetUpdateParked(false);
    PlayButtonSound(ButtonSoundType::Down);
}

void UIButtonSuper::OnPointerUp(PointerEventData& data)
{
    Platform::UI::Button::OnPointerUp(data);
    // Only the pointer that took the button can release it; another finger lifting here changes
    // nothing.
    if (!IsInteractable() || data.pointerId != fingerId) {
        return;
    }
    isDown = false;
    isPress = false;
    pointerDownEventData.reset();
    fingerId = kNoPointer;
    isDownExit = true;
    PlayButtonSound(ButtonSoundType::Up);
}

void UIButtonSuper::OnPointerExit(PointerEventData& data)
{
    Platform::UI::Button::OnPointerExit(data);
    if (!IsInteractable() || data.pointerId != fingerId) {
        return;
    }
    // isDown and fingerId stay set: leaving the button does not release it.
    isPress = false;
    isDownExit = true;
    PlayButtonSound(ButtonSoundType::Exit);
}

void UIButtonSuper::OnPointerClick(PointerEventData& data)
{
    // The toolkit button's own raising is not used: clicks are counted and raised by Update.
    if (!IsInteractable()) {
        return;
    }
    // A release drops the stored event, so the click stores its own; perButtonAction needs it to
    // tell left from right when Update raises the click.
    pointerDownEventData = data;
    if (isPress) {
        // The click that ends a long press is not counted.
        isPress = false;
    } else {
        ++clickTimes;
        SetUpdateParked(false);
    }
    if (m_CanClick) {
        PlayButtonSound(ButtonSoundType::Click);
    }
}

// A submit does nothing here; clicks are counted from pointer clicks alone.
void UIButtonSuper::OnSubmit(Platform::UI::BaseEventData&)
{
}

bool UIButtonSuper::takesDrags() const
{
    // One callback is enough to claim the whole drag: with only onDrag set, the begin and the end
    // are swallowed and nothing is handed on.
    return onBeginDrag || onDrag || onEndDrag;
}

template <typename T> T* UIButtonSuper::dragHandlerAbove() const
{
    auto go = gameObject();
    auto parent = go ? go->parent() : nullptr;
    // The search starts at the parent because this button handles drags too and would otherwise
    // find itself.
    return parent ? Platform::UI::EventSystem::GetEventHandler<T>(parent.get()) : nullptr;
}

void UIButtonSuper::OnBeginDrag(PointerEventData& data)
{
    if (takesDrags()) {
        if (onBeginDrag) {
            onBeginDrag(data);
        }
        return;
    }
    // A button that does nothing with a drag hands it to what lies under it (the map it marks a
    // city on, the list it is a row of), and the press becomes that drag: no click follows it.
    m_PassedDrag.reset();
    if (auto* above = dragHandlerAbove<Platform::UI::IBeginDragHandler>()) {
        data.eligibleForClick = false;
        // Held weakly, since the receiver may be destroyed during the drag; the later calls then
        // find nothing and stop. A handler that is not a component gets the begin only.
        if (auto* component = dynamic_cast<Platform::Engine::Component*>(above)) {
            m_PassedDrag = component->weak_from_this();
        }
        above->OnBeginDrag(data);
    }
}

void UIButtonSuper::OnDrag(PointerEventData& data)
{
    // Asked for on each drag event, whether the button keeps the drag or hands it on.
    PlayButtonSound(ButtonSoundType::Drag);
    if (takesDrags()) {
        if (onDrag) {
            onDrag(data);
        }
        return;
    }
    if (auto held = m_PassedDrag.lock()) {
        // The receiver was found by its begin interface and need not have this one, hence the
        // cast.
        if (auto* drag = dynamic_cast<Platform::UI::IDragHandler*>(held.get())) {
            drag->OnDrag(data);
        }
    }
}

void UIButtonSuper::OnEndDrag(PointerEventData& data)
{
    if (takesDrags()) {
        if (onEndDrag) {
            onEndDrag(data);
        }
        return;
    }
    auto held = m_PassedDrag.lock();
    // Cleared before the call, so the hand-over ends even when the receiver has no end handler;
    // the local pointer keeps the receiver alive meanwhile.
    m_PassedDrag.reset();
    if (held) {
        if (auto* end = dynamic_cast<Platform::UI::IEndDragHandler*>(held.get())) {
            end->OnEndDrag(data);
        }
    }
}

void UIButtonSuper::OnDisable()
{
    Platform::UI::Button::OnDisable();
    // A button switched off while held may get no release. A fingerId left over would make
    // OnPointerDown refuse later presses, and a count left over would raise an old click once the
    // button is enabled again.
    isDown = false;
    isPress = false;
    isDownExit = false;
    downTime = 0.0f;
    fingerId = kNoPointer;
    clickTimes = 0;
}

void UIButtonSuper::perButtonAction(Platform::UI::UIEvent<>& left, Platform::UI::UIEvent<>& right)
{
    if (!pointerDownEventData) {
        return;
    }
    // Any other button, the middle one for instance, raises neither side; the caller has already
    // raised the general event.
    if (pointerDownEventData->button == PointerButton::Left) {
        left.Invoke();
    } else if (pointerDownEventData->button == PointerButton::Right) {
        right.Invoke();
    }
}

void UIButtonSuper::Update()
{
    // Nothing held and no click counted: nothing to do, and the button leaves the frame's calls
    // until a pointer presses or clicks it (in the input stage, before this frame's calls).
    if (!isDown && clickTimes < 1) {
        SetUpdateParked(true);
        return;
    }
    // While the button is not interactable the hold time and the click count stand still, and
    // nothing is raised.
    if (!IsInteractable()) {
        return;
    }
    const float dt = Platform::Engine::Time::deltaTime();
    if (isDown) {
        // While the button is held the counted clicks wait: a tap of a second finger is raised
        // together with the first finger's click once it lets go.
        if (!m_CanLongPress || (m_ResponseOnceByPress && isPress)) {
            return;
        }
        downTime += dt;
        // Example with a duration of 1.0 and frames of 0.25: four frames reach 1.0, which is not
        // past the limit, and the fifth raises the press at 1.25. downTime is not reset, so the
        // press repeats each frame from then on unless m_ResponseOnceByPress stops it above.
        if (downTime > m_LongPressDurationTime) {
            isPress = true;
            m_OnPress.Invoke();
            perButtonAction(m_OnPressLeft, m_OnPressRight);
        }
    }
    if (clickTimes < 1) {
        return;
    }
    // With either feature on, a single click has to wait out the interval, since another click may
    // still follow.
    if (m_CanLongPress || m_CanDoubleClick) {
        clickIntervalTime += dt;
        // Example with an interval of 0.5 and frames of 0.25, counting from 0: the second frame
        // decides. One click by then raises onClick; two or more raise one double click. A further
        // click adds to the count but does not restart the interval.
        if (clickIntervalTime >= m_DoubleClickIntervalTime) {
            if (clickTimes < 2) {
                if (m_CanClick) {
                    onClick().Invoke();
                    perButtonAction(m_OnClickLeft, m_OnClickRight);
                }
            } else if (m_CanDoubleClick) {
                m_OnDoubleClick.Invoke();
                perButtonAction(m_OnDoubleClickLeft, m_OnDoubleClickRight);
            }
            clickIntervalTime = 0.0f;
            clickTimes = 0;
        }
    } else if (m_CanClick) {
        // Nothing to wait for, so the click goes out in the first Update that gets here; several
        // clicks counted before it raise a single onClick.
        onClick().Invoke();
        perButtonAction(m_OnClickLeft, m_OnClickRight);
        clickTimes = 0;
    } else {
        // Neither clicks nor the counting features: the count is dropped once the interval passed.
        clickIntervalTime += dt;
        if (clickIntervalTime >= m_DoubleClickIntervalTime) {
            clickIntervalTime = 0.0f;
            clickTimes = 0;
        }
    }
}

void UIButtonSuper::DoStateTransition(SelectionState state, bool instant)
{
    // Looked up on the first transition and kept; while none is found, each transition looks
    // again.
    if (!targetGraphics) {
        if (auto go = gameObject()) {
            targetGraphics = go->GetComponent<MultiImageTargetGraphics>();
        }
    }
    // Taken anew on each transition, so graphics that the other component finds when it wakes are
    // picked up afterwards.
    graphics =
        targetGraphics ? targetGraphics->GetTargetGraphics() : std::vector<std::shared_ptr<Platform::UI::Graphic>>{};
    // Without a list the toolkit button's own transition runs; with one it is skipped, and only
    // the listed graphics are tinted.
    if (graphics.empty()) {
        Platform::UI::Button::DoStateTransition(state, instant);
        return;
    }
    Platform::Engine::Color color = Platform::Engine::Color::White();
    const auto& block = colors();
    switch (state) {
    case SelectionState::Normal:
        color = block.normalColor;
        break;
    case SelectionState::Highlighted:
        color = block.highlightedColor;
        break;
    case SelectionState::Pressed:
        color = block.pressedColor;
        break;
    case SelectionState::Selected:
        color = block.selectedColor;
        break;
    case SelectionState::Disabled:
        color = block.disabledColor;
        break;
    }
    for (const auto& graphic : graphics) {
        if (graphic) {
            // An instant change is a fade of zero length; otherwise all the graphics share one
            // duration and change together.
            graphic->CrossFadeColor(color, instant ? 0.0f : block.fadeDuration);
        }
    }
}

} // namespace Main::Runtime
