#pragma once
// A line of any length, held in blocks of one size, so that a line longer than a block is never
// copied as it grows and never holds room beyond its last block: a line of n bytes costs n
// bytes and a block at most.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace kvd::shaping {

class LineBlocks {
public:
    static constexpr std::size_t kDefaultBlockSize = std::size_t{1} << 20;

    // blockSize is rounded up to a power of two, so that finding a byte costs a shift.
    explicit LineBlocks(std::size_t blockSize = kDefaultBlockSize)
        : shift_(std::countr_zero(std::bit_ceil(blockSize > 0 ? blockSize : 1))),
          blockSize_(std::size_t{1} << shift_) {}

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t BlockSize() const { return blockSize_; }
    // The whole line as one range, which it is while it fits in one block.
    bool IsOneBlock() const { return size_ <= blockSize_; }
    std::span<const char> FirstBlock() const {
        return {blocks_.empty() ? nullptr : blocks_.front().get(),
                size_ < blockSize_ ? size_ : blockSize_};
    }

    char operator[](std::size_t i) const { return blocks_[i >> shift_][i & (blockSize_ - 1)]; }

    // Where the next bytes go and how many fit there (at least one); Advance(n) keeps n of them.
    char* Room(std::size_t& room) {
        if (size_ < blockSize_) {
            // The first block grows to a block as a short line needs it, so that a line of a
            // few bytes costs a few bytes.
            if (size_ == firstCapacity_) {
                GrowFirstBlock();
            }
            room = firstCapacity_ - size_;
            return blocks_.front().get() + size_;
        }
        const std::size_t used = size_ & (blockSize_ - 1);
        if (used == 0 && (size_ >> shift_) == blocks_.size()) {
            // Not zeroed: only the bytes written are ever touched.
            blocks_.push_back(std::unique_ptr<char[]>(new char[blockSize_]));
        }
        room = blockSize_ - used;
        return blocks_[size_ >> shift_].get() + used;
    }
    void Advance(std::size_t n) { size_ += n; }

    void Append(std::string_view bytes) {
        while (!bytes.empty()) {
            std::size_t room = 0;
            char* to = Room(room);
            const std::size_t n = bytes.size() < room ? bytes.size() : room;
            std::copy_n(bytes.data(), n, to);
            Advance(n);
            bytes.remove_prefix(n);
        }
    }

    // Empties the line and gives back the memory of every block but the first.
    void clear() {
        size_ = 0;
        if (blocks_.size() > 1) {
            blocks_.resize(1);
        }
    }

private:
    static constexpr std::size_t kFirstCapacity = 256;

    void GrowFirstBlock() {
        const std::size_t capacity =
            std::min(std::max(firstCapacity_ * 2, kFirstCapacity), blockSize_);
        std::unique_ptr<char[]> grown(new char[capacity]);
        if (size_ > 0) {
            std::copy_n(blocks_.front().get(), size_, grown.get());
        }
        if (blocks_.empty()) {
            blocks_.push_back(std::move(grown));
        } else {
            blocks_.front() = std::move(grown);
        }
        firstCapacity_ = capacity;
    }

    int shift_;
    std::size_t blockSize_;
    std::size_t size_ = 0;
    std::size_t firstCapacity_ = 0; // bytes the first block has room for
    std::vector<std::unique_ptr<char[]>> blocks_;
};

} // namespace kvd::shaping
