// The data-node tree: paths with any separator, values, removal.
#include "Platform/Framework/DataNode/DataNodeManager.h"

#include <gtest/gtest.h>

using namespace Platform::Framework;
using Platform::Core::Object;

namespace {

TEST(DataNodeManager, PathsValuesAndRemoval)
{
    DataNodeManager nodes;
    nodes.SetData("Player.Name", Object("镖头"));
    nodes.SetData("Player/Level", Object(3));
    EXPECT_EQ(nodes.GetData("Player\\Name"), Object("镖头"));
    // Both SetData calls spelt the parent's path differently, yet they created and share one
    // Player node, which therefore has two children: Name and Level.
    EXPECT_EQ(nodes.GetNode("Player")->ChildCount(), 2u);
    EXPECT_EQ(nodes.GetNode("Player.Level")->FullName(), "Player.Level");
    EXPECT_EQ(nodes.GetNode("Player.Missing"), nullptr);
    EXPECT_TRUE(nodes.GetData("Nowhere").IsNull());
    EXPECT_EQ(nodes.GetNode(""), &nodes.Root());
    EXPECT_TRUE(nodes.RemoveNode("Player.Name"));
    // Removing the same path again finds no node and reports false, and the sibling Level is left
    // in place.
    EXPECT_FALSE(nodes.RemoveNode("Player.Name"));
    EXPECT_EQ(nodes.GetNode("Player")->ChildCount(), 1u);
}

} // namespace
