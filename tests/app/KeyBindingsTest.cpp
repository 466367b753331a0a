/*
 * Checks ActionForKey on its own, with no session or scene: a key and the shift state go in, and
 * the buttons to try, the panel flag and the layer map flag come out. A table covers the buttons
 * and the panel flag, and a separate test covers the layer map.
 */
#include <gtest/gtest.h>

#include "app/session/KeyBindings.hpp"

namespace voxtrench {
namespace {

using B = GameUIButton;

struct KeyCase {
    const char* name;
    Key key;
    bool shift;
    // Compared as a vector, so order counts: Right must give UP_X before FOLLOWING_LEVEL.
    std::vector<GameUIButton> buttons;
    bool closesPanel;
};

class KeyBindingsTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyBindingsTest, EachKeyStandsForItsButtons) {
    const KeyAction action = ActionForKey(GetParam().key, GetParam().shift);
    EXPECT_EQ(action.buttons, GetParam().buttons);
    EXPECT_EQ(action.closesPanel, GetParam().closesPanel);
}

// Backspace stands for a key without a binding, which gives an empty list and no closing. R is the
// one key listed both with and without shift, as shift reverses the rotation. Escape alone both
// names a button and closes a panel.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyBindingsTest,
    ::testing::Values(
        KeyCase{"Right", Key::Right, false, {B::UP_X, B::FOLLOWING_LEVEL}, false},
        KeyCase{"Left", Key::Left, false, {B::DOWN_X, B::PREVIOUS_LEVEL}, false},
        KeyCase{"D", Key::D, false, {B::UP_X}, false}, KeyCase{"A", Key::A, false, {B::DOWN_X}, false},
        KeyCase{"Up", Key::Up, false, {B::UP_Y}, false}, KeyCase{"W", Key::W, false, {B::UP_Y}, false},
        KeyCase{"Down", Key::Down, false, {B::DOWN_Y}, false}, KeyCase{"S", Key::S, false, {B::DOWN_Y}, false},
        KeyCase{"PageUp", Key::PageUp, false, {B::UP_Z}, false}, KeyCase{"E", Key::E, false, {B::UP_Z}, false},
        KeyCase{"PageDown", Key::PageDown, false, {B::DOWN_Z}, false}, KeyCase{"Q", Key::Q, false, {B::DOWN_Z}, false},
        KeyCase{"Space", Key::Space, false, {B::DIG}, false}, KeyCase{"F", Key::F, false, {B::FLAG}, false},
        KeyCase{"R", Key::R, false, {B::ROTATE}, false}, KeyCase{"ShiftR", Key::R, true, {B::ROTATE_REVERSE}, false},
        KeyCase{"Enter", Key::Enter, false, {B::BACKGROUND}, false},
        KeyCase{"Escape", Key::Escape, false, {B::BACK_TO_TITLE}, true}, KeyCase{"M", Key::M, false, {B::BGM}, false},
        KeyCase{"Other", Key::Backspace, false, {}, false}),
    [](const auto& info) { return info.param.name; });

// L must name no button, so switching the map presses nothing. The other keys are a sample of
// bound ones.
TEST(KeyBindingsLayerMapTest, OnlyLSwitchesTheLayerMap) {
    EXPECT_TRUE(ActionForKey(Key::L, false).switchesLayerMap);
    EXPECT_TRUE(ActionForKey(Key::L, false).buttons.empty());
    for (const Key key : {Key::M, Key::Enter, Key::Escape, Key::Space}) {
        EXPECT_FALSE(ActionForKey(key, false).switchesLayerMap);
    }
}

}  // namespace
}  // namespace voxtrench
