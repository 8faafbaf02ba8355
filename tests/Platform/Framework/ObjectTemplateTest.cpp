// Object templates: reading, building nested objects with properties before anything wakes up,
// and the errors for bad templates.
#include "FrameworkTestSupport.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/Framework/Component/BaseComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/FrameworkRoot.h"
#include "Platform/Framework/Template/ObjectTemplate.h"

using namespace Platform::Framework;
using Platform::Engine::GameObject;

namespace {

// Tests the path of an ObjectTemplate from JSON text through Parse to live objects made by
// Instantiate, and the errors on the way. Label and Spinner are small components whose fields the
// templates fill; Label also copies its text in Awake, which shows whether properties were set by
// then. The fixture registers a property reader for each in its own ComponentFactory, and most
// tests pass that factory to both Parse and Instantiate. The last test goes through the resource
// component and the types registered by FrameworkRoot instead.
class Label : public Platform::Engine::Component
{
public:
    std::string Text;
    int Size = 12;
    std::string TextAtAwake;
    void Awake() override { TextAtAwake = Text; }
};

class Spinner : public Platform::Engine::Component
{
public:
    float Speed = 0.0f;
};

class ObjectTemplateTest : public FrameworkTests::FrameworkTest
{
protected:
    void SetUp() override
    {
        // The base set-up restarts the engine and must run first; an override that left it out
        // would build objects on the state of the previous test.
        FrameworkTest::SetUp();
        using namespace TemplateProperties;
        // Each reader gets the field's present value as its fallback, so a property left out of
        // the template keeps the default, such as 12 for Size.
        m_Factory.Register<Label>("Test.Label", [](Label& l, const nlohmann::json& p) {
            l.Text = ReadString(p, "text", l.Text);
            l.Size = ReadInt(p, "size", l.Size);
        });
        m_Factory.Register<Spinner>("Test.Spinner", [](Spinner& s, const nlohmann::json& p) {
            s.Speed = ReadFloat(p, "speed", s.Speed);
        });
    }
    ComponentFactory m_Factory;
};

// Covers nesting, an inactive object, one component with no properties, and a "bindings" key that
// plays no part in building the objects.
const char* kDialog = R"({
  "name": "UIDialogForm",
  "bindings": [["m_TxtM_Title", "Panel/Title", "Label"]],
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "children": [
    {"name": "Panel", "rect": {"sizeDelta": [600, 400]},
     "children": [
       {"name": "Title", "components": [{"type": "Test.Label", "properties": {"text": "月底结算", "size": 30}}]},
       {"name": "Spinner", "active": false, "position": [1, 2, 0],
        "components": [{"type": "Test.Spinner", "properties": {"speed": 90.5}}, {"type": "Test.Label"}]}
     ]}
  ]
})";

TEST_F(ObjectTemplateTest, BuildsNestedObjectsWithTheirProperties)
{
    auto tpl = ObjectTemplate::Parse("Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIForms/UIDialog/UIDialogForm.prefab",
                                     kDialog, "UIDialogForm.prefab.json", m_Factory);
    // UIDialogForm, Panel, Title and Spinner: the root counts, components do not.
    EXPECT_EQ(tpl->ObjectCount(), 4u);
    // "bindings" is handed through unchanged in Extra for other code to read.
    EXPECT_EQ(tpl->Extra()["bindings"][0][0], "m_TxtM_Title");
    auto host = GameObject::Create("Host");
    auto root = tpl->Instantiate(host, m_Factory);
    EXPECT_EQ(root->name(), "UIDialogForm");
    EXPECT_EQ(root->parent(), host);
    // The path starts below the root, so the root's own name is not part of it.
    auto title = root->FindChild("Panel/Title");
    ASSERT_NE(title, nullptr);
    auto label = title->GetComponent<Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text, "月底结算");
    EXPECT_EQ(label->Size, 30);
    EXPECT_EQ(label->TextAtAwake, "月底结算"); // properties were set before Awake
    auto spinner = root->FindChild("Panel/Spinner");
    EXPECT_FALSE(spinner->activeSelf());
    EXPECT_FLOAT_EQ(spinner->GetComponent<Spinner>()->Speed, 90.5f);
    // This Label has no "properties" in the template, so its size stays at the default.
    EXPECT_EQ(spinner->GetComponent<Label>()->Size, 12);
    EXPECT_TRUE(label->isActiveAndEnabled());
    // An object with a "rect" must carry a RectTransform; with a plain Transform the cast gives
    // null and the next check stops the test.
    auto panelRect = std::dynamic_pointer_cast<Platform::Engine::RectTransform>(root->FindChild("Panel")->transform());
    ASSERT_NE(panelRect, nullptr);
    EXPECT_FLOAT_EQ(panelRect->sizeDelta().x, 600.0f);
}

