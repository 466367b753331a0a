#include "services/RankingInfo.hpp"

#include <charconv>
#include <cmath>

#include "engine/Log.hpp"
#include "engine/NumberText.hpp"
#include "services/NumberScore.hpp"
#include "services/TimeScore.hpp"

namespace voxtrench {
namespace {

// The whole text must be the number: a trailing point, exponent or word makes it unreadable.
bool ReadWhole(const std::string& text, std::int64_t& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

std::unique_ptr<IScore> RankingInfo::BuildScore(const std::string& scoreText) const {
    if (Type == ScoreType::Time) {
        std::int64_t ticks = 0;
        // A time before the zero date or past the calendar cannot be a clear time.
        if (ReadWhole(scoreText, ticks) && TimeScore::IsWritable(ticks)) {
            return std::make_unique<TimeScore>(TimeSpan{ticks}, CustomFormat);
        }
    } else if (Type == ScoreType::Number) {
        const auto value = engine::ReadDecimal(scoreText);
        if (value && std::isfinite(*value)) return std::make_unique<NumberScore>(*value, CustomFormat);
    } else {
        return nullptr;
    }
    engine::Log::Warning("不正なデータが渡されました。[" + engine::Log::Escape(scoreText) + "]");
    return nullptr;
}

}  // namespace voxtrench
