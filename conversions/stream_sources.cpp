#include "conversions/stream_sources.h"

#include "conversions/glyphless_tally.h"
#include "conversions/html_line_ends.h"
#include "conversions/leading_bom.h"
#include "conversions/reference_resolver.h"
#include "core/code_set.h"
#include "core/group_reader.h"
#include "documents/document_file.h"
#include "documents/shaped_import.h"
#include "shaping/glyph_unshaper.h"

namespace kvd::conversions {
namespace {

// UTF-8 input to the text mapping, less a leading byte order mark.
class Utf8Source final : public StreamSource {
public:
    explicit Utf8Source(bool toGlyphs) : glyphless_(toGlyphs) {}

    void Append(std::string_view bytes, std::string& stream) override {
        bom_.Append(bytes, [&](std::string_view text) { glyphless_.Map(builder_, text, stream); });
    }
    void Finish(std::string& stream) override {
        bom_.Finish([&](std::string_view text) { glyphless_.Map(builder_, text, stream); });
        builder_.Finish(stream);
    }
    kvd::core::UnmappedChars Unmapped() const override { return builder_.Unmapped(); }
    kvd::core::UnmappedChars WithoutGlyph() const override { return glyphless_.Found(); }

private:
    LeadingBom bom_;
    kvd::core::StreamBuilder builder_;
    GlyphlessTally glyphless_;
};

// Positions name the text after its references are resolved, each reference one character.
// Line ends become LF before references are resolved, as in the page's parser, so that "&#13;"
// and a line end after it are one line break and a line end and "&#10;" after it are two.
class Utf8NumberSource final : public StreamSource {
public:
    explicit Utf8NumberSource(bool toGlyphs) : glyphless_(toGlyphs) {}

    void Append(std::string_view bytes, std::string& stream) override {
        bom_.Append(bytes, [&](std::string_view text) { Convert(text, stream); });
    }
    void Finish(std::string& stream) override {
        bom_.Finish([&](std::string_view text) { Convert(text, stream); });
        lineEnds_.Finish();
        resolved_.clear();
        resolver_.Finish(resolved_);
        glyphless_.Map(builder_, resolved_, stream);
        builder_.Finish(stream);
    }
    kvd::core::UnmappedChars Unmapped() const override { return builder_.Unmapped(); }
    kvd::core::UnmappedChars WithoutGlyph() const override { return glyphless_.Found(); }

private:
    void Convert(std::string_view bytes, std::string& stream) {
        normalised_.clear();
        lineEnds_.Append(bytes, normalised_);
        resolved_.clear();
        resolver_.Append(normalised_, resolved_);
        glyphless_.Map(builder_, resolved_, stream);
    }

    LeadingBom bom_;
    HtmlLineEnds lineEnds_;
    ReferenceResolver resolver_;
    kvd::core::StreamBuilder builder_;
    GlyphlessTally glyphless_;
    std::string normalised_;
    std::string resolved_;
};

// Open drops the document bytes that name no character (0 and 210-255) without a word; here
// they are counted, at the line and column the page would have shown them, and named by the
// character of that byte in the 8-bit code page (U+00D2 for byte 210). For glyph text out,
// the bytes whose codes have no VGF glyph are counted apart.
class DocumentLeftOut {
public:
    explicit DocumentLeftOut(bool toGlyphs) : glyphless_(toGlyphs) {}

