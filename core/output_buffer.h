#pragma once
// Appending to a string through a plain pointer. Room is made in large steps, so a small
// piece costs a compare and a copy of known size rather than a call that checks capacity.
// The string is cut back to what was written when the buffer closes.

#include <cstddef>
#include <cstring>
#include <string>

namespace kvd::core {

class OutputBuffer {
public:
    // Writes after the string's current end; `expected` is a first guess of the bytes to come.
    OutputBuffer(std::string& target, std::size_t expected) : target_(target) {
        const std::size_t used = target.size();
        target.resize(used + expected);
        next_ = target.data() + used;
        limit_ = target.data() + target.size();
    }
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;
    ~OutputBuffer() { target_.resize(static_cast<std::size_t>(next_ - target_.data())); }

    // Makes room for n more bytes.
    void Reserve(std::size_t n) {
        if (static_cast<std::size_t>(limit_ - next_) < n) {
            next_ = Grow(target_, next_, n);
            limit_ = target_.data() + target_.size();
        }
    }

    // For a loop that writes through its own pointer: where to write, how much room there
    // is, and then how much was written.
    char* Cursor() const { return next_; }
    std::size_t Room() const { return static_cast<std::size_t>(limit_ - next_); }
    void Advance(std::size_t n) { next_ += n; }

    // Copies exactly N bytes (a fixed-size copy the compiler turns into a few stores) and keeps
    // the first n of them; room for N is the caller's to reserve.
    template <std::size_t N>
    void PutPadded(const char* bytes, std::size_t n) {
        std::memcpy(next_, bytes, N);
        next_ += n;
    }

    // The bytes in the string, written so far or before.
    std::size_t Size() const { return static_cast<std::size_t>(next_ - target_.data()); }

    // Hands the string to take, which takes what it holds and empties it; writing goes on
    // after whatever take leaves there.
    template <class Take>
    void HandOver(Take& take) {
        target_.resize(Size());
        take(target_);
        next_ = target_.data() + target_.size();
        limit_ = next_;
    }

    void Put(const char* bytes, std::size_t n) {
        std::memcpy(next_, bytes, n);
        next_ += n;
    }

private:
    // Static, so that the buffer's own pointers can stay in registers in the loops that write.
    static char* Grow(std::string& target, char* next, std::size_t n) {
        const std::size_t used = static_cast<std::size_t>(next - target.data());
        const std::size_t wanted = used + n;
        target.resize(wanted > target.size() * 2 ? wanted : target.size() * 2);
        return target.data() + used;
    }

    std::string& target_;
    char* next_;
    char* limit_;
};

} // namespace kvd::core
