# Debian's hardening flags for every program and library we build, LinguaPatch
# too (it runs as root): stack protector, stack clash protection, control-flow
# protection, _FORTIFY_SOURCE, format-string errors, full RELRO with
# immediate binding, and position-independent executables. The flags come
# from dpkg-buildflags, so they follow what Debian builds its own packages
# with; only the hardening ones are taken (optimisation stays the build
# type's). Sanitizer and fuzz builds go without: they check more than this.
option(LINGUA_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()

if(LINGUA_HARDENING AND DPKG_BUILDFLAGS AND NOT LINGUA_FUZZ AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  # The hardening flags among what dpkg-buildflags gives for `kind`.
  function(lingua_hardening_flags kind out)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags INCLUDE REGEX
         "^(-fstack-protector|-fstack-clash-protection|-fcf-protection|-D_FORTIFY_SOURCE|-U_FORTIFY_SOURCE|-Wformat|-Werror=format-security|-Wl,-z,)")
    set(${out} "${flags}" PARENT_SCOPE)
  endfunction()
  lingua_hardening_flags(CXXFLAGS compile_flags)
  lingua_hardening_flags(CPPFLAGS preprocessor_flags)
  lingua_hardening_flags(LDFLAGS link_flags)
  # _FORTIFY_SOURCE needs an optimising build.
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    list(FILTER preprocessor_flags EXCLUDE REGEX "_FORTIFY_SOURCE")
  endif()
  add_compile_options(${compile_flags} ${preprocessor_flags})
  add_link_options(${link_flags})
  string(JOIN " " shown ${compile_flags} ${preprocessor_flags} ${link_flags})
  message(STATUS "Hardening: ${shown}")
endif()
