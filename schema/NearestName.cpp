#include "schema/NearestName.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace kesto {

namespace {

// Names longer than this are not compared: no one mistypes a name that long
// into one that is still worth a guess, and the distance grows as the square.
constexpr std::size_t LongestCompared = 64;

char Lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Edits between the two, letter case ignored.
std::size_t Distance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t const above = row[j];
            std::size_t const replace = diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1);
            row[j] = std::min({ above + 1, row[j - 1] + 1, replace });
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

TNearestName::TNearestName(std::string_view wrong)
    : m_wrong(wrong)
{
}

void TNearestName::Consider(std::string_view candidate)
{
    if (candidate == m_wrong || candidate.empty() || m_wrong.size() > LongestCompared
        || candidate.size() > LongestCompared)
        return;
    std::size_t const longest = std::max(candidate.size(), m_wrong.size());
    std::size_t const allowed = std::max<std::size_t>(1, longest / 3);
    std::size_t const distance = Distance(m_wrong, candidate);
    if (distance > allowed)
        return;
    if (!m_best.empty() && distance >= m_bestDistance)
        return;
    m_best = candidate;
    m_bestDistance = distance;
}

std::string TNearestName::Suggestion() const
{
    if (m_best.empty())
        return {};
    return "; did you mean `" + m_best + "`?";
}

} // namespace kesto
