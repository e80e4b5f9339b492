# The hardening Debian builds its packages with (dpkg-buildflags): a stack protector, checked
# string and memory functions, a position-independent program, and relocations resolved at start
# and then made read-only. The checked functions need an optimised build, and stand in the way of
# the sanitizers' own checks, so those builds go without them.
include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-fstack-protector-strong>)
if(NOT TAVO_SANITIZE AND NOT TAVO_FUZZ)
  add_compile_definitions($<$<AND:$<COMPILE_LANGUAGE:C,CXX>,$<CONFIG:Release,RelWithDebInfo,MinSizeRel>>:_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
