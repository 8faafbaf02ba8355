// UI components in object templates: the demo template builds, every type it names is known,
// and bad properties name the property.
#include "Platform/Framework/Template/ObjectTemplate.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/InputField.h"
#include "Platform/UI/Controls/ScrollRect.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/Text/Text.h"
#include "UITestSupport.h"

#include <fstream>
#include <sstream>

namespace UITests {

namespace {

using Platform::Framework::ObjectTemplate;
using Platform::Framework::TemplateError;

// Copies the whole file through its stream buffer, so spaces and line breaks are kept. A path that
// cannot be opened gives an empty string, not an exception.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(UITest, TheDemoTemplateBuildsWithItsPartsBound)
{
    // The path also goes to Parse as the source name, which is what the errors in the next test
    // quote.
    const std::string file = std::string(QUORVALE_SOURCE_DIR) + "/Content/UI/Demo/UIDemo.prefab.json";
    auto tpl = ObjectTemplate::Parse("UI/Demo/UIDemo.prefab", readFile(file), file);
    auto root = tpl->Instantiate();
    Engine::StepFrame();
    auto scroll = root->FindChild("List")->GetComponent<ScrollRect>();
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->content()->gameObject()->name(), "Content");
    EXPECT_EQ(scroll->viewport()->gameObject()->name(), "Viewport");
    auto list = root->FindChild("List")->GetComponent<LoopListView>();
    EXPECT_EQ(list->ItemTotalCount(), 1000);
    // With whole numbers 840 / 16 is 52, plus 1 makes 53, so just a small part of the 1000 items
    // is shown.
    EXPECT_EQ(list->ShownItemCount(), (640 + 200) / 16 + 1);
    auto field = root->FindChild("NameInput")->GetComponent<InputField>();
    EXPECT_EQ(field->textComponent()->gameObject()->name(), "Text");
    EXPECT_EQ(field->characterLimit(), 12);
    // Compares addresses: the bound graphic has to be the very component found on the button's own
    // object, not one that merely looks the same.
    EXPECT_EQ(root->FindChild("ClickButton")->GetComponent<Button>()->targetGraphic().get(),
              root->FindChild("ClickButton")->GetComponent<Graphic>().get());
}

TEST_F(UITest, BadUIPropertiesNameTheProperty)
{
    // Each row holds one component as JSON and a piece of text that its error message must
    // contain.
    const struct
    {
        const char* Properties;
        const char* Fragment;
    } cases[] = {
        {R"({"type": "Platform.UI.Image", "properties": {"color": "#12"}})", "'color': '#12' is not a colour"},
        {R"({"type": "Platform.UI.Image", "properties": {"type": "Tiled"}})", "'type': 'Tiled' is not one of"},
        {R"({"type": "Platform.UI.Image", "properties": {"sprite": "no/such.png"}})", "no/such.png"},
        {R"({"type": "Platform.UI.Text", "properties": {"alignment": "Middle"}})", "'alignment'"},
        {R"({"type": "Platform.UI.CanvasScaler", "properties": {"referenceResolution": [1]}})",
         "'referenceResolution' must be [x, y]"},
        {R"({"type": "Platform.UI.Dropdown", "properties": {"options": [1]}})", "'options' must be a list of texts"},
    };
    for (const auto& c : cases) {
        const std::string json = std::string(R"({"name": "X", "rect": {}, "components": [)") + c.Properties + "]}";
        try {
            // Parsing and building share the try block, so an error from either step counts.
            // Another exception type is not caught here and fails the test.
            ObjectTemplate::Parse("X", json, "bad.prefab.json")->Instantiate();
            ADD_FAILURE() << "no error for " << c.Properties;
        } catch (const TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Fragment), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("bad.prefab.json"), std::string::npos) << e.what();
        }
    }
    // A failed build must leave no object behind, so after all the rows no "X" may be found.
    EXPECT_FALSE(GameObject::Find("X"));
}

} // namespace

} // namespace UITests
