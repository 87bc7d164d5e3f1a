#pragma once

#include "runtime/RefString.h"

#include <cstdint>

namespace kesto {

// Objects that a TData refers to through IntValue (Stream, Bitmap, Array,
// Matrix, Type). IntValue is 32 bits wide while pointers are 64, so values
// carry a small non-zero handle from a process-wide table instead of an
// address; 0 means "no object". An object takes a handle on first request and
// gives it back when destroyed, so a stale handle resolves to "no object"
// rather than to freed memory.
class TDataObject {
public:
    TDataObject() = default;
    TDataObject(const TDataObject&) = delete;
    TDataObject& operator=(const TDataObject&) = delete;
    virtual ~TDataObject();

    std::int32_t Handle();

private:
    std::int32_t m_handle = 0;
};

// The object registered under a handle, or nullptr for 0 and unknown handles.
TDataObject* ObjectFromHandle(std::int32_t handle) noexcept;

class TStreamObject : public TDataObject {
public:
    virtual std::int32_t Size() const = 0;
    virtual std::int32_t Position() const = 0;
};

class TBitmapObject : public TDataObject {
public:
    virtual std::int32_t Width() const = 0;
    virtual std::int32_t Height() const = 0;
};

// Access to an array value; Count is the third method of the record.
class TArrayAccess : public TDataObject {
public:
    virtual std::int32_t Count() const = 0;
};

// Access to a matrix value; Rows is its third method, Cols its fourth.
class TMatrixAccess : public TDataObject {
public:
    virtual std::int32_t Rows() const = 0;
    virtual std::int32_t Cols() const = 0;
};

struct TTypeInfo {
    std::uint16_t Count = 0;
    RefString Name;
};

// A type descriptor's first field refers to its type information.
class TTypeDescriptor : public TDataObject {
public:
    explicit TTypeDescriptor(const TTypeInfo* info = nullptr) noexcept : Info(info) { }
    const TTypeInfo* Info = nullptr;
};

// "Name: \"<name>\", Count: <count>"; empty for a name that is the single
// character NUL and for a descriptor without type information.
RefString TypeInfoText(const TTypeDescriptor& descriptor);

} // namespace kesto
