#pragma once
// What an office operation that can fail gives back: success, or the reason it failed in words a
// user can read.

#include <string>

namespace office {

struct Outcome {
    std::string error; // empty on success

    static Outcome success() { return {}; }
    static Outcome failure(std::string reason) { return {std::move(reason)}; }
    explicit operator bool() const { return error.empty(); }
};

} // namespace office
