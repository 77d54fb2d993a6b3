// The store contract on the Windows profile-string functions, the same table the portable
// reader and writer pass.

#include "settings/ini_profile_backend_windows.h"
#include "tests/settings/ini_contract_cases.h"

KVD_INI_CONTRACT_TESTS(WindowsProfile, [] { return MakeWindowsProfileBackend(); });
