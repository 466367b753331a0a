/*
 * Cleans and cuts the text first, then tests the result, so input emptied by cleaning also becomes
 * kNoName.
 */
#include "services/PlayerName.hpp"

#include "engine/ui/TextInputField.hpp"

namespace voxtrench {

std::string PlayerName::From(std::string_view text) {
    std::string name = engine::TextInputField::Clean(text, kCharacterLimit, kByteLimit);
    return engine::TextInputField::ShowsNothing(name) ? kNoName : name;
}

}  // namespace voxtrench
