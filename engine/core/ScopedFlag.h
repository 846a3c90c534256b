#pragma once

namespace engine {

// Raises a flag for the length of a scope and lowers it on every way out, so that a
// poll can tell when a callback calls it again from inside.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = false; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
};

} // namespace engine
