// Every form of the form registry can be read at the reference resolution (1280 x 720): each is
// opened with its shipped template on a running fixture game, as its openers open it, and its
// drawn tree is checked as the player sees it (clipped by its masks):
// - a form that covers another draws an opaque panel under everything it shows;
// - no two of its buttons overlap;
// - every button shows a label or an icon;
// - every text, in each of its colours, can be read on the panel it lies on (an outlined text on
//   its outline; a see-through text, such as a map's region names, is a watermark and is left out);
// - every text outside a scrolled list fits its box;
// - nothing it draws lies outside the screen.
// Each fault names the form and the object's path in it.
#include "EveryFormTestSupport.h"

#include "HotfixGamePlay/Items/ShopStore.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/Engine/Screen.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ScrollRect.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace {

using namespace EveryFormTests;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Rect;

// Screen pixels a rectangle may stick out or two buttons may touch by (rounding of the layout).
constexpr float kTolerance = 1.0f;
// The lowest contrast ratio of a text against what lies under it (the ratio large text needs to be
// read).
constexpr float kTextContrast = 3.0f;
// A text drawn more see-through than this is a watermark, not meant to stand out.
constexpr float kWatermarkAlpha = 0.75f;

// The forms that float over the game without covering it: notices (toasts, tips), the loading
// views, the click effect, and the screens that lie under everything else.
bool CoversAnother(const ConstantUI::UIFormInfo& info)
{
    return info.UIGroupName == ConstantUI::EUIGroupName::PopUI && !info.AllowMultiInstance;
}

struct Drawn
{
    std::shared_ptr<GameObject> object;
    std::string path;
    Rect rect;             // screen pixels, y up, clipped by the masks above it
    size_t order = 0;      // preorder: what is drawn earlier comes first
    bool scrolled = false; // inside a scrolled list
    float alpha = 1.0f;    // the canvas groups' alpha
};

