#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "app/KeyBindings.hpp"

namespace voxtrench {
namespace {

using B = GameUIButton;

struct KeyCase {
    const char* name;
    int key;
    int mods;
    std::vector<GameUIButton> buttons;
    bool closesPanel;
};

class KeyBindingsTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyBindingsTest, EachKeyStandsForItsButtons) {
    const KeyAction action = ActionForKey(GetParam().key, GetParam().mods);
    EXPECT_EQ(action.buttons, GetParam().buttons);
    EXPECT_EQ(action.closesPanel, GetParam().closesPanel);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyBindingsTest,
    ::testing::Values(
        KeyCase{"Right", GLFW_KEY_RIGHT, 0, {B::UP_X, B::FOLLOWING_LEVEL}, false},
        KeyCase{"Left", GLFW_KEY_LEFT, 0, {B::DOWN_X, B::PREVIOUS_LEVEL}, false},
        KeyCase{"D", GLFW_KEY_D, 0, {B::UP_X}, false}, KeyCase{"A", GLFW_KEY_A, 0, {B::DOWN_X}, false},
        KeyCase{"Up", GLFW_KEY_UP, 0, {B::UP_Y}, false}, KeyCase{"W", GLFW_KEY_W, 0, {B::UP_Y}, false},
        KeyCase{"Down", GLFW_KEY_DOWN, 0, {B::DOWN_Y}, false}, KeyCase{"S", GLFW_KEY_S, 0, {B::DOWN_Y}, false},
        KeyCase{"PageUp", GLFW_KEY_PAGE_UP, 0, {B::UP_Z}, false}, KeyCase{"E", GLFW_KEY_E, 0, {B::UP_Z}, false},
        KeyCase{"PageDown", GLFW_KEY_PAGE_DOWN, 0, {B::DOWN_Z}, false}, KeyCase{"Q", GLFW_KEY_Q, 0, {B::DOWN_Z}, false},
        KeyCase{"Space", GLFW_KEY_SPACE, 0, {B::DIG}, false}, KeyCase{"F", GLFW_KEY_F, 0, {B::FLAG}, false},
        KeyCase{"R", GLFW_KEY_R, 0, {B::ROTATE}, false},
        KeyCase{"ShiftR", GLFW_KEY_R, GLFW_MOD_SHIFT, {B::ROTATE_REVERSE}, false},
        KeyCase{"Enter", GLFW_KEY_ENTER, 0, {B::BACKGROUND}, false},
        KeyCase{"Escape", GLFW_KEY_ESCAPE, 0, {B::BACK_TO_TITLE}, true}, KeyCase{"M", GLFW_KEY_M, 0, {B::BGM}, false},
        KeyCase{"Other", GLFW_KEY_Z, 0, {}, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace voxtrench
