#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kesto::kol {

// A list of text lines, each with one 32-bit value attached. Indexes outside
// the list read as empty text and 0 and are ignored by the setters.
class TStrList {
public:
    int Count() const noexcept;
    // Returns the index of the new line.
    int Add(std::string_view text, std::uint32_t value = 0);
    void Insert(int index, std::string_view text, std::uint32_t value = 0);
    void Delete(int index);
    void Clear() noexcept;

    const std::string& Items(int index) const noexcept;
    void SetItem(int index, std::string_view text);
    std::uint32_t Objects(int index) const noexcept;
    void SetObject(int index, std::uint32_t value);
    // Index of the first line equal to text, or -1.
    int IndexOf(std::string_view text) const noexcept;

    // Every line followed by CR LF.
    std::string Text() const;
    // Splits at CR LF, CR or LF; a final line break adds no empty line and
    // the empty text gives no lines. Values of the new lines are 0.
    void SetText(std::string_view text);

private:
    bool valid(int index) const noexcept;

    std::vector<std::string> m_items;
    std::vector<std::uint32_t> m_objects;
};

} // namespace kesto::kol