std::optional<Rect> Intersect(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) {
        return std::nullopt;
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

bool Contains(const Rect& outer, const Rect& inner)
{
    return inner.x >= outer.x - kTolerance && inner.y >= outer.y - kTolerance &&
           inner.xMax() <= outer.xMax() + kTolerance && inner.yMax() <= outer.yMax() + kTolerance;
}

bool IsAncestor(const GameObject& ancestor, const GameObject& object)
{
    for (auto p = object.parent(); p; p = p->parent()) {
        if (p.get() == &ancestor) {
            return true;
        }
    }
    return false;
}

std::string Describe(const Rect& r)
{
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return out.str();
}

// What a form draws, walked in draw order.
class FormWalk
{
public:
    std::vector<Drawn> images, buttons, texts;

    void Walk(const std::shared_ptr<GameObject>& node, const std::string& path, std::optional<Rect> clip, bool scrolled,
              float alpha)
    {
        if (!node->activeInHierarchy()) {
            return;
        }
        auto rt = std::dynamic_pointer_cast<Platform::Engine::RectTransform>(node->transform());
        if (!rt) {
            return;
        }
        const Rect world = Platform::UI::WorldRectOf(*rt);
        if (auto group = node->GetComponent<Platform::UI::CanvasGroup>(); group && group->enabled()) {
            alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
        }
        const size_t order = m_Order++;
        std::optional<Rect> shown = clip ? Intersect(*clip, world) : std::optional<Rect>(world);
        if (shown && alpha > 0.0f) {
            Drawn d{node, path, *shown, order, scrolled, alpha};
            if (auto image = node->GetComponent<Platform::UI::Image>(); image && image->enabled()) {
                images.push_back(d);
            }
            if (auto button = node->GetComponent<Platform::UI::Button>(); button && button->enabled()) {
                buttons.push_back(d);
            }
            if (auto text = node->GetComponent<Platform::UI::Text>();
                text && text->enabled() && !Trimmed(text->plainText()).empty()) {
                texts.push_back(d);
            }
        }
        if (node->GetComponent<Platform::UI::RectMask2D>()) {
            clip = clip ? Intersect(*clip, world).value_or(Rect{world.x, world.y, 0, 0}) : world;
        }
        if (node->GetComponent<Platform::UI::ScrollRect>()) {
            scrolled = true;
        }
        for (const auto& child : node->children()) {
            Walk(child, path + "/" + child->name(), clip, scrolled, alpha);
        }
    }

    static std::string Trimmed(const std::string& text)
    {
        const auto first = text.find_first_not_of(" \t\n");
        return first == std::string::npos ? std::string()
                                          : text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
    }

private:
    size_t m_Order = 0;
};

Color DrawnColor(const Platform::UI::Graphic& graphic, float alpha)
{
    return graphic.DrawColor(alpha);
}

class FormLayoutCheckTest : public EveryFormTest
{
protected:
    void SetUp() override
    {
        EveryFormTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The shop has restocked (a new game's shops have nothing until their first restock), so
        // its goods cards show.
        Game->lifeShops()->GetShopStore(10104)->Refresh(HotfixGamePlay::Life::TimeSpan{0, 3}, 0.8f, 1.3f);
    }

    // The faults of the open form `id`, one line each.
    std::vector<std::string> Faults(EUIFormId id, const ConstantUI::UIFormInfo& info)
    {
        std::vector<std::string> faults;
        auto form = UIExtension::GetUIForm(*UI, id);
        auto root = form ? form->gameObject() : nullptr;
        if (!root) {
            return {"the form is not open"};
        }
        FormWalk walk;
        walk.Walk(root, root->name(), std::nullopt, false, 1.0f);
        const Rect screen{0, 0, static_cast<float>(Platform::Engine::Screen::width()),
                          static_cast<float>(Platform::Engine::Screen::height())};

        // Everything it draws lies on the screen.
        std::set<std::string> outside;
        for (const auto* list : {&walk.images, &walk.buttons, &walk.texts}) {
            for (const Drawn& d : *list) {
                if (!Contains(screen, d.rect) && outside.insert(d.path).second) {
                    faults.push_back(d.path + " lies outside the screen: " + Describe(d.rect));
                }
            }
        }
        // A button over the whole screen is the form's backdrop, which takes the clicks beside its
        // panel; the checks of buttons are about the ones on the panel.
        std::erase_if(walk.buttons, [&](const Drawn& b) { return Contains(b.rect, screen); });

        // An opaque panel under each button and text of a form that covers another.
        if (CoversAnother(info)) {
            auto onPanel = [&](const Drawn& d) {
                return std::any_of(walk.images.begin(), walk.images.end(), [&](const Drawn& panel) {
                    auto image = panel.object->GetComponent<Platform::UI::Image>();
                    return panel.order < d.order && DrawnColor(*image, panel.alpha).a >= 0.99f &&
                           Contains(panel.rect, d.rect);
                });
            };
            for (const auto* list : {&walk.buttons, &walk.texts}) {
                for (const Drawn& d : *list) {
                    if (!onPanel(d)) {
                        faults.push_back(d.path + " lies on no opaque panel: what the form covers shows through");
                    }
                }
            }
        }

        // No two buttons overlap.
        for (size_t i = 0; i < walk.buttons.size(); ++i) {
            for (size_t j = i + 1; j < walk.buttons.size(); ++j) {
                const Drawn& a = walk.buttons[i];
                const Drawn& b = walk.buttons[j];
                if (IsAncestor(*a.object, *b.object) || IsAncestor(*b.object, *a.object)) {
                    continue;
                }
                auto both = Intersect(a.rect, b.rect);
                if (both && both->width > kTolerance && both->height > kTolerance) {
                    faults.push_back(a.path + " and " + b.path + " overlap: " + Describe(*both));
                }
            }
        }

        // Every button shows a label or an icon (whether the label reads is the texts' check below).
        for (const Drawn& b : walk.buttons) {
            const bool icon = std::any_of(walk.images.begin(), walk.images.end(), [&](const Drawn& d) {
                auto image = d.object->GetComponent<Platform::UI::Image>();
                return (d.object == b.object || IsAncestor(*b.object, *d.object)) && image->sprite() &&
                       Intersect(d.rect, b.rect);
            });
            const bool label = std::any_of(walk.texts.begin(), walk.texts.end(), [&](const Drawn& t) {
                return (t.object == b.object || IsAncestor(*b.object, *t.object)) && Intersect(t.rect, b.rect);
            });
            if (!label && !icon) {
                faults.push_back(b.path + " shows neither a label nor an icon");
            }
        }

        // Every text reads on the panel under it, each run in its own colour: the colour under the
        // text's middle is what the images drawn before it make there, from the last opaque one up
        // (unknown under a picture, or where nothing opaque lies, as over the game behind a notice).
        for (const Drawn& t : walk.texts) {
            const Platform::Engine::Vector2 middle{t.rect.x + t.rect.width / 2, t.rect.y + t.rect.height / 2};
            std::optional<Color> back;
            for (const Drawn& d : walk.images) {
                if (d.order >= t.order || !Contains(d.rect, Rect{middle.x, middle.y, 0, 0})) {
                    continue;
                }
                auto image = d.object->GetComponent<Platform::UI::Image>();
                const Color c = DrawnColor(*image, d.alpha);
                if (image->sprite()) {
                    back.reset();
                } else if (c.a >= 0.99f) {
                    back = c.WithAlpha(1.0f);
                } else if (back) {
                    back = Color::Lerp(*back, c.WithAlpha(1.0f), c.a);
                }
            }
            if (!back) {
                continue;
            }
            auto text = t.object->GetComponent<Platform::UI::Text>();
            for (const auto& run : text->document().runs) {
                if (run.sprite >= 0 || FormWalk::Trimmed(run.text).empty()) {
                    continue;
                }
                Color fill = run.color ? run.color->WithAlpha(run.color->a * text->color().a) : text->color();
                fill = fill * text->tint();
                if (fill.a < kWatermarkAlpha) {
                    continue;
                }
                const Color shown = Color::Lerp(*back, fill.WithAlpha(1.0f), fill.a * t.alpha);
                float contrast = Color::ContrastRatio(shown, *back);
                if (text->outlineWidth() > 0.0f) {
                    contrast = std::max(contrast, Color::ContrastRatio(shown, text->OutlineColorFor(fill)));
                }
                if (contrast < kTextContrast) {
                    std::ostringstream ratio;
                    ratio.precision(2);
                    ratio << contrast;
                    faults.push_back(t.path + ": '" + FormWalk::Trimmed(run.text) + "' (" + fill.ToHex() + " on " +
                                     back->ToHex() + ") can hardly be read (contrast " + ratio.str() + ")");
                }
            }
        }

        // Every text outside a scrolled list fits its box.
        for (const Drawn& t : walk.texts) {
            auto text = t.object->GetComponent<Platform::UI::Text>();
            if (!t.scrolled && !text->FitsBox()) {
                faults.push_back(t.path + " does not fit its box " + Describe(t.rect) + ": '" + text->plainText() +
                                 "'");
            }
        }
        return faults;
    }
};

TEST_F(FormLayoutCheckTest, EveryFormCanBeReadAtTheReferenceResolution)
{
    if (!Platform::UI::FontLibrary::Instance().Available()) {
        GTEST_SKIP() << "no CJK font installed";
    }
    ASSERT_EQ(Platform::Engine::Screen::width(), 1280);
    ASSERT_EQ(Platform::Engine::Screen::height(), 720);
    for (const auto& [id, info] : ConstantUI::uiForms()) {
        const std::string name(ConstantUI::FormIdName(id));
        SCOPED_TRACE(name);
        CloseAll();
        UIExtension::OpenUIForm(*UI, id, Argument(id));
        Frames(5);
        for (const std::string& fault : Faults(id, *info)) {
            ADD_FAILURE() << name << ": " << fault;
        }
    }
    CloseAll();
}

} // namespace
