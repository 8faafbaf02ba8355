// Widget binding: the demonstration template binds its five widgets by index and counts clicks;
// a bad index or a widget of another kind gives null with its message; a bind list naming an
// unknown kind is refused with the entry named; the injector fills marked fields by address; a
// survivor object outlives a scene load.
#include "FormTestSupport.h"

#include "Main.Runtime/UI/AutoBindTest.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Main.Runtime/UI/GetComponentInjection.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Scene.h"
#include "Platform/Engine/SceneManager.h"
#include "Platform/Framework/Template/ObjectTemplate.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/Dropdown.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text/Text.h"

#include <fstream>
#include <sstream>

using namespace Main::Runtime;
using Platform::Core::LogCapture;
using Platform::Core::LogType;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;

namespace {

// Reads the whole file into one string and parses it under the fixed name "AutoBindTest", with the
// path passed along as the source name. The component types in the template must already be
// registered, which the fixture's SetUp does before a test body runs.
std::shared_ptr<GameObject> instantiate(const std::string& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    auto tpl = Platform::Framework::ObjectTemplate::Parse("AutoBindTest", text.str(), file);
    return tpl->Instantiate();
}

// Adds nothing to FormTest and only gives these tests their own suite name. No test here calls
// StartFramework, so they run with an engine and registered types but without the UI component or
// its groups.
class BindingTest : public FormTests::FormTest
{
};

TEST_F(BindingTest, TheDemonstrationTemplateBindsByIndexAndCountsClicks)
{
    auto root = instantiate(std::string(QUORVALE_CONTENT_DIR) + "/UI/AutoBindTest/AutoBindTest.prefab.json");
    // One frame passes before the behaviour's fields are read. The tool itself needs none: the
    // next test queries it straight after instantiation.
    Engine::Run(1);
    auto test = root->GetComponent<AutoBindTest>();
    ASSERT_TRUE(test);
    ASSERT_TRUE(test->m_Btn_Test2);
    EXPECT_TRUE(std::dynamic_pointer_cast<UIButtonSuper>(test->m_Btn_Test2)); // the forms' button
    ASSERT_TRUE(test->m_Drop_Test4);
    ASSERT_TRUE(test->m_Img_Test1);
    ASSERT_TRUE(test->m_Img_Test4);
    ASSERT_TRUE(test->m_Txt_Test3);
    // Two of the five widgets are images, so a wrong index between them would still pass a kind
    // check. Comparing the pointers and then one object's name tells them apart.
    EXPECT_NE(test->m_Img_Test1, test->m_Img_Test4);
    EXPECT_EQ(test->m_Img_Test1->gameObject()->name(), "Img_Test1");

    // The list's kinds are the ones the behaviour reads.
    auto tool = root->GetComponent<ComponentAutoBindTool>();
    std::vector<std::string> kinds;
    for (const auto& e : tool->Entries()) {
        kinds.push_back(e.Kind);
    }
    // Vector equality also compares length and order, which matters because a widget is looked up
    // by its position in the list.
    EXPECT_EQ(kinds, test->BindKinds());

    // The listeners run inside Invoke, so the results can be checked without another frame. An
    // even number of clicks brings the toggled image back to active.
    test->m_Btn_Test2->onClick().Invoke();
    test->m_Btn_Test2->onClick().Invoke();
    EXPECT_EQ(test->count, 2);
    EXPECT_EQ(test->m_Txt_Test3->text(), "点击了按钮2次");
    EXPECT_TRUE(test->m_Img_Test1->gameObject()->activeSelf()); // toggled twice
}

TEST_F(BindingTest, ABadIndexOrKindGivesNullWithItsMessage)
{
    auto root = instantiate(std::string(QUORVALE_CONTENT_DIR) + "/UI/AutoBindTest/AutoBindTest.prefab.json");
    auto tool = root->GetComponent<ComponentAutoBindTool>();
    ASSERT_EQ(tool->BindComs().size(), 5u);
    struct Case
    {
        int Index;
        const char* Message; // null: found
    };
    // With five entries the valid indices are 0 to 4, so 5 and -1 fall just outside either end and
    // report an invalid index. Index 4 is in range but holds a text, so it reports an invalid
    // type, and index 0 is the button.
    for (const Case& c : {Case{5, "索引无效"}, Case{-1, "索引无效"}, Case{4, "类型无效"}, Case{0, nullptr}}) {
        // Created anew for each case, so the last one can expect no error although the three
        // before it logged theirs.
        LogCapture log;
        // A button asked for: index 4 holds a text label.
        auto button = tool->GetBindComponent<Platform::UI::Button>(c.Index);
        if (c.Message) {
            EXPECT_EQ(button, nullptr) << c.Index;
            EXPECT_TRUE(log.Contains(LogType::Error, c.Message)) << c.Index;
        } else {
            EXPECT_NE(button, nullptr);
            EXPECT_TRUE(log.OfType(LogType::Error).empty());
        }
    }
    // A destroyed widget reads as the wrong kind.
    GameObject::DestroyImmediate(root->FindChild("Img_Test4"));
    LogCapture log;
    // The entry keeps its place in the list after its object is gone, so index 3 is still in range
    // and the message is about the type, not the index.
    EXPECT_EQ(tool->GetBindComponent<Platform::UI::Image>(3), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "类型无效"));
}

