#pragma once
// The Windows profile-string functions themselves as the store under clsINI (Windows only).

#include "settings/ini_profile_backend.h"

#include <memory>

// Every call goes straight to GetPrivateProfileStringA or WritePrivateProfileStringA with the
// arguments it is given. The file name must be a full path: a bare name means a file in the
// Windows folder to these functions.
std::unique_ptr<IniProfileBackend> MakeWindowsProfileBackend();
