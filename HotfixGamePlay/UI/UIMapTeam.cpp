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

void UIMapTeam::Awake()
{
    btn = GetComponentInChildren<Main::Runtime::UIButtonSuper>(true);
    if (btn) {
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
    const auto moveTo = [this](Platform::Engine::Vector3 world) {
        // Left alone when it stands there already, so a resting team costs the UI no layout pass.
        const auto now = transform()->position();
        if (std::abs(now.x - world.x) > 0.001f || std::abs(now.y - world.y) > 0.001f) {
            transform()->SetPosition({world.x, world.y, now.z});
        }
    };
    if (team->curPlace) {
        if (auto city = view->FindMapCity(team->curPlace)) {
            moveTo(city->transform()->position());
            return;
        }
    }
    if (!team->curRoad || !view->FindMapRoad(team->curRoad)) {
        return;
    }
    const auto& road = *team->curRoad;
    auto tables = Items::ItemConfig::Tables();
    if (!tables || !tables->TbPlace) {
        return;
    }
    auto from = view->FindMapCity(tables->TbPlace->Get(road.fromId));
    auto to = view->FindMapCity(tables->TbPlace->Get(road.toId));
    if (!from || !to) {
        return;
    }
    float travelled = 0.0f;
    auto engine = Life::LifeEngine::GetInstance();
    if (engine && engine->onGoingDartMgr()) {
        if (auto journey = engine->onGoingDartMgr()->getOngoingTask(team)) {
            travelled = journey->curRoadPos;
        }
    }
    // A road of no length is passed at once.
    const float t = road.length > 0.0f ? std::clamp(travelled / road.length, 0.0f, 1.0f) : 1.0f;
    const auto a = from->transform()->position();
    const auto b = to->transform()->position();
    moveTo({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z});
}

void UIMapTeam::onTeamClick()
{
    auto args = std::make_shared<Platform::Core::ObjectList>();
    args->push_back(Platform::Core::Object(team));
    Expression::ExpressionExecutor::Execute("OpenTeamMenu", "", args, nullptr).Forget();
}

} // namespace HotfixGamePlay::UI
