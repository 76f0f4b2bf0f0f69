// Checks the shipped panel templates for what a player reads off them before pressing anything.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

using nlohmann::json;

namespace {

json LoadTemplate(const std::string& name) {
    std::ifstream in(std::string(TINTMAZE_ASSETS) + "/Resources/UIPrefabs/" + name + ".json", std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot open the template " << name;
        return json::object();
    }
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// The node at a path of child names below `root`, or null.
const json* NodeAt(const json& root, std::string_view path) {
    const json* at = &root;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const json* next = nullptr;
        if (const auto children = at->find("children"); children != at->end())
            for (const json& child : *children)
                if (child.value("name", "") == name) next = &child;
        if (next == nullptr) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

// An image of `sprite` on the node or on a descendant shown along with it (the node itself may start hidden).
bool HasImageOf(const json& node, std::string_view sprite) {
    for (const json& c : node.value("components", json::array()))
        if (c.value("type", "") == "Image" && c.value("sprite", "") == sprite) return true;
    for (const json& child : node.value("children", json::array()))
        if (child.value("active", true) && HasImageOf(child, sprite)) return true;
    return false;
}

TEST(PanelTemplates, EveryButtonThatPlaysARewardedAdvertShowsTheVideoMark) {
    struct Case {
        const char* panel;
        const char* button;
    };
    const Case cases[] = {
        {"UIDiamondMore_Rs", "content/btnAdMore"},
        {"UIBonus_Rs", "content/baoXiangParent/chest0/btnAdOpen"},
        {"UIBonus_Rs", "content/baoXiangParent/chest2/btnAdOpen"},
        {"UISkinExchange_Rs", "content/pageParent/page/Viewport/pageOne/card/btnClaim"},
        {"UIMorePieces_Rs", "content/btnClaim"},
        {"UIGift2_Rs", "content/btnAdClaim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + "/" + c.button);
        const json tree = LoadTemplate(c.panel);
        const json* button = NodeAt(tree, c.button);
        ASSERT_NE(button, nullptr) << "no such button";
        EXPECT_TRUE(HasImageOf(*button, "Sprites/icon_video"));
    }
}

}  // namespace
