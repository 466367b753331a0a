#include "engine/ui/TextInputField.hpp"

#include <algorithm>

#include "engine/Node.hpp"
#include "engine/UnicodeText.hpp"
#include "engine/Utf8.hpp"
#include "engine/ui/TextLabel.hpp"

namespace voxtrench::engine {
namespace {

// Controls, line breaks of their own, and the marks and embeddings that turn text around: shown,
// they would break the line or reorder what stands beside the text.
bool IsDropped(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029 || c == 0x061C || c == 0x200E ||
           c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Text from a store may be of any length, and a name needs only its start: at most this many
// bytes of it are looked at, far more than the longest name the limit lets through.
constexpr std::size_t kLongestLookedAt = 2048;

// The valid UTF-8 without dropped characters that starts the text, at most kLongestLookedAt bytes
// of it; `cut` says whether more followed.
std::string Printable(std::string_view text, bool& cut) {
    std::string kept;
    cut = false;
    for (std::size_t i = 0; i < text.size();) {
        if (kept.size() >= kLongestLookedAt) {
            cut = true;
            break;
        }
        char32_t codePoint = 0;
        const std::size_t length = DecodeUtf8At(text, i, codePoint);
        if (length == 0) {
            ++i;
            continue;
        }
        if (!IsDropped(codePoint)) kept.append(text.substr(i, length));
        i += length;
    }
    return kept;
}

}  // namespace

std::string TextInputField::Clean(std::string_view text, std::size_t characters, std::size_t bytes) {
    bool cut = false;
    std::string kept = Printable(text, cut);
    std::vector<std::size_t> ends = UnicodeText::GraphemeEnds(kept);
    // The last character may go on past the cut; it is never kept in part.
    if (cut && !ends.empty()) ends.pop_back();
    std::size_t count = 0;
    while (count < std::min(characters, ends.size()) && ends[count] <= bytes)
        ++count;
    kept.resize(count == 0 ? 0 : ends[count - 1]);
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
    text_ = Clean(text, characterLimit, byteLimit);
}

// Typed text joins the last character when it is a mark or a joiner, so the limit is applied to
// the whole text again.
void TextInputField::Type(std::string_view typed) {
    text_ = Clean(text_ + std::string(typed), characterLimit, byteLimit);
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
