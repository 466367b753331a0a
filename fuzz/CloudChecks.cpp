#include "CloudChecks.hpp"

#include <cmath>

#include "FuzzFolder.hpp"
#include "engine/Utf8.hpp"
#include "platform/CloudClassName.hpp"

namespace voxtrench::fuzz {
namespace {

// The store's own words around the server's, which it promises to cut at 200 bytes.
constexpr std::size_t kLongestError = 300;

// Whole UTF-8 characters and no control letters, so that a log line stays one line of text.
bool IsOneLineOfText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        const std::size_t length = engine::DecodeUtf8At(text, i, codePoint);
        if (length == 0 || codePoint < 0x20 || codePoint == 0x7f) return false;
        i += length;
    }
    return true;
}

}  // namespace

void CheckError(std::string_view error) {
    if (error.size() > kLongestError) Fail("an error quotes too much of what the store read");
    if (!IsOneLineOfText(error)) Fail("an error is not one line of text");
}

void CheckFound(const QueryRequest& found, const CloudQuery& query) {
    if (found.Failed()) {
        CheckError(found.error);
        if (!found.value.empty()) Fail("a failed find has rows");
        return;
    }
    if (query.limit && found.value.size() > static_cast<std::size_t>(*query.limit)) Fail("more rows than asked for");
    for (const CloudObject& row : found.value) {
        if (row.ClassName() != query.className) Fail("a row of another class");
        if (!IsValidCloudObjectId(row.ObjectId())) Fail("a row with an id of another form");
        if (query.objectIdEquals && row.ObjectId() != *query.objectIdEquals) Fail("a row with another id than asked");
        for (const auto& [name, value] : row.Fields()) {
            const auto* number = std::get_if<double>(&value);
            if (number && !std::isfinite(*number)) Fail("a row with a number that is not finite");
        }
    }
}

}  // namespace voxtrench::fuzz
