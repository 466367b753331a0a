#include "engine/ui/TextInputField.hpp"

#include <algorithm>

#include "engine/Node.hpp"
#include "engine/UnicodeText.hpp"
#include "engine/Utf8.hpp"
#include "engine/ui/TextLabel.hpp"

namespace voxtrench::engine {
namespace {

bool IsControl(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0) || codePoint == 0x2028 || codePoint == 0x2029;
}

// Valid UTF-8 without control characters.
std::string Printable(std::string_view text) {
    std::string kept;
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeUtf8At(text, i, codePoint);
        if (length == 0) {
            ++i;
            continue;
        }
        if (!IsControl(codePoint)) kept.append(text.substr(i, length));
        i += length;
    }
    return kept;
}

}  // namespace

std::string TextInputField::Clean(std::string_view text, std::size_t limit) {
    std::string kept = Printable(text);
    const std::vector<std::size_t> ends = UnicodeText::GraphemeEnds(kept);
    if (ends.size() > limit) kept.resize(limit == 0 ? 0 : ends[limit - 1]);
    return kept;
}

bool TextInputField::ShowsNothing(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeUtf8At(text, i, codePoint);
        if (length != 0 && !UnicodeText::IsInvisible(codePoint)) return false;
        i += std::max<std::size_t>(length, 1);
    }
    return true;
}

void TextInputField::SetText(std::string_view text) {
    text_ = Clean(text, characterLimit);
}

// Typed text joins the last character when it is a mark or a joiner, so the limit is applied to
// the whole text again.
void TextInputField::Type(std::string_view typed) {
    text_ = Clean(text_ + std::string(typed), characterLimit);
}

void TextInputField::Backspace() {
    const std::vector<std::size_t> ends = UnicodeText::GraphemeEnds(text_);
    text_.resize(ends.size() < 2 ? 0 : ends[ends.size() - 2]);
}

void TextInputField::LateUpdate(float /*dt*/) {
    if (textLabel) textLabel->text = text_;
    if (placeholder) placeholder->GetNode().SetActive(text_.empty() && !focused);
}

}  // namespace voxtrench::engine
