#pragma once

#include <string>

#include "services/IScore.hpp"

namespace voxtrench {

// A plain number. `format` is a numeric pattern such as "0.00" or "0.## pts": zeros are digits
// always written, '#' digits written only when they matter, and whatever surrounds the digits is
// kept as it stands.
class NumberScore final : public IScore {
  public:
    NumberScore(double score, std::string format) : score(score), format(std::move(format)) {}

    ScoreType Type() const override { return ScoreType::Number; }
    std::string TextForDisplay() const override;
    std::string TextForSave() const override;
    double Value() const override { return score; }

    // The shortest decimal text that reads back as the same number.
    static std::string DefaultText(double number);

    double score;
    std::string format;
};

}  // namespace voxtrench
