/*
 * Makes, shares and frees the counted buffers behind the text type. A buffer starts with a count
 * of 1 and is filled by the constructor or Join; after that, assignment only adjusts counts, and
 * the release that brings a count to 0 calls destroy. Zero-length input leaves the pointer null,
 * and empty() relies on this by testing the pointer, not a length.
 */
#include "runtime/RefString.h"

#include <cstring>
#include <new>
#include <ostream>

namespace kesto {

RefString::Block* RefString::allocate(std::size_t size)
{
    // The extra byte holds the NUL, so "abc" takes sizeof(Block) + 4. The characters themselves
    // are left for the caller to fill.
    void* memory = ::operator new(sizeof(Block) + size + 1);
    Block* block = ::new (memory) Block { 1, size };
    block->text()[size] = '\0';
    return block;
}

void RefString::destroy(Block* block) noexcept
{
    block->~Block();
    ::operator delete(block);
}

RefString::RefString(std::string_view text)
{
    if (text.empty())
        return;
    m_block = allocate(text.size());
    std::memcpy(m_block->text(), text.data(), text.size());
}

RefString RefString::Join(std::initializer_list<std::string_view> pieces)
{
    std::size_t size = 0;
    for (std::string_view piece : pieces)
        size += piece.size();
    RefString joined;
    // Allocating here would give a text of length 0 for which empty() is false.
    if (size == 0)
        return joined;
    joined.m_block = allocate(size);
    char* to = joined.m_block->text();
    for (std::string_view piece : pieces) {
        if (piece.empty())
            continue;
        std::memcpy(to, piece.data(), piece.size());
        to += piece.size();
    }
    return joined;
}

RefString::RefString(const char* text)
    : RefString(text ? std::string_view(text) : std::string_view())
{
}

RefString::RefString(const std::string& text)
    : RefString(std::string_view(text))
{
}

RefString& RefString::operator=(const RefString& other) noexcept
{
    // Covers self-assignment and two empty texts; the count must not change for either.
    if (m_block == other.m_block)
        return *this;
    // Take the new reference before dropping the old one: other may live
    // inside the text's last owner.
    Block* incoming = other.m_block;
    if (incoming)
        ++incoming->refs;
    release();
    m_block = incoming;
    return *this;
}

RefString& RefString::operator=(RefString&& other) noexcept
{
    if (this == &other)
        return *this;
    Block* incoming = other.m_block;
    // The reference moves over, so other gives it up and the count stays as it is.
    other.m_block = nullptr;
    release();
    m_block = incoming;
    return *this;
}

std::string RefString::str() const
{
    return std::string(view());
}

const char* RefString::c_str() const noexcept
{
    return m_block ? m_block->text() : "";
}

std::size_t RefString::size() const noexcept
{
    return m_block ? m_block->size : 0;
}

bool RefString::empty() const noexcept
{
    return m_block == nullptr;
}

std::size_t RefString::RefCount() const noexcept
{
    return m_block ? m_block->refs : 0;
}

bool operator==(const RefString& a, const RefString& b) noexcept
{
    // A shared buffer settles it without reading characters; separate buffers can still hold equal
    // text.
    return a.m_block == b.m_block || a.view() == b.view();
}

bool operator==(const RefString& a, std::string_view b) noexcept
{
    return a.view() == b;
}

bool operator==(const RefString& a, const char* b) noexcept
{
    return a.view() == (b ? std::string_view(b) : std::string_view());
}

bool operator==(const RefString& a, const std::string& b) noexcept
{
    return a.view() == std::string_view(b);
}

RefString operator+(const RefString& a, std::string_view b)
{
    // Shares a's buffer instead of copying it.
    if (b.empty())
        return a;
    return RefString::Join({ a.view(), b });
}

std::ostream& operator<<(std::ostream& out, const RefString& s)
{
    return out << s.view();
}

} // namespace kesto
