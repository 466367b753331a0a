#include "engine/ui/TextInputField.hpp"

#include <cstdint>

#include "engine/Node.hpp"
#include "engine/ui/TextLabel.hpp"

namespace voxtrench::engine {
namespace {

// Length of the UTF-8 sequence that starts at `text[i]` and its code point, or 0 when invalid.
std::size_t DecodeOne(std::string_view text, std::size_t i, std::uint32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return 0;
    codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next >> 6) != 0x2) return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool IsControl(std::uint32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0) || codePoint == 0x2028 || codePoint == 0x2029;
}

std::size_t CountCharacters(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) count += (c >> 6) != 0x2;
    return count;
}

}  // namespace

std::string TextInputField::Clean(std::string_view text, std::size_t limit) {
    std::string cleaned;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size() && characters < limit;) {
        std::uint32_t codePoint = 0;
        const std::size_t length = DecodeOne(text, i, codePoint);
        if (length == 0) {
            ++i;
            continue;
        }
        if (!IsControl(codePoint)) {
            cleaned.append(text.substr(i, length));
            ++characters;
        }
        i += length;
    }
    return cleaned;
}

void TextInputField::SetText(std::string_view text) { text_ = Clean(text, characterLimit); }

void TextInputField::Type(std::string_view typed) {
    const std::size_t room = characterLimit - std::min(characterLimit, CountCharacters(text_));
    text_ += Clean(typed, room);
}

void TextInputField::Backspace() {
    while (!text_.empty()) {
        const auto last = static_cast<unsigned char>(text_.back());
        text_.pop_back();
        if ((last >> 6) != 0x2) break;
    }
}

void TextInputField::LateUpdate(float /*dt*/) {
    if (textLabel) textLabel->text = text_;
    if (placeholder) placeholder->GetNode().SetActive(text_.empty() && !focused);
}

}  // namespace voxtrench::engine
