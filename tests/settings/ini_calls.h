#pragma once
// One call of clsINI as the settings tests describe it.

#include <string>

namespace kvd::test::ini_calls {

enum class Call { GetValue, WriteValue, GetAllSections, GetAllKeys, DeleteSection, DeleteKey };

struct CallArguments {
    Call call = Call::GetValue;
    std::string section;
    std::string key;
    std::string value; // DefaultValue of GetValue, Value of WriteValue
};

} // namespace kvd::test::ini_calls