    void Append(std::string_view bytes) {
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            if (afterCr_) {
                afterCr_ = false;
                if (byte == '\n') {
                    continue; // the LF of a CR LF line end
                }
            }
            if (byte == '\r') {
                afterCr_ = true;
                lineEndLast_ = true;
                ++line_;
                column_ = 0;
                continue;
            }
            if (byte == '\n') {
                // A lone LF stays in its line, which the page breaks, unless the page text has
                // it right after a line end's CR: the page's parser joins the two into one.
                if (!lineEndLast_) {
                    ++line_;
                    column_ = 0;
                }
                lineEndLast_ = false;
                continue;
            }
            // A byte that names no character puts nothing between the line end and an LF.
            lineEndLast_ = lineEndLast_ && byte > kvd::core::kLastTableCode;
            ++column_;
            if (byte == 0 || byte > kvd::core::kLastTableCode) {
                if (unmapped_.count == 0) {
                    unmapped_.line = line_;
                    unmapped_.column = column_;
                    unmapped_.codePoint = byte;
                }
                ++unmapped_.count;
            } else {
                glyphless_.Code(byte, line_, column_);
            }
        }
    }
    const kvd::core::UnmappedChars& Unmapped() const { return unmapped_; }
    const kvd::core::UnmappedChars& WithoutGlyph() const { return glyphless_.Found(); }

private:
    kvd::core::UnmappedChars unmapped_;
    GlyphlessTally glyphless_;
    std::size_t line_ = 1;
    std::size_t column_ = 0;
    bool afterCr_ = false;
    bool lineEndLast_ = false; // the page text ends with a line end's CR
};

// Only the reader's stream is wanted here, not the page's HTML text.
class DocumentSource final : public StreamSource {
public:
    explicit DocumentSource(bool toGlyphs) : reader_(false), leftOut_(toGlyphs) {}

    void Append(std::string_view bytes, std::string& stream) override {
        leftOut_.Append(bytes);
        Clear();
        reader_.Append(bytes, text_);
        stream += text_.stream;
    }
    void Finish(std::string& stream) override {
        Clear();
        reader_.Finish(text_);
        stream += text_.stream;
    }
    kvd::core::UnmappedChars Unmapped() const override { return leftOut_.Unmapped(); }
    kvd::core::UnmappedChars WithoutGlyph() const override { return leftOut_.WithoutGlyph(); }
    void SetDrain(Drain drain) override {
        reader_.SetSpill([this, drain = std::move(drain)](kvd::documents::DocumentText& text) {
            drain(text.stream);
            Clear();
        });
    }

private:
    void Clear() {
        text_.html.clear();
        text_.stream.clear();
    }

    kvd::documents::DocumentReader reader_;
    kvd::documents::DocumentText text_;
    DocumentLeftOut leftOut_;
};

// A code stream is passed on as it is. Every output but a code stream drops the groups that
// name no character (numbers above 209), counted as outside the code set and named by their
// number; a document drops group 0 as well, as Open would, and glyph text the codes without a
// VGF glyph, counted apart. Each group is one character of its line.
class CodeStreamSource final : public StreamSource {
public:
    explicit CodeStreamSource(OutputFormat to)
        : toStream_(to == OutputFormat::Stream), toDocument_(to == OutputFormat::Kvd),
          glyphless_(to == OutputFormat::Vgf) {}

    void Append(std::string_view bytes, std::string& stream) override {
        stream += bytes;
        reader_.Feed(
            bytes, [this](int number) { OnCode(number); }, [this] { ++column_; },
            [this] { OnLineBreak(); });
    }
    void Finish(std::string&) override {
        reader_.Finish([this](int number) { OnCode(number); }, [this] { ++column_; },
                       [this] { OnLineBreak(); });
    }
    kvd::core::UnmappedChars Unmapped() const override { return unmapped_; }
    kvd::core::UnmappedChars WithoutGlyph() const override { return glyphless_.Found(); }

private:
    void OnCode(int number) {
        ++column_;
        const bool dropped =
            !toStream_ && (number > kvd::core::kLastTableCode || (toDocument_ && number == 0));
        if (!dropped) {
            glyphless_.Code(number, line_, column_);
            return;
        }
        if (unmapped_.count == 0) {
            unmapped_.line = line_;
            unmapped_.column = column_;
            unmapped_.codePoint = static_cast<char32_t>(number);
        }
        ++unmapped_.count;
    }
    void OnLineBreak() {
        ++line_;
        column_ = 0;
    }

