// The editor page build on arbitrary templates, text and appearance values.

#include "documents/editor_page.h"
#include "fuzz_support.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    kvd::documents::EditorAppearance appearance;
    appearance.fontName = input.ConsumeRandomLengthString(64);
    appearance.fontSize = input.ConsumeRandomLengthString(16);
    appearance.textColor = input.ConsumeIntegral<std::int32_t>();
    appearance.backgroundColor = input.ConsumeIntegral<std::int32_t>();
    const std::string top = input.ConsumeRandomLengthString(4096);
    const std::string bottom = input.ConsumeRandomLengthString(4096);
    const std::string text = input.ConsumeRemainingBytesAsString();

    std::string page;
    const bool built = kvd::documents::MergeEditorPage(top, bottom, text, appearance, page);
    if (built) {
        FUZZ_CHECK(page.ends_with("\r\n"));
        // Without placeholders the text arrives unchanged.
        if ((top + text + bottom).find('<') == std::string::npos) {
            FUZZ_CHECK(page.find(text) != std::string::npos);
        }
    } else {
        FUZZ_CHECK(top.empty());
    }
    // The colour text always has the form the page's style takes.
    const std::string color = kvd::documents::ColorText(appearance.textColor);
    FUZZ_CHECK(color.starts_with("rgb(") && color.ends_with(")"));
    return 0;
}
