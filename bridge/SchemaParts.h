#pragma once

#include <vector>

namespace kesto {

// What a schema made, kept in the order it was made and freed in the reverse order when
// the schema goes: the schema adds each component the moment it constructs it, so its
// destructor never lists them again. A schema declares it after the fields that name the
// parts, so the parts are freed while those fields are still whole.
class TSchemaParts {
public:
    TSchemaParts() = default;
    // Frees every part, the last made first.
    ~TSchemaParts();

    TSchemaParts(const TSchemaParts&) = delete;
    TSchemaParts& operator=(const TSchemaParts&) = delete;

    // Takes a part just constructed into the schema's keeping and returns it.
    template <class T>
    T* Own(T* part)
    {
        m_parts.push_back({ part, [](void* object) { delete static_cast<T*>(object); } });
        return part;
    }

    int Count() const { return static_cast<int>(m_parts.size()); }

private:
    struct TPart {
        void* Object;
        void (*Free)(void* object);
    };
    std::vector<TPart> m_parts;
};

} // namespace kesto
