// The labels several cards draw the same way.
#include "HotfixGamePlay/UI/CardBinding.h"

#include "HotfixGamePlay/Utils/StringExtension.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace HotfixGamePlay::UI::CardBinding {

// Formats labels and bars that cards share and keeps no state between calls: label and bar are
// each skipped on their own when missing.
void ShowValueBar(const std::shared_ptr<Platform::UI::Text>& label, const std::shared_ptr<Platform::UI::Image>& bar,
                  int32_t value, int32_t max)
{
    if (label) {
        label->SetText(fmt::format("{0} / {1}", value, max));
    }
    if (bar) {
        // Dividing as floats keeps the fraction: 3 of 4 gives 0.75. With max 0 the divisor is 1,
        // while the label still shows the 0 it was given.
        bar->SetFillAmount(static_cast<float>(value) / static_cast<float>(std::max(1, max)));
    }
}

std::string DangerLevelText(int32_t level)
{
    std::string numeral;
    try {
        numeral = Utils::StringExtension::NumberToChinese(level);
    } catch (const std::invalid_argument&) {
        numeral = std::to_string(level);
    }
    return "危险等级: " + numeral + "级";
}

} // namespace HotfixGamePlay::UI::CardBinding