    bool toStream_;
    bool toDocument_;
    GlyphlessTally glyphless_;
    kvd::core::GroupReader reader_;
    kvd::core::UnmappedChars unmapped_;
    std::size_t line_ = 1;
    std::size_t column_ = 0;
};

// Glyph text back to the text it was shaped from; positions that glyph text never holds are
// counted as left out.
class GlyphTextSource final : public StreamSource {
public:
    explicit GlyphTextSource(kvd::shaping::CodeChoice choice) : unshaper_(choice) {}
    void Append(std::string_view bytes, std::string& stream) override {
        unshaper_.Feed(bytes, stream);
    }
    void Finish(std::string& stream) override { unshaper_.Finish(stream); }
    kvd::core::UnmappedChars Unmapped() const override { return unshaper_.Unreadable(); }
    void SetDrain(Drain drain) override { unshaper_.SetDrain(std::move(drain)); }

private:
    kvd::shaping::GlyphUnshaper unshaper_;
};

// Shaped text back to the text it was shaped from, less a leading byte order mark. Places are
// those of the text read back, in reading order: for glyph text out, its codes without a VGF
// glyph are counted there, each group one character of its line.
class ShapedTextSource final : public StreamSource {
public:
    explicit ShapedTextSource(bool toGlyphs) : glyphless_(toGlyphs) {}

    void Append(std::string_view bytes, std::string& stream) override {
        bom_.Append(bytes, [&](std::string_view text) { Read(text, stream); });
    }
    void Finish(std::string& stream) override {
        bom_.Finish([&](std::string_view text) { Read(text, stream); });
        const std::size_t before = stream.size();
        importer_.Finish(stream);
        Count(std::string_view(stream).substr(before));
        groups_.Finish([this](int code) { OnCode(code); }, [this] { ++column_; },
                       [this] { OnLineBreak(); });
    }
    kvd::core::UnmappedChars Unmapped() const override { return importer_.Unmapped(); }
    kvd::core::UnmappedChars WithoutGlyph() const override { return glyphless_.Found(); }
    kvd::documents::UncertainLines UncertainOrder() const override {
        return importer_.UncertainOrder();
    }

private:
    void Read(std::string_view text, std::string& stream) {
        const std::size_t before = stream.size();
        importer_.Append(text, stream);
        Count(std::string_view(stream).substr(before));
    }
    void Count(std::string_view added) {
        groups_.Feed(
            added, [this](int code) { OnCode(code); }, [this] { ++column_; },
            [this] { OnLineBreak(); });
    }
    void OnCode(int code) { glyphless_.Code(code, line_, ++column_); }
    void OnLineBreak() {
        ++line_;
        column_ = 0;
    }

    LeadingBom bom_;
    kvd::documents::ShapedTextImporter importer_;
    GlyphlessTally glyphless_;
    kvd::core::GroupReader groups_;
    std::size_t line_ = 1;
    std::size_t column_ = 0;
};

} // namespace

std::unique_ptr<StreamSource> MakeStreamSource(InputFormat format, OutputFormat to) {
    const bool toGlyphs = to == OutputFormat::Vgf;
    switch (format) {
    case InputFormat::Kvd:
        return std::make_unique<DocumentSource>(toGlyphs);
    case InputFormat::Utf8:
        return std::make_unique<Utf8Source>(toGlyphs);
    case InputFormat::Utf8Number:
        return std::make_unique<Utf8NumberSource>(toGlyphs);
    case InputFormat::Stream:
        return std::make_unique<CodeStreamSource>(to);
    case InputFormat::Vgf:
        return std::make_unique<GlyphTextSource>(kvd::shaping::CodeChoice::kPersian);
    case InputFormat::VgfAscii:
        return std::make_unique<GlyphTextSource>(kvd::shaping::CodeChoice::kAscii);
    case InputFormat::Forms:
        return std::make_unique<ShapedTextSource>(toGlyphs);
    }
    return nullptr;
}

} // namespace kvd::conversions
