/*
 * Turns input bytes into output bytes piece by piece, by one of two routes. The general route has
 * a source turn each piece into a code stream, which a writer turns into output at once, so only
 * the current piece's codes are held here. UTF-8 to VGF skips that shared stream: the text passes
 * a leading-BOM filter and goes to a converter that works in chunks on several threads. On both
 * routes Finish runs front to back, since an earlier stage may still hand text to the next.
 */
#include "conversions/converter.h"

#include "conversions/leading_bom.h"
#include "conversions/parallel_glyphs.h"
#include "conversions/stream_sources.h"
#include "conversions/stream_writers.h"

namespace kvd::conversions {
namespace {

class StagedConverter final : public Converter {
public:
    StagedConverter(InputFormat from, OutputFormat to)
        : source_(MakeStreamSource(from, to)), writer_(MakeStreamWriter(to)) {}

    void Append(std::string_view input, std::string& output) override {
        stream_.clear();
        source_->Append(input, stream_);
        writer_->Append(stream_, output);
    }
    // The source's last codes must pass through the writer before the writer itself is finished.
    void Finish(std::string& output) override {
        stream_.clear();
        source_->Finish(stream_);
        writer_->Append(stream_, output);
        writer_->Finish(output);
    }
    kvd::core::UnmappedChars Unmapped() const override { return source_->Unmapped(); }
    kvd::core::UnmappedChars WithoutGlyph() const override { return source_->WithoutGlyph(); }
    kvd::documents::UncertainLines UncertainOrder() const override {
        return source_->UncertainOrder();
    }
    void SetDrain(Drain drain) override {
        writer_->SetDrain(drain);
        // Runs while the source is still inside Append or Finish, so codes drained here reach the
        // writer ahead of those left in stream_. The lambda holds this, so the converter must stay
        // at its address.
        source_->SetDrain([this, drain = std::move(drain)](std::string& stream) {
            drained_.clear();
            writer_->Append(stream, drained_);
            stream.clear();
            drain(drained_);
        });
    }

private:
    std::unique_ptr<StreamSource> source_;
    std::unique_ptr<StreamWriter> writer_;
    std::string stream_;  // the code stream of the current piece
    std::string drained_; // output handed out early
};

// Big enough that starting a thread costs nothing beside it, small enough that a chunk's code
// stream stays in the cache.
constexpr std::size_t kGlyphChunk = std::size_t{1} << 18;

class Utf8GlyphConverter final : public Converter {
public:
    // Chunks are cut from 262144 bytes (1 << 18) of pending text upwards.
    Utf8GlyphConverter() : glyphs_(kGlyphChunk, ParallelUtf8ToGlyphs::DefaultThreads()) {}

    void Append(std::string_view input, std::string& output) override {
        bom_.Append(input, [&](std::string_view text) { glyphs_.Append(text, output); });
    }
    void Finish(std::string& output) override {
        bom_.Finish([&](std::string_view text) { glyphs_.Append(text, output); });
        glyphs_.Finish(output);
    }
    kvd::core::UnmappedChars Unmapped() const override { return glyphs_.Unmapped(); }
    kvd::core::UnmappedChars WithoutGlyph() const override { return glyphs_.WithoutGlyph(); }
    void SetDrain(Drain drain) override { glyphs_.SetDrain(std::move(drain)); }

private:
    LeadingBom bom_;
    ParallelUtf8ToGlyphs glyphs_;
};

} // namespace

std::unique_ptr<Converter> MakeStagedConverter(InputFormat from, OutputFormat to) {
    return std::make_unique<StagedConverter>(from, to);
}

// Only this exact pair takes the threaded route; MakeStagedConverter accepts the same pair and
// runs it in stages.
std::unique_ptr<Converter> MakeConverter(InputFormat from, OutputFormat to) {
    if (from == InputFormat::Utf8 && to == OutputFormat::Vgf) {
        return std::make_unique<Utf8GlyphConverter>();
    }
    return MakeStagedConverter(from, to);
}

} // namespace kvd::conversions
