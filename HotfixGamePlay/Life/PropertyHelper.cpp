// Property declarations and the name tables for random characters.
#include "HotfixGamePlay/Life/PropertyHelper.h"

namespace HotfixGamePlay::Life {

namespace {

// Separated by spaces because an entry may have more than one character, as 司徒 does. Each piece of
// the literal must keep its trailing space, or the names on both sides of the join would merge. A
// name listed twice, such as 周, is drawn twice as often.
constexpr std::string_view kFirstNames =
    "白 毕 卞 蔡 曹 岑 常 车 陈 成 程 池 邓 丁 范 方 樊 倪 周 费 冯 符 元 袁 岳 云 曾 詹 张 章 赵 郑 钟 周 邹 朱 "
    "褚 庄 卓 傅 甘 高 葛 龚 古 关 郭 韩 何 贺 洪 侯 胡 华 黄 霍 姬 简 江 姜 蒋 金 康 柯 孔 赖 郎 乐 雷 黎 李 连 "
    "廉 梁 廖 林 凌 刘 柳 龙 卢 鲁 陆 路 吕 罗 骆 马 梅 孟 莫 母 穆 倪 宁 欧 区 潘 彭 蒲 皮 齐 戚 钱 强 秦 丘 邱 "
    "饶 任 沈 盛 施 石 时 史 司徒 苏 孙 谭 汤 唐 陶 田 童 涂 王 危 韦 卫 魏 温 文 翁 巫 邬 吴 伍 武 席 夏 萧 谢 "
    "辛 邢 徐 许 薛 严 颜 杨 叶 易 殷 尤 于 余 俞 虞";

// Without separators: every character is an entry of its own, and repeated ones are drawn more
// often. A space added here would become a possible part of a name.
constexpr std::string_view kLastName =
    "震南洛栩嘉光琛潇闻鹏宇斌威汉火科技梦琪忆柳之召腾飞慕青问兰尔岚元香初夏沛菡傲珊曼文乐菱痴珊恨玉惜香寒新柔语蓉海安夜"
    "蓉涵柏水桃醉蓝春语琴从彤傲晴语菱碧彤元霜怜梦紫寒妙彤曼易南莲紫翠雨寒易烟如萱若南寻真晓亦向珊慕灵以蕊寻雁映易雪柳孤"
    "岚笑霜海云凝天沛珊寒云冰旋宛儿绿真盼晓霜碧凡夏菡曼香若烟半梦雅绿冰蓝灵槐平安书翠翠风香巧代云梦曼幼翠友巧听寒梦柏醉"
    "易访旋亦玉凌萱访卉怀亦笑蓝春翠靖柏夜蕾冰夏梦松书雪乐枫念薇靖雁寻春恨山从寒忆香觅波静曼凡旋以亦念露芷蕾千帅新波代真"
    "新蕾雁玉冷卉紫千琴恨天傲芙盼山怀蝶冰山柏翠萱恨松问旋南白易问筠如霜半芹丹珍冰彤亦寒寒雁怜云寻文乐丹翠柔谷山之瑶冰露"
    "尔珍谷雪乐萱涵菡海莲傲蕾青槐洛冬易梦惜雪宛海之柔夏青妙菡春竹痴梦紫蓝晓巧幻柏元风冰枫访蕊南春芷蕊凡蕾凡柔安蕾天荷含"
    "玉书雅琴书瑶春雁从安夏槐念芹怀萍代曼幻珊谷丝秋翠白晴海露代荷含玉书蕾听访琴灵雁秋春雪青乐瑶含烟涵双平蝶雅蕊傲之灵薇"
    "绿春含蕾梦蓉初丹听听蓉语芙夏彤凌瑶忆翠幻灵怜菡紫南依珊妙竹访烟怜蕾映寒友绿冰萍惜霜凌香芷蕾雁卉迎梦元柏代萱紫真千青"
    "凌寒紫安寒安怀蕊秋荷涵雁以山凡梅盼曼翠彤谷新巧冷安千萍冰烟雅友绿南松诗云飞风寄灵书芹幼蓉以蓝笑寒忆寒秋烟芷巧水香映"
    "之醉波幻莲夜山芷卉向彤小玉幼";

std::vector<std::string> splitWords(std::string_view text)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        // Two spaces in a row give end equal to start, and no empty word is stored.
        if (end > start) {
            out.emplace_back(text.substr(start, end - start));
        }
        // After the last word this is one past the text's size, which ends the loop.
        start = end + 1;
    }
    return out;
}

// One entry per UTF-8 encoded character.
std::vector<std::string> splitCharacters(std::string_view text)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The first byte alone tells the length: 震 starts with 0xE9, which is below 0xF0, so 3
        // bytes are taken. Later bytes are not checked, so the text must be well-formed UTF-8.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out.emplace_back(text.substr(i, length));
        i += length;
    }
    return out;
}

} // namespace

// A type without an entry is shown as its number, so the result is never empty for an unknown
// type.
std::string PropertyHelper::GetPropertyName(SubPropertyType type)
{
    if (const auto* of = FindSubPropertyOf(type)) {
        return std::string(of->PropertyName);
    }
    return std::to_string(static_cast<int32_t>(type));
}

bool PropertyHelper::IsLimitMax(SubPropertyType type)
{
    const auto* of = FindSubPropertyOf(type);
    return of && of->LimitMax;
}

bool PropertyHelper::IsFrozen(SubPropertyType type)
{
    const auto* of = FindSubPropertyOf(type);
    return of && of->Frozen;
}

// Changes the entry found for the type, not a property of one character. A type without an entry
// is ignored, and IsFrozen answers false for it.
void PropertyHelper::SetFrozen(SubPropertyType type, bool value)
{
    if (auto* of = FindSubPropertyOf(type)) {
        of->Frozen = value;
    }
}

const std::vector<std::string>& PropertyHelper::FirstNames()
{
    // Split once, on the first call; later calls return the same list, so callers may keep the
    // reference.
    static const std::vector<std::string> names = splitWords(kFirstNames);
    return names;
}

const std::vector<std::string>& PropertyHelper::LastNameCharacters()
{
    static const std::vector<std::string> characters = splitCharacters(kLastName);
    return characters;
}

std::string PropertyHelper::GetChineseName(Platform::Core::IRandom& random)
{
    const auto& first = FirstNames();
    const auto& last = LastNameCharacters();
    // The upper end is left out by Range, so size() gives indexes 0 to size - 1, and both tables
    // must hold at least one entry. The three draws stand in separate statements to fix their
    // order, which keeps the name repeatable for a given random sequence. The last two are
    // independent and may pick the same character.
    std::string name = first[static_cast<size_t>(random.Range(0, static_cast<int32_t>(first.size())))];
    name += last[static_cast<size_t>(random.Range(0, static_cast<int32_t>(last.size())))];
    name += last[static_cast<size_t>(random.Range(0, static_cast<int32_t>(last.size())))];
    return name;
}

std::string PropertyHelper::GetChineseName()
{
    return GetChineseName(Platform::Core::Random::Default());
}

} // namespace HotfixGamePlay::Life
