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

// Edits between the two, letter case ignored; two letters swapped count as one.
std::size_t Distance(std::string_view a, std::string_view b)
{
    std::size_t const width = b.size() + 1;
    std::vector<std::size_t> d((a.size() + 1) * width);
    auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * width + j]; };
    for (std::size_t i = 0; i <= a.size(); ++i)
        at(i, 0) = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        at(0, j) = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t const cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            at(i, j) = std::min({ at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost });
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
        }
    }
    return at(a.size(), b.size());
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
