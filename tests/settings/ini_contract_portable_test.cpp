// The store contract on the portable reader and writer.

#include "tests/settings/ini_contract_cases.h"

KVD_INI_CONTRACT_TESTS(Portable, [] { return MakePortableProfileBackend(); });
