#pragma once

#include <cstddef>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>

namespace kesto {

// Reference-counted UTF-8 text. Copies share one buffer; the text is never
// changed in place, so sharing needs no copy-on-write. The count is not atomic:
// values live on the GUI thread only. The empty text holds no buffer at all,
// which keeps NULL values and fresh records allocation-free.
class RefString {
public:
    constexpr RefString() noexcept = default;
    RefString(std::string_view text);
    RefString(const char* text);
    RefString(const std::string& text);

    // The pieces one after the other, in one allocation.
    static RefString Join(std::initializer_list<std::string_view> pieces);

    RefString(const RefString& other) noexcept;
    RefString(RefString&& other) noexcept;
    RefString& operator=(const RefString& other) noexcept;
    RefString& operator=(RefString&& other) noexcept;
    ~RefString();

    std::string_view view() const noexcept;
    std::string str() const;
    // NUL-terminated; the text itself may contain NULs, so size() is the length.
    const char* c_str() const noexcept;
    std::size_t size() const noexcept;
    bool empty() const noexcept;

    // Number of RefStrings sharing this buffer; 0 for the empty text.
    std::size_t RefCount() const noexcept;
    // Whether both hold the very same buffer (two empty texts do).
    bool SharesBufferWith(const RefString& other) const noexcept { return m_block == other.m_block; }

    friend bool operator==(const RefString& a, const RefString& b) noexcept;
    friend bool operator==(const RefString& a, std::string_view b) noexcept;
    friend bool operator==(const RefString& a, const char* b) noexcept;
    friend bool operator==(const RefString& a, const std::string& b) noexcept;

private:
    // Edits the text of a buffer that nobody else holds, in place; the filtered
    // ReplaceAll's own.
    friend class TTextInPlace;

    // The characters follow the header in the same allocation, NUL-terminated.
    struct Block {
        std::size_t refs;
        std::size_t size;

        char* text() noexcept { return reinterpret_cast<char*>(this + 1); }
    };

    static Block* allocate(std::size_t size);
    static void destroy(Block* block) noexcept;
    void release() noexcept;

    Block* m_block = nullptr;
};

// Copying and dropping a value's text happens on every fire; kept inline so
// that it costs a count, not a call.

inline RefString::RefString(const RefString& other) noexcept
    : m_block(other.m_block)
{
    if (m_block)
        ++m_block->refs;
}

inline RefString::RefString(RefString&& other) noexcept
    : m_block(other.m_block)
{
    other.m_block = nullptr;
}

inline RefString::~RefString()
{
    release();
}

inline void RefString::release() noexcept
{
    if (!m_block)
        return;
    Block* block = m_block;
    m_block = nullptr;
    if (--block->refs == 0)
        destroy(block);
}

inline std::string_view RefString::view() const noexcept
{
    if (!m_block)
        return {};
    return { m_block->text(), m_block->size };
}

RefString operator+(const RefString& a, std::string_view b);
std::ostream& operator<<(std::ostream& out, const RefString& s);

} // namespace kesto
