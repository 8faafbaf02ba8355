// The stored form of a queued event.
#include "HotfixGamePlay/Life/GameForecastedEvent.h"

#include "HotfixGamePlay/Life/ObjectSaveJson.h"

namespace HotfixGamePlay::Life {

using HotfixFramework::Runtime::Json::JsonValue;

// The env needs its own pair of functions because its values are wrapped with their types by
// ObjectSaveJson.
void GameForecastedEvent::DescribeSave(HotfixFramework::Runtime::Json::SaveFields<GameForecastedEvent>& f)
{
    f.Field("id", &GameForecastedEvent::id)
        .Custom(
            "env",
            [](GameForecastedEvent& e) -> JsonValue {
                return e.env ? ObjectSaveJson::WriteEnv(*e.env, "GameForecastedEvent.env") : JsonValue(nullptr);
            },
            [](GameForecastedEvent& e, const JsonValue& json, const std::string& path) {
                // A JSON null becomes a null pointer, not an empty map, and the path is handed on
                // to the reader for the nested values.
                e.env = json.is_null() ? nullptr : ObjectSaveJson::ReadEnv(json, path);
            });
}

} // namespace HotfixGamePlay::Life
