#pragma once

// Shared parts of the E-Guard stand-ins katedoor.so and MRFCOM.so: scripted
// results and the record of calls. Each library includes it once, so each
// has its own state.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace eguardsim {

struct Call {
    std::vector<std::string> texts;    // text and buffer arguments as received, up to their NUL
    std::vector<std::int32_t> numbers; // number arguments in order
};

struct Results {
    std::map<std::string, std::int32_t> next;
    std::map<std::string, std::vector<Call>> calls;

    // The scripted result, once, else fallback.
    std::int32_t take(const std::string &function, std::int32_t fallback)
    {
        if (const auto it = next.find(function); it != next.end()) {
            const std::int32_t r = it->second;
            next.erase(it);
            return r;
        }
        return fallback;
    }
    const Call *last(const char *function) const
    {
        const auto it = calls.find(function);
        return it == calls.end() || it->second.empty() ? nullptr : &it->second.back();
    }
    int count(const char *function) const
    {
        const auto it = calls.find(function);
        return it == calls.end() ? 0 : int(it->second.size());
    }
    const char *text(const char *function, int index) const
    {
        const Call *call = last(function);
        return !call || index < 0 || index >= int(call->texts.size()) ? "" : call->texts[size_t(index)].c_str();
    }
    std::int32_t number(const char *function, int index) const
    {
        const Call *call = last(function);
        return !call || index < 0 || index >= int(call->numbers.size()) ? -1 : call->numbers[size_t(index)];
    }
};

// Writes text and its NUL at the start of a buffer of size bytes, leaving
// the bytes after the NUL as they were.
inline void put(char *buffer, std::size_t size, const std::string &text)
{
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

} // namespace eguardsim
