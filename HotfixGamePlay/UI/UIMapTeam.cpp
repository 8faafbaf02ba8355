// A team marker of the world map.
#include "HotfixGamePlay/UI/UIMapTeam.h"

#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/UI/UIMapCity.h"
#include "HotfixGamePlay/UI/UIMapPanel.h"
#include "HotfixGamePlay/UI/UIMapRoad.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace HotfixGamePlay::UI {

// Keeps a marker on the map where its team is and turns a click into the team menu command. Each
// Update runs UpdatePosition, which asks the bound panel for the city or road markers, keeps the
// transforms it found in m_Placing, and reads the journey's progress afresh. Until both BindTeam
// and BindMapView have been called, placing does nothing. Awake hooks the button, whose click ends
// in onTeamClick.
void UIMapTeam::Awake()
{
    btn = GetComponentInChildren<Main::Runtime::UIButtonSuper>(true);
    if (btn) {
        // The marker holds the button and the button holds this listener, so a shared pointer here
        // would make a cycle that keeps the marker alive.
        std::weak_ptr<UIMapTeam> weak = std::static_pointer_cast<UIMapTeam>(shared_from_this());
        btn->onClick().AddListener([weak]() {
            if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                self->onTeamClick();
            }
        });
    }
}

void UIMapTeam::Update()
{
    UpdatePosition();
}

void UIMapTeam::UpdatePosition()
{
    auto view = map.lock();
    if (!team || !view) {
        return;
    }
    Platform::Engine::Transform* own = transformPtr();
    if (own == nullptr) {
        return;
    }
    const auto moveTo = [own](Platform::Engine::Vector3 world) {
        // Left alone when it stands there already, so a resting team costs the UI no layout pass.
        const auto now = own->position();
        if (std::abs(now.x - world.x) > 0.001f || std::abs(now.y - world.y) > 0.001f) {
            // Only x and y follow the map; the marker keeps its own z.
            own->SetPosition({world.x, world.y, now.z});
        }
    };
    const auto transformOf = [](const std::shared_ptr<UIMapCity>& city) { return city ? city->transform() : nullptr; };
    if (team->curPlace) {
        // A city without a marker is remembered too, with a null At, so the lookup is not repeated
        // each frame and placing falls through to the road.
        if (m_Placing.View != view.get() || m_Placing.Place != team->curPlace) {
            m_Placing = Placing{view.get(), team->curPlace, nullptr, transformOf(view->FindMapCity(team->curPlace)),
                                nullptr,    nullptr};
        }
        if (m_Placing.At) {
            moveTo(m_Placing.At->position());
            return;
        }
    }
    if (!team->curRoad) {
        return;
    }
    // Place is part of this test and is stored with the road. A team that has both a place without
    // a marker and a road therefore matches here and above, and the two blocks do not keep
    // replacing each other's entry.
    if (m_Placing.View != view.get() || m_Placing.Place != team->curPlace || m_Placing.Road != team->curRoad) {
        Placing placing{view.get(), team->curPlace, team->curRoad, nullptr, nullptr, nullptr};
        auto tables = Items::ItemConfig::Tables();
        // Both ends stay null unless the map has a marker for the road itself and the tables are
        // there to resolve its two ids.
        if (view->FindMapRoad(team->curRoad) && tables && tables->TbPlace) {
            placing.From = transformOf(view->FindMapCity(tables->TbPlace->Get(team->curRoad->fromId)));
            placing.To = transformOf(view->FindMapCity(tables->TbPlace->Get(team->curRoad->toId)));
        }
        m_Placing = std::move(placing);
    }
    if (!m_Placing.From || !m_Placing.To) {
        return;
    }
    const auto& road = *team->curRoad;
    // Without a journey for this team the distance stays 0, which puts the marker on the road's
    // first city.
    float travelled = 0.0f;
    auto engine = Life::LifeEngine::GetInstance();
    if (engine && engine->onGoingDartMgr()) {
        if (auto journey = engine->onGoingDartMgr()->getOngoingTask(team)) {
            travelled = journey->curRoadPos;
        }
    }
    // A road of no length is passed at once.
    const float t = road.length > 0.0f ? std::clamp(travelled / road.length, 0.0f, 1.0f) : 1.0f;
    // The ends are read every frame because the cities move when the map is scrolled or zoomed.
    // With a length of 200 and 50 travelled, t is 0.25, so between x = 100 and x = 300 the marker
    // stands at 150.
    const auto a = m_Placing.From->position();
    const auto b = m_Placing.To->position();
    moveTo({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z});
}

void UIMapTeam::onTeamClick()
{
    auto args = std::make_shared<Platform::Core::ObjectList>();
    args->push_back(Platform::Core::Object(team));
    Expression::ExpressionExecutor::Execute("OpenTeamMenu", "", args, nullptr).Forget();
}

} // namespace HotfixGamePlay::UI
