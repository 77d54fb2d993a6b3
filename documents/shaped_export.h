#pragma once
// The shaped UTF-8 export: each line of the code stream as shaped Unicode (presentation forms
// in visual order, for programs that neither shape nor lay out right to left), lines ended by
// CR LF and the file by a CR LF, as the UTF-8 export ends them. No byte order mark.

#include "core/group_reader.h"
#include "shaping/shaped_line_writer.h"

#include <string>
#include <string_view>

namespace kvd::documents {

std::string ShapedExportBytes(std::string_view stream);

// The same for a stream fed in pieces of any size; memory beyond the output is one line.
class ShapedExporter {
public:
    void Append(std::string_view stream, std::string& bytes);
    // Converts the rest, adds the final CR LF and starts over.
    void Finish(std::string& bytes);

private:
    void AddGroup(int number);
    void EndLine(std::string& bytes);
    void BreakLine(std::string& bytes);

    kvd::core::GroupReader reader_;
    kvd::shaping::ShapedLineWriter writer_;
    std::u32string line_;
    std::u32string shaped_;
};

// The export of the stream without its final CR LF: what the clipboard gets.
std::string ShapedText(std::string_view stream);

// Writes the export of the stream to path, atomically. On failure returns false; error names
// the file and the reason.
bool WriteShapedExportFile(const std::string& path, std::string_view stream, std::string& error);

} // namespace kvd::documents
