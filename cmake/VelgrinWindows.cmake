# What the Windows build adds to its binaries: a version resource, which
# Windows' file properties show, and debug information kept beside each
# binary instead of inside it. A host installs velgrin.dll; it holds the code
# alone, and velgrin.dll.debug, found through the .gnu_debuglink section,
# serves a debugger or a crash report.
if(NOT WIN32)
  return()
endif()

enable_language(RC)

# velgrin_version_resource(TARGET FILE_TYPE DESCRIPTION): FILE_TYPE is
# VFT_DLL or VFT_APP.
function(velgrin_version_resource target type description)
  set(VELGRIN_RC_FILE_TYPE ${type})
  set(VELGRIN_RC_DESCRIPTION ${description})
  set(VELGRIN_RC_FILE_NAME ${target}${CMAKE_SHARED_LIBRARY_SUFFIX})
  if(type STREQUAL "VFT_APP")
    get_target_property(name ${target} OUTPUT_NAME)
    set(VELGRIN_RC_FILE_NAME ${name}${CMAKE_EXECUTABLE_SUFFIX})
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in
    ${PROJECT_BINARY_DIR}/${target}_version.rc @ONLY)
  target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/${target}_version.rc)
endfunction()

velgrin_version_resource(velgrin VFT_DLL "Converts PPDX neutral files into Corvane input")
velgrin_version_resource(velgrin_cli VFT_APP "Velgrin command-line converter")

# After each link: the debug information into FILE.debug, the binary
# stripped of it and of its symbol table, and a link from the binary to
# FILE.debug. The stand-in DLLs are stripped as well; the test programs keep
# theirs.
foreach(target IN ITEMS velgrin velgrin_cli ${VELGRIN_STANDIN_DLLS})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all $<TARGET_FILE:${target}>
    COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug $<TARGET_FILE:${target}>
    VERBATIM)
endforeach()