TEST_F(BindingTest, AListNamingAnUnknownKindIsRefusedWithTheEntry)
{
    EXPECT_THROW(
        {
            try {
                // The first entry has a known kind, so the error must point at the second, which
                // is index 1 counted from zero. The template has no children, yet the expected
                // message concerns the kind and not a missing path.
                Platform::Framework::ObjectTemplate::Parse("Bad", R"({"name": "Bad", "components": [
                    {"type": "Main.Runtime.ComponentAutoBindTool", "properties": {"m_BindComs": [
                        {"field": "m_Btn_Ok", "path": "Ok", "kind": "Platform.UI.Button"},
                        {"field": "m_Foo", "path": "Foo", "kind": "Nope.Widget"}]}}]})",
                                                           "bad.prefab.json")
                    ->Instantiate();
            } catch (const Platform::Framework::TemplateError& e) {
                EXPECT_NE(std::string(e.what()).find("m_BindComs[1] (m_Foo): unknown kind 'Nope.Widget'"),
                          std::string::npos)
                    << e.what();
                // Rethrown so that the surrounding EXPECT_THROW still sees the exception;
                // swallowing it here would fail the test.
                throw;
            }
        },
        Platform::Framework::TemplateError);
}

// A behaviour with one field per address.
class Injectable : public Platform::Engine::Component, public IComponentInjectable
{
public:
    std::shared_ptr<Platform::UI::Image> OwnImage;
    std::shared_ptr<Platform::UI::Text> AnyText;
    std::shared_ptr<Platform::UI::Image> TargetImage;
    std::vector<ComponentField> GetComponentFields() override
    {
        // Each entry ties a member to the address it is filled from. "Target" has to match the
        // name of the object the test creates.
        return {MakeComponentField("OwnImage", GetComponentAttribute(GetComponentFrom::Self), OwnImage),
                MakeComponentField("AnyText", GetComponentAttribute(GetComponentFrom::SceneObject), AnyText),
                MakeComponentField("TargetImage", GetComponentAttribute(GetComponentFrom::TargetGameObject, "Target"),
                                   TargetImage)};
    }
};

TEST_F(BindingTest, TheInjectorFillsMarkedFieldsByAddress)
{
    auto host = GameObject::Create("Host", nullptr, Platform::Engine::TransformKind::Rect);
    auto ownImage = host->AddComponent<Platform::UI::Image>();
    auto injectable = host->AddComponent<Injectable>();
    auto label = GameObject::Create("Label", nullptr, Platform::Engine::TransformKind::Rect);
    auto text = label->AddComponent<Platform::UI::Text>();
    auto target = GameObject::Create("Target", nullptr, Platform::Engine::TransformKind::Rect);
    auto targetImage = target->AddComponent<Platform::UI::Image>();

    GetComponentInjection::InjectScriptReferences();
    EXPECT_EQ(injectable->OwnImage, ownImage);
    EXPECT_EQ(injectable->AnyText, text);
    EXPECT_EQ(injectable->TargetImage, nullptr); // the single-object handler leaves it alone

    // The target handler needs a current value to know the type.
    GetComponentInjection::InjectGameObjectReferences();
    EXPECT_EQ(injectable->TargetImage, nullptr);
    // Any image will do as the current value. Using the host's own makes the replacement visible,
    // since the field must change to the other object's image.
    injectable->TargetImage = ownImage;
    GetComponentInjection::Inject();
    EXPECT_EQ(injectable->TargetImage, targetImage);
    // The classifiers are static and would otherwise carry over into later tests.
    GetComponentInjection::SingleObjectClassifier = nullptr;
    GetComponentInjection::MultipleObjectClassifier = nullptr;
}

TEST_F(BindingTest, ASurvivorObjectOutlivesASceneLoad)
{
    Platform::Framework::ComponentFactory::Instance(); // registered by the assembly
    auto keep = GameObject::Create("Keep");
    keep->AddComponent<DontDestoryGameObject>();
    auto gone = GameObject::Create("Gone");
    Platform::Engine::SceneManager::RegisterScene("Other");
    Platform::Engine::SceneManager::LoadScene("Other");
    Engine::Run(2);
    // The shared pointers still hold both objects after the load, so a null check would tell
    // nothing; IsAlive asks whether the engine has destroyed them.
    EXPECT_TRUE(Platform::Engine::IsAlive(keep));
    EXPECT_FALSE(Platform::Engine::IsAlive(gone));
}

} // namespace
