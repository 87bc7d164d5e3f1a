#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kesto {

// The candidate a mistyped name most likely meant, or empty when none is
// close: a different letter case, or a few letters off for its length.
class TNearestName {
public:
    explicit TNearestName(std::string_view wrong);

    void Consider(std::string_view candidate);
    template <class Range>
    void ConsiderAll(const Range& candidates)
    {
        for (const auto& candidate : candidates)
            Consider(candidate);
    }

    const std::string& Best() const { return m_best; }
    // "; did you mean `Best`?", or empty.
    std::string Suggestion() const;

private:
    std::string m_wrong;
    std::string m_best;
    std::size_t m_bestDistance = 0;
};

} // namespace kesto
