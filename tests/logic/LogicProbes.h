#pragma once

// Small stand-ins for the components that sit around the logic components in
// a schema: something that records what reaches it, something that offers a
// value, something that changes its value and forwards it, and a dispatcher
// wrapper that measures how deeply dispatcher calls nest.

#include "runtime/Share.h"
#include "tests/support/DataMakers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kesto::probes {

struct Received {
    std::uint8_t kind = dkNull;
    std::string text;
    std::int32_t integer = 0;
    TData const* next = nullptr;
    std::uint16_t index = 0;
};

// A work point that keeps every value it receives. Entries of a shared log
// are tagged with the recorder's name, so the order across recorders shows.
class Recorder {
public:
    explicit Recorder(std::string name = {}, std::vector<std::string>* log = nullptr)
        : m_name(std::move(name))
        , m_log(log)
    {
    }

    void doRecord(TData& data, std::uint16_t index)
    {
        got.push_back({ data.Kind, ToText(data).str(), ToInteger(data), data.NextData, index });
        if (m_log)
            m_log->push_back(m_name + ":" + ToText(data).str());
    }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (auto const& r : got)
            out.push_back(r.text);
        return out;
    }

    std::vector<Received> got;

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

// A var point that offers a fixed value and counts how often it is read.
class Source {
public:
    Source() = default;
    explicit Source(TData const& value)
        : value(value)
    {
    }

    void read(TData& data, std::uint16_t)
    {
        ++reads;
        data = value;
    }

    TData value;
    int reads = 0;
};

// A work point that scribbles over the value it was given and forwards it.
class Scribbler {
public:
    void doScribble(TData& data, std::uint16_t)
    {
        ForwardText(data, onOut, "scribbled");
    }

    TPointLink onOut;
};

using testsupport::BreakData;
using testsupport::IntegerData;
using testsupport::RealData;
using testsupport::TextData;

// Items of a multi-item value, chained through NextData. The chain lives as
// long as this object.
class Chain {
public:
    explicit Chain(std::vector<std::string> const& items)
    {
        m_items.reserve(items.size());
        for (auto const& s : items)
            m_items.push_back(TextData(s));
        for (std::size_t i = 0; i + 1 < m_items.size(); ++i)
            m_items[i].NextData = &m_items[i + 1];
    }

    // A fresh copy of the first item (NULL when there are none), still
    // chained to the rest.
    TData head() const { return m_items.empty() ? TData {} : m_items.front(); }

private:
    std::vector<TData> m_items;
};

// Wraps the working event dispatcher to record the deepest nesting of
// dispatcher calls: forwarding keeps a chain at depth 1, firing from inside
// a work point nests.
class DepthMeter {
public:
    DepthMeter()
    {
        s_inner = DispatchEvent;
        s_depth = 0;
        s_maxDepth = 0;
        DispatchEvent = &measured;
    }
    ~DepthMeter() { DispatchEvent = s_inner; }
    DepthMeter(DepthMeter const&) = delete;
    DepthMeter& operator=(DepthMeter const&) = delete;

    int maxDepth() const { return s_maxDepth; }

private:
    static void measured(TPointLink const& link, TData& data)
    {
        ++s_depth;
        if (s_depth > s_maxDepth)
            s_maxDepth = s_depth;
        s_inner(link, data);
        --s_depth;
    }

    static inline TDispatchProc s_inner = nullptr;
    static inline int s_depth = 0;
    static inline int s_maxDepth = 0;
};

// Every logic test runs with dispatch on, as in a started form, and leaves
// it off again for the next one.
class DispatchOnTest : public ::testing::Test {
protected:
    void SetUp() override { DispatchOn(); }
    void TearDown() override { DispatchOff(); }
};

} // namespace kesto::probes
