# The hardening a distribution builds its packages with, in the optimised build types (the
# package is made from the default, RelWithDebInfo): checked string and memory functions,
# stack canaries, a read-only relocation table bound at start, and position-independent
# executables. Debug stays as it is: _FORTIFY_SOURCE needs optimisation. Sanitizer builds
# bring their own checks.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" OR
   KVD_BUILD_FUZZ)
  return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
# Undefined first: a compiler that sets its own level would otherwise warn of a redefinition.
add_compile_options($<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=2>
                    $<${optimised}:-fstack-protector-strong>)
add_link_options($<${optimised}:LINKER:-z,relro,-z,now>)
