#include "conversions/stream_writers.h"

#include "documents/document_file.h"
#include "documents/html_export.h"
#include "documents/utf8_export.h"
#include "shaping/glyph_shaper.h"

#include <cstdint>

namespace kvd::conversions {
namespace {

// The HTML page takes the mode the Convert list gives: characters for "Persian VGF Convert",
// numbers for "UTF8 (Numbers)".
constexpr auto kCharacterMode = modConvert::UnicodeMode::Characters;
constexpr auto kNumberMode = modConvert::UnicodeMode::Numbers;
constexpr auto kNumbersItem = modConvert::UnicodeMode::ConvertListNumbers;

// Any of the libraries' converters for a stream fed in pieces (the shaper calls its
// Append Feed).
template <class Converter>
class Adapter final : public StreamWriter {
public:
    template <class... Args>
    explicit Adapter(Args... args) : converter_(args...) {}
    void Append(std::string_view stream, std::string& bytes) override {
        if constexpr (requires { converter_.Feed(stream, bytes); }) {
            converter_.Feed(stream, bytes);
        } else {
            converter_.Append(stream, bytes);
        }
    }
    void Finish(std::string& bytes) override { converter_.Finish(bytes); }
    void SetDrain(Drain drain) override {
        if constexpr (requires { converter_.SetDrain(drain); }) {
            converter_.SetDrain(std::move(drain));
        }
    }

private:
    Converter converter_;
};

// The stream as it is: the page's own form.
class CodeStreamWriter final : public StreamWriter {
public:
    void Append(std::string_view stream, std::string& bytes) override { bytes += stream; }
    void Finish(std::string&) override {}
};

} // namespace

std::unique_ptr<StreamWriter> MakeStreamWriter(OutputFormat format) {
    switch (format) {
    case OutputFormat::Vgf:
        return std::make_unique<Adapter<kvd::shaping::GlyphShaper>>();
    case OutputFormat::Utf8:
        return std::make_unique<Adapter<kvd::documents::Utf8Exporter>>(kCharacterMode);
    case OutputFormat::Utf8Number:
        return std::make_unique<Adapter<kvd::documents::Utf8Exporter>>(kNumberMode);
    case OutputFormat::Html:
        return std::make_unique<Adapter<kvd::documents::HtmlExporter>>(kCharacterMode);
    case OutputFormat::HtmlNumber:
        return std::make_unique<Adapter<kvd::documents::HtmlExporter>>(kNumbersItem);
    case OutputFormat::Kvd:
        return std::make_unique<Adapter<kvd::documents::DocumentWriter>>();
    case OutputFormat::Stream:
        return std::make_unique<CodeStreamWriter>();
    }
    return nullptr;
}

} // namespace kvd::conversions
