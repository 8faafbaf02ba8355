// The pooled command record: own copies of the call, resources disposed in order, callbacks run,
// and the record back in its pool emptied.
#include "HotfixGamePlay/Expression/CommandSnapshot.h"

#include <gtest/gtest.h>

namespace {

using HotfixGamePlay::Expression::CommandSnapshot;
using HotfixGamePlay::Expression::IDisposable;
using Platform::Core::Object;

// Resource::Dispose and the OnDispose callback both append here, so the order of entries is the
// order in which they ran.
std::vector<std::string> g_Journal;

class Resource : public IDisposable
{
public:
    explicit Resource(std::string name) : m_Name(std::move(name)) {}
    void Dispose() override { g_Journal.push_back(m_Name); }

private:
    std::string m_Name;
};

TEST(CommandSnapshotTest, CaptureCopiesAndDisposeEmptiesAndReturnsToThePool)
{
    g_Journal.clear();
    auto args = Platform::Core::MakeList(1, "a");
    auto env = Platform::Core::MakeEnv({{"$0", Object(true)}});
    auto snapshot = CommandSnapshot::Create();
    snapshot->Capture("Tip", "text", args, env);
    // From here the originals hold three arguments and two entries, so the sizes 2 and 1 below
    // hold only if Capture copied both containers.
    args->push_back(Object(2));
    env->Set("later", Object(1));
    EXPECT_EQ(snapshot->commandName(), "Tip");
    EXPECT_EQ(snapshot->args()->size(), 2u);
    EXPECT_EQ(snapshot->env()->Count(), 1u);

    snapshot->AddDisposeStuff(std::make_shared<Resource>("first"), std::make_shared<Resource>("second"));
    snapshot->OnDispose([] { g_Journal.push_back("terminated"); });
    // Read while the record is still in use, so its return to the pool must raise Unused by
    // exactly one.
    const auto before = Platform::Framework::ReferencePool::GetInfo<CommandSnapshot>();
    CommandSnapshot* raw = snapshot.get();
    snapshot->Dispose();
    EXPECT_EQ(g_Journal, (std::vector<std::string>{"first", "second", "terminated"}));
    EXPECT_TRUE(snapshot->commandName().empty());
    EXPECT_TRUE(snapshot->args()->empty());
    EXPECT_TRUE(snapshot->env()->Empty());
    EXPECT_TRUE(snapshot->stuff().empty());
    EXPECT_EQ(Platform::Framework::ReferencePool::GetInfo<CommandSnapshot>().Unused, before.Unused + 1);
    // The handle still points at a record that is already back in the pool, so it is dropped
    // before Create hands that record out again.
    snapshot.reset();
    // The next record from the pool is the same one, empty.
    auto again = CommandSnapshot::Create();
    EXPECT_EQ(again.get(), raw);
    EXPECT_TRUE(again->arg().empty());
    // A null list is accepted and leaves args() a usable empty list, not a null pointer.
    again->Capture("X", "", nullptr, nullptr);
    EXPECT_TRUE(again->args()->empty());
    Platform::Framework::ReferencePool::ClearAll();
}

} // namespace
