/*
 * Builds the exported page as a fixed head, the converted stream with its line breaks marked, and
 * a fixed tail. One path converts a whole stream in a single call, and the file writer uses it.
 * The other takes the stream in pieces: Append may be called repeatedly and Finish must come last,
 * with the reader, the head flag and a held-back CR carrying the state between calls.
 */
#include "documents/html_export.h"

#include "core/stream_to_unicode.h"
#include "core/stream_to_unicode_pieces.h"
#include "documents/file_error.h"
#include "documents/maker_info.h"

namespace kvd::documents {
namespace {

constexpr std::string_view kLineBreak = "<br>\r\n";

// The text's own "&" as "&amp;", so that the page shows what the document holds.
constexpr auto kPage = modConvert::UnicodeTarget::Page;

void AppendLine(std::string& out, std::string_view line) {
    out += line;
    out += "\r\n";
}

// Every CR LF becomes "<br>" CR LF, scanning left to right.
void AppendWithBreaks(std::string_view converted, std::string& out) {
    // start is the first byte not yet copied. A lone CR or a lone LF is not matched and passes
    // through unchanged.
    std::size_t start = 0;
    for (std::size_t at = converted.find("\r\n"); at != std::string_view::npos;
         at = converted.find("\r\n", start)) {
        out.append(converted, start, at - start);
        out += kLineBreak;
        start = at + 2;
    }
    out.append(converted, start);
}

} // namespace

std::string HtmlPageHead() {
    std::string head;
    AppendLine(head, R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">)");
    AppendLine(head, "");
    AppendLine(head, "<html>");
    AppendLine(head, "");
    AppendLine(head, "<head>");
    head += "<title>";
    head += kProductName;
    head += " (";
    head += kMakerWebAddress;
    AppendLine(head, ")</title>");
    AppendLine(head, R"(<meta http-equiv="Content-Type" content="text/html; charset=UTF-8">)");
    head += R"(<meta name="author" content=")";
    head += kAuthorName;
    head += " (";
    head += kAuthorEmail;
    AppendLine(head, ")\">");
    head += R"(<meta name="generator" content=")";
    head += kProductName;
    AppendLine(head, R"(">)");
    AppendLine(head, R"(<style type="text/css">)");
    AppendLine(head, "<!--");
    AppendLine(head, "body { margin: 10px; font-family: tahoma; font-size: 12px; }");
    AppendLine(head, "-->");
    AppendLine(head, "</style>");
    AppendLine(head, "</head>");
    AppendLine(head, "");
    AppendLine(head, "<body>");
    AppendLine(head, R"(<div dir="rtl" lang="fa">)");
    return head;
}

std::string_view HtmlPageTail() {
    return "</div>\r\n</body>\r\n\r\n</html>\r\n";
}

std::string HtmlExportBytes(std::string_view stream, modConvert::UnicodeMode mode) {
    std::string page = HtmlPageHead();
    AppendWithBreaks(modConvert::StreamToUnicode(stream, mode, kPage), page);
    page += "\r\n";
    page += HtmlPageTail();
    return page;
}

// Called by both Append and Finish, so a page finished without any Append still gets its head.
void HtmlExporter::WriteHeadOnce(std::string& bytes) {
    if (!headWritten_) {
        bytes += HtmlPageHead();
        headWritten_ = true;
    }
}

void HtmlExporter::WriteConverted(std::string_view converted, std::string& bytes) {
    // Nothing converted leaves a held CR waiting, and front() below needs at least one character.
    if (converted.empty()) {
        return;
    }
    // Settles the CR held from the previous run: "a" CR, then LF "b", writes "a", then the break,
    // then "b". Before any other character the CR goes out alone.
    if (pendingCr_) {
        pendingCr_ = false;
        if (converted.front() == '\n') {
            bytes += kLineBreak;
            converted.remove_prefix(1);
        } else {
            bytes += '\r';
        }
    }
    // The run may be empty by now if it was just that LF. A CR at its end is held back, because
    // its LF may only come with the next run.
    if (!converted.empty() && converted.back() == '\r') {
        pendingCr_ = true;
        converted.remove_suffix(1);
    }
    AppendWithBreaks(converted, bytes);
}

void HtmlExporter::Append(std::string_view stream, std::string& bytes) {
    WriteHeadOnce(bytes);
    std::string converted;
    kvd::core::AppendStreamToUnicode(reader_, stream, mode_, converted, kPage);
    WriteConverted(converted, bytes);
}

void HtmlExporter::Finish(std::string& bytes) {
    WriteHeadOnce(bytes);
    std::string converted;
    kvd::core::FinishStreamToUnicode(reader_, mode_, converted, kPage);
    WriteConverted(converted, bytes);
    // No LF can follow any more, so the CR is written without a break, as the whole-stream path
    // does. This must precede the closing CR LF, which is not part of the text.
    if (pendingCr_) {
        bytes += '\r';
        pendingCr_ = false;
    }
    bytes += "\r\n";
    bytes += HtmlPageTail();
    // The next Append or Finish then begins a new page with its own head.
    headWritten_ = false;
}

bool WriteHtmlExportFile(const std::string& path, std::string_view stream,
                         modConvert::UnicodeMode mode, std::string& error) {
    return WriteNamedFile(path, HtmlExportBytes(stream, mode), error);
}

} // namespace kvd::documents