TEST_F(ObjectTemplateTest, BadTemplatesNameTheFileTheObjectAndTheProblem)
{
    struct Case
    {
        const char* Json;
        const char* Expected;
    };
    // All of these must fail in Parse, even the unknown component type, which is looked up in the
    // factory before anything is built. An object without a name cannot be named in the error, so
    // the second case expects its parent instead.
    const Case cases[] = {
        {R"({"name":"Root","children":[{"name":"Btn","components":[{"type":"Test.Button"}]}]})",
         "Form.prefab.json: object 'Root/Btn': unknown component type 'Test.Button'"},
        {R"({"name":"Root","children":[{"active":true}]})", "Form.prefab.json: object under 'Root'"},
        {R"({"name":"Root","layer":40})", "\"layer\" must be an integer from 0 to 31"},
        {R"({"name":"Root","rect":{"anchorMin":[0]}})", "'anchorMin' must be [x, y]"},
        {R"({"name":"Root","children":[{"name":"A","colour":1}]})", "unknown key \"colour\""},
        {R"({"name": )", "Form.prefab.json: not valid JSON"},
    };
    for (const auto& c : cases) {
        try {
            ObjectTemplate::Parse("Form.prefab", c.Json, "Form.prefab.json", m_Factory);
            ADD_FAILURE() << "no error for " << c.Json;
        } catch (const TemplateError& e) {
            // Looks for a part of the message, since some cases give only the end of it.
            EXPECT_NE(std::string(e.what()).find(c.Expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(ObjectTemplateTest, AFailedPropertyLeavesNothingBehind)
{
    // Parse accepts "size":"big", as only the property reader run by Instantiate knows that an
    // integer is needed. "Ok" comes before "Broken" and is valid, so the failure strikes when part
    // of the tree may already exist.
    auto tpl = ObjectTemplate::Parse(
        "Bad.prefab",
        R"({"name":"Bad","children":[{"name":"Ok","components":[{"type":"Test.Label"}]},
                                    {"name":"Broken","components":[{"type":"Test.Label","properties":{"size":"big"}}]}]})",
        "Bad.prefab.json", m_Factory);
    try {
        tpl->Instantiate(nullptr, m_Factory);
        FAIL() << "expected a template error";
    } catch (const TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("Bad.prefab.json: object 'Bad/Broken': component 'Test.Label': "
                                             "property 'size' must be an integer"),
                  std::string::npos)
            << e.what();
    }
    // With no parent given, "Bad" would be a root object of the scene, so Find would see it if it
    // were left over.
    EXPECT_EQ(GameObject::Find("Bad"), nullptr);
}

TEST_F(ObjectTemplateTest, LoadsThroughTheResourceComponent)
{
    // Makes the framework's own component types known by name; the template below uses one, and no
    // factory is passed in this test.
    FrameworkRoot::RegisterComponentTypes();
    Write("BaseAssets/GF/Customs.prefab.json",
          R"({"name":"Customs","components":[{"type":"Platform.Framework.BaseComponent",
              "properties":{"frameRate":30}}]})");
    auto root = FrameworkRoot::Create();
    auto resources = FrameworkComponents::Get<ResourceComponent>();
    // The asset is then found below this folder: the part of the asset path from "BaseAssets" on,
    // with ".json" added, is the file written above.
    resources->Manager().SetReadOnlyPath(Dir());
    std::shared_ptr<ObjectTemplate> loaded;
    // The callback writes to loaded by reference and runs later, so that variable has to outlive
    // the request.
    resources->Manager().LoadAsset<ObjectTemplate>(
        "Assets/Zarn/AssetsHotfix/BaseAssets/GF/Customs.prefab",
        {[&](const std::string&, const std::shared_ptr<Asset>& a, float, const Platform::Core::Object&) {
             loaded = std::static_pointer_cast<ObjectTemplate>(a);
         },
         nullptr});
    // The result is not delivered inside LoadAsset, even for a small local file; it arrives during
    // the next frame.
    EXPECT_EQ(loaded, nullptr);
    Platform::Engine::Engine::StepFrame();
    ASSERT_NE(loaded, nullptr);
    auto customs = loaded->Instantiate(root);
    EXPECT_EQ(GameObject::Find("ZarnGF/Customs"), customs);
    // A second base component on Customs is not registered: the root's own one stays the one.
    EXPECT_EQ(FrameworkComponents::Get<BaseComponent>(), root->GetComponent<BaseComponent>());
    // The component works and has its property although it is not the registered one.
    EXPECT_EQ(customs->GetComponent<BaseComponent>()->FrameRate(), 30);
}

} // namespace
