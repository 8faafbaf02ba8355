// Walks the whole command registry as the game builds it (every built-in assembly, in load order)
// against the full list of the game's command names. Commands that are not built yet are listed
// in kStillToCome; the test fails while a name is neither registered nor listed there, when a
// listed name gets registered (take it off the list), and for any registered name not in the game.
#include "App/BuiltInAssemblies.h"
#include "HotfixGamePlay/Expression/CommandResolverHandler.h"
#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"
#include "HotfixGamePlay/Expression/GameCommandNames.h"
#include "Platform/Core/TypeRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using HotfixGamePlay::Expression::CommandResolverHandler;
using HotfixGamePlay::Expression::ExpressionCommandResolver;

const std::vector<std::string>& kAllCommands = HotfixGamePlay::Expression::GameCommandNames();

// Commands whose classes later work brings; every command of the game is built now, so the list is
// empty. Never grow it.
const std::set<std::string> kStillToCome = {};

std::string join(const std::vector<std::string>& names)
{
    std::string out;
    for (const auto& n : names) {
        out += (out.empty() ? "" : ", ") + n;
    }
    return out;
}

TEST(CommandRegistryCompleteness, TheListItselfHasEveryCommandOnce)
{
    EXPECT_EQ(kAllCommands.size(), 122u);
    const std::set<std::string> unique(kAllCommands.begin(), kAllCommands.end());
    EXPECT_EQ(unique.size(), kAllCommands.size());
    for (const auto& name : kStillToCome) {
        EXPECT_TRUE(unique.count(name)) << name << " is listed as still to come but is no command of the game";
    }
}

TEST(CommandRegistryCompleteness, EveryCommandIsRegisteredExactlyOnceOrStillToCome)
{
    Main::Runtime::LoadBuiltInAssemblies();
    ExpressionCommandResolver::Reset();
    ExpressionCommandResolver::Initialize();

    // Each name is the mark of exactly one command class across the loaded assemblies.
    std::map<std::string, std::vector<std::string>> classesByName;
    for (const auto* assembly : Platform::Core::TypeRegistry::Instance().Assemblies()) {
        for (const auto& type : assembly->Types()) {
            if (auto name = type->GetMark(CommandResolverHandler::MarkName)) {
                classesByName[*name].push_back(type->FullName());
            }
        }
    }
    for (const auto& [name, classes] : classesByName) {
        EXPECT_EQ(classes.size(), 1u) << "\"" << name << "\" is the command name of " << join(classes);
    }

    const auto registeredNames = ExpressionCommandResolver::Names();
    const std::set<std::string> registered(registeredNames.begin(), registeredNames.end());
    const std::set<std::string> all(kAllCommands.begin(), kAllCommands.end());

    std::vector<std::string> missing, extra, landed;
    for (const auto& name : kAllCommands) {
        if (!registered.count(name) && !kStillToCome.count(name)) {
            missing.push_back(name);
        }
        if (registered.count(name) && kStillToCome.count(name)) {
            landed.push_back(name);
        }
    }
    for (const auto& name : registeredNames) {
        if (!all.count(name)) {
            extra.push_back(name);
        }
    }
    EXPECT_TRUE(missing.empty()) << "not registered: " << join(missing);
    EXPECT_TRUE(extra.empty()) << "registered but no command of the game: " << join(extra);
    EXPECT_TRUE(landed.empty()) << "registered now, take off the still-to-come list: " << join(landed);

    std::vector<std::string> toCome(kStillToCome.begin(), kStillToCome.end());
    std::cout << registered.size() << " of " << kAllCommands.size() << " commands registered; " << toCome.size()
              << " still to come: " << join(toCome) << "\n";
    ExpressionCommandResolver::Reset();
}

} // namespace
