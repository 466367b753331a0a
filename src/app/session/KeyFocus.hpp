#pragma once

#include <vector>

#include "engine/Runtime.hpp"

namespace voxtrench {

// The keyboard's way through a screen without a pointer. Tab and Shift+Tab move a focus over what
// a finger could press now: the shown, interactable buttons and text fields that nothing covers,
// which are those of the top-most screen or panel, in reading order (top row first, then left to
// right), a button as large as the screen last. A focused button is ringed and Enter presses it; a focused text field
// takes the typing. The focus lives on the element (Button::focused, TextInputField::focused), so it goes with a scene
// that closes and comes back when a panel over it closes.

// What the focus can reach now, in reading order.
std::vector<engine::Node*> FocusOrder(const engine::Runtime& runtime);

// The focused element among those the focus can reach now, if any.
engine::Node* FocusedNode(const engine::Runtime& runtime);

// Moves the focus one step on (or back), wrapping around; from nothing reachable it goes to the
// first (or the last). Returns the element it lands on, or null when there is none.
engine::Node* MoveFocus(engine::Runtime& runtime, bool backwards);

// Takes the focus off every button and text field.
void ClearFocus(engine::Runtime& runtime);

}  // namespace voxtrench
