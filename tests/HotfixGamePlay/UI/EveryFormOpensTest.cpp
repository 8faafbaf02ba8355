// Every form of the form registry opens with its shipped template on a running fixture game and
// draws itself: each is opened with the argument its openers give it, drawn through the software
// renderer and saved as a screenshot (every-form-shots/<form>.png beside the test binary). A form
// without a class or a template, one that throws or logs an error while opening, and one whose
// frame is the same as the frame without it fail.
#include "EveryFormTestSupport.h"

namespace {

using namespace EveryFormTests;

// Pixels that must differ between the frames with and without a form: the click effect's spark,
// the smallest thing a form draws, is some hundred.
constexpr int kDrawnPixels = 50;

class EveryFormOpensTest : public EveryFormTest
{
protected:
    static int DifferingPixels(const Platform::Engine::Texture& a, const Platform::Engine::Texture& b)
    {
        int count = 0;
        for (int y = 0; y < a.height(); y += 2) {
            for (int x = 0; x < a.width(); x += 2) {
                const auto p = a.GetPixel(x, y);
                const auto q = b.GetPixel(x, y);
                count += (p.r != q.r || p.g != q.g || p.b != q.b) ? 4 : 0;
            }
        }
        return count;
    }
};

TEST_F(EveryFormOpensTest, EachRowOpensWithItsTemplateAndDrawsItself)
{
    if (!Platform::UI::FontLibrary::Instance().Available()) {
        GTEST_SKIP() << "no CJK font installed";
    }
    const auto shots = std::filesystem::current_path() / "every-form-shots";
    std::filesystem::remove_all(shots);
    std::filesystem::create_directories(shots);
    ASSERT_GE(ConstantUI::uiForms().size(), 41u);
    for (const auto& [id, info] : ConstantUI::uiForms()) {
        const std::string name(ConstantUI::FormIdName(id));
        SCOPED_TRACE(name);
        CloseAll();
        const auto without = Renderer->ReadFrame();
        Platform::Core::LogCapture log;
        try {
            UIExtension::OpenUIForm(*UI, id, Argument(id));
            Frames(5);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "opening threw: " << e.what();
            continue;
        }
        for (const auto& entry : log.OfType(Platform::Core::LogType::Error)) {
            ADD_FAILURE() << "logged while opening: " << entry.Message;
        }
        auto form = UIExtension::GetUIForm(*UI, id);
        if (!form) {
            ADD_FAILURE() << "the form is not open";
            continue;
        }
        const auto with = Renderer->ReadFrame();
        with->SavePng(shots / (name + ".png"));
        EXPECT_GE(DifferingPixels(*without, *with), kDrawnPixels) << "the form draws nothing";
    }
    CloseAll();
}

} // namespace
