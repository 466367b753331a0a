// Reads any text as a settings file. Values are often keys and tokens, so whatever the file
// holds, every warning is one of the fixed sentences after a file:line place, never a quote.
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzFolder.hpp"
#include "engine/Log.hpp"
#include "platform/Settings.hpp"

namespace voxtrench::fuzz {
namespace {

constexpr std::string_view kFile = "settings.ini";
constexpr std::array<std::string_view, 3> kSentences = {
    "expected \"name = value\"; line skipped", "a setting name has only letters, digits and underscores; line skipped",
    "no setting has this name; line ignored"};

// Takes a number from 1 on off the front of the text.
bool StartsWithNumber(std::string_view& text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || number < 1) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// "settings.ini:N: " and one of the sentences, with N a line number, or the count of the unknown
// lines beyond those named.
bool IsFixedWarning(std::string_view text) {
    if (!text.starts_with(kFile) || !text.substr(kFile.size()).starts_with(":")) return false;
    text.remove_prefix(kFile.size() + 1);
    if (text.starts_with(" ")) {
        text.remove_prefix(1);
        return StartsWithNumber(text) && text == " more lines whose names no setting has were ignored";
    }
    if (!StartsWithNumber(text) || !text.starts_with(": ")) return false;
    text.remove_prefix(2);
    for (std::string_view sentence : kSentences) {
        if (text == sentence) return true;
    }
    return false;
}

}  // namespace
}  // namespace voxtrench::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voxtrench;
    using namespace voxtrench::fuzz;
    engine::LogCapture log;
    Settings settings([](const std::string&) { return std::nullopt; });
    settings.ReadText(std::string_view(reinterpret_cast<const char*>(data), size), std::string(kFile));
    (void)settings.Get("ObjectStoreUrl");
    (void)settings.Get("objectstoreurl");
    const std::string_view known[] = {"ObjectStoreUrl"};
    settings.WarnUnknown(known);
    for (const auto& line : log.Lines()) {
        if (!IsFixedWarning(line.text)) Fail("a warning that is not one of the fixed sentences");
    }
    return 0;
}
